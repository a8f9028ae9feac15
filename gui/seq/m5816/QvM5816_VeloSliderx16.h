#pragma once

#include "gui/seq/common/QvCellRow16.h"

/** The M5816 velocity row: 16 horizontal bars whose value follows the mouse across their width, with a
    little space between them. Message thread only. */
class QvM5816_VeloSliderx16 : public QvCellRow16<juce::Slider>
{
public:
    QvM5816_VeloSliderx16();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvM5816_VeloSliderx16)
};
