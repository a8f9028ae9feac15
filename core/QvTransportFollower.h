#pragma once

#include <JuceHeader.h>

/** The play head the engine reads: the host's play head, completed where a host leaves gaps.

    Some wrappers report the transport only in blocks in which it changed, or without a quarter-note
    position (JUCE's LV2 wrapper under jalv: frame, bar, tempo and speed, and nothing at all in most
    blocks). Once per block the follower takes the host's position and keeps the one the engine sees:
    - a host position with a quarter-note position passes through unchanged;
    - a host position without one gets it from the time in samples and the tempo, or from the bar count
      and the time signature when the two disagree or the time is missing (the bar start then);
    - a missing tempo or time signature is taken from the last known position;
    - a block with no host position while the last known position was playing advances that position by
      the previous block's length at its tempo; while it was stopped it stays as it was.
    Until the host has reported a position the follower reports none either.

    Threads: prepare before blocks run; beginBlock and getPosition on the render thread only. Nothing
    here allocates or locks.
*/
class QvTransportFollower : public juce::AudioPlayHead
{
public:
    /** Sample rate in Hz for turning samples into time; rates of 0 or less are ignored. */
    void prepare(double newSampleRate);

    /** Takes the host's position for a block of numSamples samples (0 or more); host may be null.
        Call it once per block, before anything reads getPosition. */
    void beginBlock(const juce::AudioPlayHead* host, int numSamples);

    /** The position of the block that beginBlock started. */
    juce::Optional<PositionInfo> getPosition() const override { return current; }

private:
    PositionInfo completed(PositionInfo info) const;
    void advance(int numSamples);

    double sampleRate = 44100.0;
    juce::Optional<PositionInfo> current;
    int previousBlockLength = 0;
};
