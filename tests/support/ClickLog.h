#pragma once

#include <JuceHeader.h>

/** Records the component ID of every button click it hears, in order. */
struct ClickLog : juce::Button::Listener
{
    void buttonClicked(juce::Button* b) override { ids.add(b->getComponentID()); }
    juce::StringArray ids;
};
