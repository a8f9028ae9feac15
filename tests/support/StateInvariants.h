#pragma once

#include <JuceHeader.h>

/** Checks on the plug-in's parameters and saved state that must hold after any input. Each returns an
    empty string when the check holds, else what went wrong. Call them where the host would make the same
    calls (between blocks). */
namespace StateInvariants
{
/** Every parameter's normalised value is finite and within 0..1, so its value lies within its range. */
juce::String checkParameterRanges(juce::AudioProcessor& processor);

/** The state saved after loading a saved state is the same state: save, load, save again and compare. */
juce::String checkStateRoundTrip(juce::AudioProcessor& processor);

/** The same for a state that was just loaded: saves it, loads that again and saves once more. */
juce::String checkSavedStateReloads(juce::AudioProcessor& processor, const juce::MemoryBlock& saved);

/** Where two saved states differ first (an element's path and the attribute), or empty when they read as
    the same XML. */
juce::String describeStateDifference(const juce::MemoryBlock& first, const juce::MemoryBlock& second);
} // namespace StateInvariants
