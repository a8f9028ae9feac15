#pragma once

#include "gui/seq/common/QvTarvex_KnobUnitBase.h"
#include "laf/QvCLAF_LockButton.h"

/** One M5816 pitch step: the knob, the name of the note it plays and the step's lock switch.
    Message thread only. */
class QvM5816_KnobUnit : public QvTarvex_KnobUnitBase
{
public:
    static const juce::String tooltip;

    QvM5816_KnobUnit();
    ~QvM5816_KnobUnit() override;

    /** Binds the knob to pitchID and the lock switch to lockID; each becomes its control's component ID. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& pitchID,
                       const juce::String& lockID);

    juce::TextButton& getLockButton() { return lockButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void calcGuiBaseStuff();

private:
    QvCLAF_LockButton lockLook;
    juce::TextButton lockButton;
    std::unique_ptr<QvParamAttach::ButtonAttachment> lockAttachment;
    juce::Rectangle<int> knobRect, labelRect, lockRect;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvM5816_KnobUnit)
};
