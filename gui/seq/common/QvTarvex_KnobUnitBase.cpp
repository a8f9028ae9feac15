/*
 * Holds the state every pitch knob unit shares and names its note. The scale map starts as
 * identity 0..11; the scale table rewrites its entries and the source sets the root. Knob, table
 * and source changes all go through requestLabelUpdate, so one asynchronous handleAsyncUpdate
 * reads the knob and writes the label. The destructor cancels any pending update before releasing
 * the attachment and looks.
 */
#include "gui/seq/common/QvTarvex_KnobUnitBase.h"

const juce::StringArray QvTarvex_KnobUnitBase::noteNames{"C",  "C#", "D",  "D#", "E",  "F",
                                                         "F#", "G",  "G#", "A",  "A#", "B"};

QvTarvex_KnobUnitBase::QvTarvex_KnobUnitBase()
{
    // Identity map: until a scale table arrives, the label names the unquantised pitch class.
    for (int k = 0; k < 12; ++k)
        scaleMap[k] = k;
    setOpaque(true);
}

QvTarvex_KnobUnitBase::~QvTarvex_KnobUnitBase()
{
    // A queued relabel must not run once the unit is gone.
    cancelPendingUpdate();
    knobAttachment.reset();
    knob.setLookAndFeel(nullptr);
    noteLabel.setLookAndFeel(nullptr);
}

void QvTarvex_KnobUnitBase::setLooks(std::unique_ptr<juce::LookAndFeel> knobL,
                                     std::unique_ptr<juce::LookAndFeel> labelL)
{
    knob.setLookAndFeel(knobL.get());
    noteLabel.setLookAndFeel(labelL.get());
    knobLook = std::move(knobL);
    labelLook = std::move(labelL);
}

void QvTarvex_KnobUnitBase::setAttachment(juce::AudioProcessorValueTreeState& state,
                                          const juce::String& parameterID)
{
    knobAttachment.reset();
    knobAttachment = QvParamAttach::attach(state, parameterID, knob, knob.getTooltip());
}

void QvTarvex_KnobUnitBase::setKnobName(const juce::String& name)
{
    knob.setName(name);
}

void QvTarvex_KnobUnitBase::setCurScaleTable(const juce::String& text)
{
    juce::StringArray tokens;
    // The text splits at "_", with quoted parts kept whole: "0_0_1_0" maps class 0 to 0 and class
    // 1 to 0.
    tokens.addTokens(text, "_", "\"");
    for (int k = 0; k < 12; ++k)
        scaleMap[tokens[2 * k].getIntValue()] = tokens[2 * k + 1].getIntValue();
    requestLabelUpdate();
}

void QvTarvex_KnobUnitBase::setCurRootTranspState(int source)
{
    rootTranspSource = source;
    requestLabelUpdate();
}

void QvTarvex_KnobUnitBase::requestLabelUpdate()
{
    // Cancelling first keeps one pending update, so several changes in one turn give a single
    // relabel.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

juce::String QvTarvex_KnobUnitBase::noteNameFor(double value, int source, std::map<int, int>& map)
{
    const int root = source == -1 ? 0 : source;
    // Double modulo keeps p in 0..11: value 14.7 with root 3 gives 17, so p = 5; value -1 with
    // root 0 gives 11.
    const int p = ((int)(value + root) % 12 + 12) % 12;
    return noteNames[map[p]]; // an unnamed class gives ""
}

void QvTarvex_KnobUnitBase::handleAsyncUpdate()
{
    // The knob is read when the update runs, so the label shows its latest value.
    noteLabel.setText(noteNameFor(knob.getValue(), rootTranspSource, scaleMap), juce::dontSendNotification);
}
