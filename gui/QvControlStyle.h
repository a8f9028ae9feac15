#pragma once

#include <JuceHeader.h>

/** How the editor's controls are styled, in one place: the travel of the rotary controls, the number boxes
    and the captions. A panel picks the look-and-feel and its section colour; these calls set the rest, so
    two controls of one kind look alike wherever they sit. Message thread only. */
class QvControlStyle
{
public:
    /** The travel of every rotary control: from 1.3 pi to 2.7 pi, stopping at both ends. */
    static constexpr float knobTravelStart = 1.3f * juce::MathConstants<float>::pi;
    static constexpr float knobTravelEnd = 2.7f * juce::MathConstants<float>::pi;

    /** A rotary control dragged up and down, with no text box, over the knob travel. */
    static void knob(juce::Slider& knob);

    /** The colours of a knob drawn in c: its outline, track, value text and highlight. */
    static void knobColours(juce::Slider& knob, juce::Colour c);

    /** A number box drawn by look: a knob with the up-down cursor on the panel background, its outline in c
        at outlineAlpha and its text in c. The look picks the value's format by the box's name
        (QvLookNames). */
    static void numberBox(juce::Slider& box, juce::LookAndFeel& look, juce::Colour c,
                          float outlineAlpha = 0.8f);

    /** A caption over a group of controls, drawn by look: text in c at 0.9 on c at 0.57, centred; clicks
        pass through. */
    static void boxCaption(juce::Label& label, const juce::String& text, juce::LookAndFeel& look,
                           juce::Colour c);

    /** A caption beside a row of steps, drawn by look: text in c at 0.75, centred; clicks pass through. */
    static void rowCaption(juce::Label& label, const juce::String& text, juce::LookAndFeel& look,
                           juce::Colour c);
};
