/*
 * One Dark step: a pitch knob, a note label derived from it, a step number, a light label and two
 * step-button rows. The knob and the range Value notify this unit. The label text is computed in
 * handleAsyncUpdate from knob value, knob range and root source through pitchClassFor, scaleMap
 * and noteNames. setAttachment binds the knob and both rows to step index's parameters.
 */
#include "gui/seq/dark/QvDarkSeq_StepUnit.h"
#include "gui/QvControlStyle.h"
#include "laf/QvTarvex_CLAF_Knob2.h"
#include "laf/QvTarvex_CLAF_NoteDispLabel.h"

const juce::String QvDarkSeq_StepUnit::tooltip{"pitch value of this step"};

QvDarkSeq_StepUnit::QvDarkSeq_StepUnit()
{
    // The looks must exist before the setLookAndFeel calls below, which take their raw pointers.
    setLooks(std::make_unique<QvTarvex_CLAF_Knob2>(), std::make_unique<QvTarvex_CLAF_NoteDispLabel>());
    const auto c = seqPanelColor_;

    knob.setName("0");
    knob.addListener(this);
    knob.setLookAndFeel(knobLook.get());
    QvControlStyle::knob(knob);
    knob.setTooltip(tooltip);
    QvControlStyle::knobColours(knob, c);
    addAndMakeVisible(knob);

    noteLabel.setText("C", juce::dontSendNotification);
    noteLabel.setLookAndFeel(labelLook.get());
    // Display labels pass clicks through to whatever lies under them.
    noteLabel.setInterceptsMouseClicks(false, false);
    noteLabel.setColour(juce::Label::textColourId, c);
    noteLabel.setColour(juce::Label::backgroundColourId, c.withAlpha(0.4f));
    addAndMakeVisible(noteLabel);

    addAndMakeVisible(row1);
    addAndMakeVisible(row2);

    stepNumber.setText("1", juce::dontSendNotification);
    stepNumber.setInterceptsMouseClicks(false, false);
    stepNumber.setJustificationType(juce::Justification::centred);
    stepNumber.setColour(juce::Label::textColourId, c);
    stepNumber.setColour(juce::Label::backgroundColourId, c.withAlpha(0.0f));
    addAndMakeVisible(stepNumber);

    led.setText("1", juce::dontSendNotification);
    led.setLookAndFeel(&ledLook);
    led.setInterceptsMouseClicks(false, false);
    led.setJustificationType(juce::Justification::centred);
    led.setColour(juce::Label::textColourId, ledOffColour());
    led.setColour(juce::Label::backgroundColourId, c.withAlpha(0.3f));
    addAndMakeVisible(led);

    // The range Value itself is listened to; setKnobRangeSource later points it at the shared
    // source.
    knobRange.addListener(this);
    setOpaque(true);
}

QvDarkSeq_StepUnit::~QvDarkSeq_StepUnit()
{
    // The pending label update is cancelled and the listeners removed before the attachment and
    // looks are released.
    cancelPendingUpdate();
    knobRange.removeListener(this);
    knob.removeListener(this);
    knobAttachment.reset();
    knob.setLookAndFeel(nullptr);
    noteLabel.setLookAndFeel(nullptr);
    led.setLookAndFeel(nullptr);
}

void QvDarkSeq_StepUnit::setStepNumb(int n)
{
    stepNumber.setText(juce::String(n), juce::dontSendNotification);
}

void QvDarkSeq_StepUnit::setAttachment(juce::AudioProcessorValueTreeState& state,
                                       const juce::String& parameterID, int index)
{
    // The old knob attachment goes before the new one binds. Index 0 binds rows to
    // "dark_button1_step1" and "dark_button2_step1".
    knobAttachment.reset();
    knobAttachment = QvParamAttach::attach(state, parameterID, knob, tooltip);
    row1.setAttachment(state, "dark_button1_step" + juce::String(index + 1));
    row2.setAttachment(state, "dark_button2_step" + juce::String(index + 1));
}

void QvDarkSeq_StepUnit::setKnobRangeSource(const juce::Value& source)
{
    // The listener added in the constructor stays on knobRange after referTo; the label is then
    // refreshed for the new range.
    knobRange.referTo(source);
    requestLabelUpdate();
}

void QvDarkSeq_StepUnit::setLedState(bool on)
{
    // Only the light's text colour changes; its background stays fixed.
    led.setColour(juce::Label::textColourId, on ? ledOnColour() : ledOffColour());
}

void QvDarkSeq_StepUnit::buttonStateResync()
{
    row1.buttonStateResync();
    row2.buttonStateResync();
}

// k is the knob value floored, and a source of -1 counts as 0. Example: value 30, range 0 gives
// 330 / 59 = 5, pitch class 5; range 4 gives 59 × 30 / 59 = 30, then 30 % 12 = 6.
int QvDarkSeq_StepUnit::pitchClassFor(double value, int range, int source)
{
    const int k = (int)std::floor(value);
    const int s = source == -1 ? 0 : source;
    return ((12 * range + 11) * k / 59 + s) % 12;
}

void QvDarkSeq_StepUnit::handleAsyncUpdate()
{
    // The range Value is read as text, so non-numeric text counts as range 0.
    const int index = pitchClassFor(knob.getValue(), knobRange.toString().getIntValue(), rootTranspSource);
    noteLabel.setText(noteNames[scaleMap[index]], juce::dontSendNotification);
}

void QvDarkSeq_StepUnit::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvDarkSeq_StepUnit::calcGuiBaseStuff()
{
    const auto pw = [this](float f) { return getPropWidthInt(f); };
    const auto ph = [this](float f) { return getPropHeightInt(f); };
    // Every rectangle is a proportion of the unit's width or height. The light is a square 23.78%
    // of the width wide. The two rows share the lower 44.2% of the height, each half the width
    // less 1 px.
    const int ledSide = pw(0.2378f);
    ledRect = {1, 1, ledSide, ledSide};
    numberRect = {1, ph(0.3388f), juce::jmax(0, pw(0.355f) - 1), ph(0.1542f)};
    knobRect = {pw(0.32f), 0, pw(0.68f), ph(0.385f)};
    noteRect = {pw(0.405f), ph(0.405f), pw(0.51f), ph(0.088f)};
    row1Rect = {1, ph(0.558f), juce::jmax(0, pw(0.5f) - 1), ph(0.442f)};
    row2Rect = {pw(0.5f), ph(0.558f), juce::jmax(0, pw(0.5f) - 1), ph(0.442f)};
}

void QvDarkSeq_StepUnit::resized()
{
    // Rectangles are computed for the new size before they are applied.
    calcGuiBaseStuff();
    led.setBounds(ledRect);
    stepNumber.setBounds(numberRect);
    knob.setBounds(knobRect);
    noteLabel.setBounds(noteRect);
    row1.setBounds(row1Rect);
    row2.setBounds(row2Rect);
}
