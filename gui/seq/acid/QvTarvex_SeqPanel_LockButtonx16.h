#pragma once

#include "gui/QvParamAttach.h"
#include "gui/QvTarvex_GuiCommon.h"
#include "gui/seq/common/QvStepRow16.h"
#include "laf/QvCLAF_LockButton.h"

/** A row of 16 per-step lock toggles: a locked step keeps its values through randomize and clear. Each
    toggle takes its own clicks. Message thread only. */
class QvTarvex_SeqPanel_LockButtonx16 : public QvTarvex_GuiCommon
{
public:
    static const juce::String tooltip;

    QvTarvex_SeqPanel_LockButtonx16();
    ~QvTarvex_SeqPanel_LockButtonx16() override;

    /** Binds toggle index to parameterID, which becomes its component ID. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, int index);
    void setStartSize(int start, int size);

    juce::TextButton& getButton(int index) { return *buttons[(size_t)index]; }

    void paint(juce::Graphics& g) override;
    /** Cells of the row, 2 pixels of background left under the toggles. */
    void resized() override;

private:
    QvCLAF_LockButton lockLook;
    std::array<std::unique_ptr<juce::TextButton>, QvStepRow16::numSteps> buttons;
    std::vector<std::unique_ptr<QvParamAttach::ButtonAttachment>> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqPanel_LockButtonx16)
};
