#pragma once

#include "gui/seq/common/QvCellRow16.h"

/** A row of 16 per-step octave selectors (parameter 0..4 for octave -2..+2), shared by the Acid, M5816 and
    Step16 panels: each a horizontal slider whose press and drag pick the octave by x. Message thread only.
 */
class QvTarvex_SeqPanel_OctButtonx16 : public QvCellRow16<juce::Slider>
{
public:
    static const juce::String tooltip;

    QvTarvex_SeqPanel_OctButtonx16();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqPanel_OctButtonx16)
};
