/*
 * Builds one Step16 pitch control: a vertical bar slider tinted from the panel colour, with a
 * note-name label laid over its lower part. setLooks is handed the bar and label looks before
 * knobLook and labelLook are read. The destructor unhooks the listener, attachment and looks.
 */
#include "gui/seq/step16/Step16_KnobUnit.h"
#include "laf/QvCLAF_NoteDispLabel2.h"
#include "laf/QvCLAF_VerticalSlider.h"

const juce::String Step16_KnobUnit::tooltip{"base pitch of this step"};

Step16_KnobUnit::Step16_KnobUnit()
{
    setLooks(std::make_unique<QvCLAF_VerticalSlider>(), std::make_unique<QvCLAF_NoteDispLabel2>());
    const auto c = seqPanelColor_;

    knob.setName("0");
    knob.addListener(this);
    knob.setTooltip(tooltip);
    knob.setLookAndFeel(knobLook.get());
    knob.setSliderStyle(juce::Slider::LinearBarVertical);
    // No text box beside the bar.
    knob.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    knob.setColour(juce::Slider::backgroundColourId, c.withAlpha(0.11f));
    knob.setColour(juce::Slider::textBoxOutlineColourId, c.withAlpha(0.25f));
    knob.setColour(juce::Slider::trackColourId, c.darker(0.1f));
    knob.setColour(juce::Slider::textBoxTextColourId, c.withAlpha(0.5f));
    knob.setColour(juce::Slider::textBoxHighlightColourId, c.withAlpha(0.7f));
    addAndMakeVisible(knob);

    noteLabel.setText("C", juce::dontSendNotification);
    noteLabel.setLookAndFeel(labelLook.get());
    // The label passes clicks on itself through to the bar beneath, so dragging over the note name
    // still moves the bar.
    noteLabel.setInterceptsMouseClicks(false, true);
    noteLabel.setEditable(false);
    noteLabel.setColour(juce::Label::textColourId, c.withAlpha(0.7f));
    noteLabel.setColour(juce::Label::backgroundColourId, c.withAlpha(0.0f));
    addAndMakeVisible(noteLabel); // over the lower part of the bar
}

Step16_KnobUnit::~Step16_KnobUnit()
{
    // Cancels any queued async update first, so none is delivered to a unit being torn down.
    cancelPendingUpdate();
    knob.removeListener(this);
    knobAttachment.reset();
    knob.setLookAndFeel(nullptr);
    noteLabel.setLookAndFeel(nullptr);
}

void Step16_KnobUnit::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void Step16_KnobUnit::resized()
{
    const int w = getWidth(), h = getHeight();
    // The bar fills the unit less 1 pixel. The label covers 72% to 93% of the height: h = 200
    // gives 144 to 186, 42 pixels tall, with a side margin of at least 1.
    knob.setBounds(getLocalBounds().reduced(1));
    const int m = juce::jmax(1, getPropWidthInt(0.01f));
    const int top = (int)(0.72f * (float)h), bottom = (int)(0.93f * (float)h);
    noteLabel.setBounds(m, top, juce::jmax(0, w - 2 * m), juce::jmax(0, bottom - top));
}
