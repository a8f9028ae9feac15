#pragma once

#include <JuceHeader.h>

/** A keyboard that draws its white keys as outlines with the default labels and its black keys filled with
    an inner highlight; everything else is the framework's keyboard. Message thread only. */
class QvCustomKeyboard : public juce::MidiKeyboardComponent
{
public:
    QvCustomKeyboard(juce::MidiKeyboardState& state, juce::MidiKeyboardComponent::Orientation orientation);
    ~QvCustomKeyboard() override;

protected:
    void drawWhiteNote(int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                       bool isOver, juce::Colour lineColour, juce::Colour textColour) override;
    void drawBlackNote(int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                       bool isOver, juce::Colour noteFillColour) override;

private:
    const juce::MidiKeyboardComponent::Orientation keyOrientation;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCustomKeyboard)
};
