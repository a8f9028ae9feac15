#pragma once

#include <JuceHeader.h>

/** The transport a headless host shows the processor: tempo, quarter-note position, playing or stopped.
    Set on the driving thread between blocks, read by the processor during a block. */
class QvHostPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override;

    double bpm = 120.0;
    double ppqPosition = 0.0;
    bool playing = false;
    bool looping = false;
    int timeSigNumerator = 4, timeSigDenominator = 4;
    /** The transport's sample time: like the quarter-note position it advances only while playing. */
    juce::int64 timeInSamples = 0;
    double sampleRate = 44100.0;
    /** When false the host reports no position at all (as some wrappers do). */
    bool hasPosition = true;
};
