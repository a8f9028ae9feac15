#pragma once

#include "gui/QvRadioButtonBar.h"

/** The transpose of one Dark half: "-1", "0", "+1" octave for the values 0..2. Message thread only. */
class QvDarkSeq_TranspButton : public QvRadioButtonBar
{
public:
    QvDarkSeq_TranspButton();

    /** Binds the bar; the tooltip names the half the parameter acts on. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

    void resized() override { layoutCentred(0.32f); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvDarkSeq_TranspButton)
};
