/*
 * Applies the editor's shared control styling by setting slider and label properties in place.
 * numberBox builds on knob, so a number box drags, and turns over the same travel, as any knob
 * before its own colours are set. The two caption calls differ only in their text alpha and in
 * whether a background colour is set.
 */
#include "gui/QvControlStyle.h"
#include "gui/QvTarvex_GuiCommon.h"

void QvControlStyle::knob(juce::Slider& knob)
{
    knob.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    // No text box is shown, so any value a number box displays comes from the look-and-feel's
    // drawing, not from a child editor.
    knob.setTextBoxStyle(juce::Slider::NoTextBox, true, 20, 20);
    // The true argument makes the drag stop at both ends rather than wrap; the travel spans 1.4
    // pi, or 252 degrees.
    knob.setRotaryParameters(knobTravelStart, knobTravelEnd, true);
}

void QvControlStyle::knobColours(juce::Slider& knob, juce::Colour c)
{
    knob.setColour(juce::Slider::textBoxOutlineColourId, c.withAlpha(0.25f));
    knob.setColour(juce::Slider::trackColourId, c.brighter(0.2f));
    knob.setColour(juce::Slider::textBoxTextColourId, c.withAlpha(0.75f));
    knob.setColour(juce::Slider::textBoxHighlightColourId, c.withAlpha(0.7f));
}

void QvControlStyle::numberBox(juce::Slider& box, juce::LookAndFeel& look, juce::Colour c, float outlineAlpha)
{
    box.setLookAndFeel(&look);
    // The look-and-feel is set first, then knob(), then the colours, which knob() does not touch.
    knob(box);
    box.setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
    // The box takes the common panel background, so it blends into whatever panel holds it.
    box.setColour(juce::Slider::backgroundColourId, QvTarvex_GuiCommon::mainBgColor_);
    box.setColour(juce::Slider::textBoxOutlineColourId, c.withAlpha(outlineAlpha));
    box.setColour(juce::Slider::textBoxTextColourId, c);
}

void QvControlStyle::boxCaption(juce::Label& label, const juce::String& text, juce::LookAndFeel& look,
                                juce::Colour c)
{
    label.setLookAndFeel(&look);
    label.setText(text, juce::dontSendNotification);
    label.setJustificationType(juce::Justification::centred);
    // Clicks go through the caption to whatever lies under it.
    label.setInterceptsMouseClicks(false, false);
    label.setColour(juce::Label::textColourId, c.withAlpha(0.9f));
    label.setColour(juce::Label::backgroundColourId, c.withAlpha(0.57f));
}

void QvControlStyle::rowCaption(juce::Label& label, const juce::String& text, juce::LookAndFeel& look,
                                juce::Colour c)
{
    label.setLookAndFeel(&look);
    label.setText(text, juce::dontSendNotification);
    label.setJustificationType(juce::Justification::centred);
    label.setInterceptsMouseClicks(false, false);
    label.setColour(juce::Label::textColourId, c.withAlpha(0.75f));
}
