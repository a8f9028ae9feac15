#pragma once

#include "gui/seq/common/QvCellRow16.h"

/** A row of 16 per-step lock toggles: a locked step keeps its values through randomize and clear. Each
    toggle takes its own clicks; 2 pixels of background stay under the toggles. Message thread only. */
class QvTarvex_SeqPanel_LockButtonx16 : public QvCellRow16<juce::TextButton>
{
public:
    static const juce::String tooltip;

    QvTarvex_SeqPanel_LockButtonx16();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqPanel_LockButtonx16)
};
