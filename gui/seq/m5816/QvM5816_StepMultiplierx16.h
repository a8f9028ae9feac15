#pragma once

#include "gui/seq/common/QvCellRow16.h"

/** The M5816 repeat-count row: 16 menus "x1" to "x8" for the parameter values 0 to 7, with a little
    space between them. Message thread only. */
class QvM5816_StepMultiplierx16 : public QvCellRow16<juce::ComboBox>
{
public:
    QvM5816_StepMultiplierx16();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvM5816_StepMultiplierx16)
};
