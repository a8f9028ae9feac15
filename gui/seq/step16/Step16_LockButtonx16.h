#pragma once

#include "gui/seq/common/QvCellRow16.h"

/** The Step16 lock row: 16 "LOCK" toggles; a locked step keeps its values through randomize and clear.
    2 pixels of background stay under the toggles. Message thread only. */
class Step16_LockButtonx16 : public QvCellRow16<juce::TextButton>
{
public:
    static const juce::String tooltip;

    Step16_LockButtonx16();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Step16_LockButtonx16)
};
