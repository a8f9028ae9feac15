#pragma once

#include <JuceHeader.h>

/** Turns the modulation channels aimed at MIDI targets (mod wheel, pitch bend, controllers) into MIDI
    messages on the output channel. Until it is built it adds nothing. */
class QvMidiModHandler
{
public:
    QvMidiModHandler() = default;

    /** Prepares for blocks of up to numSamples samples (allocates; never on the render thread). */
    void setBufSize(int numSamples);

    /** Render thread: adds the block's modulation messages to out. mod and ids are read only. */
    void processBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                      int channel, bool running, int numSamples);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvMidiModHandler)
};
