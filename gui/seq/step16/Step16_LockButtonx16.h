#pragma once

#include "gui/QvParamAttach.h"
#include "gui/QvTarvex_GuiCommon.h"
#include "gui/seq/common/QvStepRow16.h"
#include "laf/QvCLAF_LockButton2.h"

/** The Step16 lock row: 16 "LOCK" toggles; a locked step keeps its values through randomize and clear.
    Message thread only. */
class Step16_LockButtonx16 : public QvTarvex_GuiCommon
{
public:
    static const juce::String tooltip;

    Step16_LockButtonx16();
    ~Step16_LockButtonx16() override;

    /** Binds toggle i (0..15) to prefix + (i + 1), which becomes its component ID. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& prefix);
    void setStartSize(int start, int size);

    juce::TextButton& getButton(int index) { return *buttons[(size_t)index]; }

    void paint(juce::Graphics& g) override;
    /** Cells of the row, 2 pixels of background left under the toggles. */
    void resized() override;

private:
    QvCLAF_LockButton2 lockLook;
    std::array<std::unique_ptr<juce::TextButton>, QvStepRow16::numSteps> buttons;
    std::vector<std::unique_ptr<QvParamAttach::ButtonAttachment>> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Step16_LockButtonx16)
};
