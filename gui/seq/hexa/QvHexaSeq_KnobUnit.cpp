/*
 * Sets up one Hexa knob unit: a round light label that fills the unit, the knob inset over it, and
 * the note name in the knob's middle. The light is the name label's background colour, which
 * setLedState switches. The label's text is the knob's number counted from 0.
 */
#include "gui/seq/hexa/QvHexaSeq_KnobUnit.h"
#include "gui/QvControlStyle.h"
#include "laf/QvCLAF_HexaKnob.h"
#include "laf/QvCLAF_NoteDispLabel2.h"

QvHexaSeq_KnobUnit::QvHexaSeq_KnobUnit()
{
    setLooks(std::make_unique<QvCLAF_HexaKnob>(), std::make_unique<QvCLAF_NoteDispLabel2>());
    const auto c = seqPanelColor_;

    nameLabel.setLookAndFeel(&ledLook);
    // Neither label takes clicks, so mouse input reaches the knob.
    nameLabel.setInterceptsMouseClicks(false, false);
    nameLabel.setColour(juce::Label::backgroundColourId, c.withAlpha(0.3f));
    nameLabel.setColour(juce::Label::textColourId, c.brighter(0.5f));
    addAndMakeVisible(nameLabel);

    knob.setName("0");
    knob.addListener(this);
    knob.setLookAndFeel(knobLook.get());
    QvControlStyle::knob(knob);
    knob.setColour(juce::Slider::rotarySliderFillColourId, c.brighter(0.1f));
    knob.setColour(juce::Slider::rotarySliderOutlineColourId, c.withAlpha(0.0f));
    addAndMakeVisible(knob);

    noteLabel.setText("C", juce::dontSendNotification);
    noteLabel.setLookAndFeel(labelLook.get());
    noteLabel.setInterceptsMouseClicks(false, false);
    noteLabel.setColour(juce::Label::textColourId, c.withAlpha(0.85f));
    noteLabel.setColour(juce::Label::backgroundColourId, c.withAlpha(0.0f));
    addAndMakeVisible(noteLabel);
    setOpaque(true);
}

QvHexaSeq_KnobUnit::~QvHexaSeq_KnobUnit()
{
    // Stops pending updates and listening, drops the binding, then detaches all three looks before
    // the members are destroyed.
    cancelPendingUpdate();
    knob.removeListener(this);
    knobAttachment.reset();
    knob.setLookAndFeel(nullptr);
    noteLabel.setLookAndFeel(nullptr);
    nameLabel.setLookAndFeel(nullptr);
}

void QvHexaSeq_KnobUnit::setKnobName(const juce::String& name)
{
    QvTarvex_KnobUnitBase::setKnobName(name);
    const int n = name.getIntValue();
    // Only the exact texts "1" to "7" become 0 to 6; "8" or "01" are shown unchanged.
    const bool isNumber = name == juce::String(n) && n >= 1 && n <= 7;
    nameLabel.setText(isNumber ? juce::String(n - 1) : name, juce::dontSendNotification);
}

void QvHexaSeq_KnobUnit::setLedState(bool on)
{
    nameLabel.setColour(juce::Label::backgroundColourId, on ? ledOnColour() : ledOffColour());
}

void QvHexaSeq_KnobUnit::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvHexaSeq_KnobUnit::calcGuiBaseStuff()
{
    const int w = getWidth();
    // For w = 100, the knob is inset by 5 to 90 x 90, and the note label by 29 more to 32 x 32.
    knobRect = getLocalBounds().reduced(juce::jmax(1, (int)(0.05f * (float)w)));
    noteRect = knobRect.reduced(juce::jmax(1, (int)(0.29f * (float)w)));
}

void QvHexaSeq_KnobUnit::resized()
{
    calcGuiBaseStuff();
    nameLabel.setBounds(getLocalBounds());
    knob.setBounds(knobRect);
    noteLabel.setBounds(noteRect);
}
