#pragma once

#include "gui/seq/dark/QvDarkSeq_StepButton.h"
#include "gui/seq/common/QvTarvex_KnobUnitBase.h"
#include "laf/QvCLAF_StepLed.h"

/** One Dark step: the pitch knob (0..60 spread over the knob range of 1 to 5 octaves) with the name of the
    note it plays, the step number, the running-step light and the two step-button columns.
    Message thread only. */
class QvDarkSeq_StepUnit : public QvTarvex_KnobUnitBase
{
public:
    static const juce::String tooltip;
    static juce::Colour ledOnColour() { return seqPanelColor_; }
    static juce::Colour ledOffColour() { return seqPanelColor_.withAlpha(0.1f); }

    QvDarkSeq_StepUnit();
    ~QvDarkSeq_StepUnit() override;

    void setStepNumb(int n);
    /** Binds the knob to parameterID and the two columns to step index's button parameters. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, int index);
    /** Follows the shared knob range (0..4 for 1..5 octaves). */
    void setKnobRangeSource(const juce::Value& source);
    void setLedState(bool on);
    void buttonStateResync();

    /** The pitch class a knob at value names before the scale map: the knob's 0..59 spans 12 r + 11
        semitones for range r, and the root shifts it. */
    static int pitchClassFor(double value, int range, int source);

    QvDarkSeq_StepButton& getRow(int row) { return row == 0 ? row1 : row2; }
    juce::Label& getLed() { return led; }
    juce::Label& getStepNumberLabel() { return stepNumber; }

    void valueChanged(juce::Value&) override { requestLabelUpdate(); }
    void handleAsyncUpdate() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void calcGuiBaseStuff();

private:
    QvCLAF_StepLed ledLook;
    QvDarkSeq_StepButton row1{QvDarkSeq_StepButton::Row::onOffSkip};
    QvDarkSeq_StepButton row2{QvDarkSeq_StepButton::Row::contJumpStop};
    juce::Label stepNumber, led;
    juce::Value knobRange{juce::var(0)};
    juce::Rectangle<int> ledRect, numberRect, knobRect, noteRect, row1Rect, row2Rect;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvDarkSeq_StepUnit)
};
