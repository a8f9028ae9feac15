#pragma once

#include <JuceHeader.h>

/** The play head the engine reads: the host's play head, completed where a host leaves gaps.

    Some wrappers report the transport only in blocks in which it changed, or without a quarter-note
    position (JUCE's LV2 wrapper under jalv: frame, bar, tempo and speed, and nothing at all in most
    blocks). Once per block the follower takes the host's position and keeps the one the engine sees:
    - a host position with a quarter-note position passes through unchanged;
    - a host position without one gets it from the time in samples and the tempo, or from the bar count
      and the time signature when the two disagree or the time is missing (the bar start then);
    - a time before the song's start (a negative frame: hosts that run a track ahead of their timeline
      by the output latency start it there) is placed by the time alone, since hosts name the first
      bar and beat there;
    - a missing tempo or time signature is taken from the last known position;
    - a block with no host position while the last known position was playing advances that position by
      the previous block's length at its tempo; while it was stopped it stays as it was.
    Until the host has reported a position the follower reports none either.

    With checked host positions (the LV2 build) a playing host's quarter-note position is taken only
    where it is the truth. JUCE's LV2 wrapper reads it from time:beat, which one host sends as a running
    beat, another as the whole beat within the bar (standing still for a beat, then jumping) and a third
    not at all. So, while playing:
    - a host frame that moved by exactly the samples played (or, without a frame, a position that lags
      the followed one by at most a beat) means the transport ran on: the followed position advances at
      the host's tempo, and the host's own position is taken only where it moved with the samples
      played and agrees with the followed one;
    - anything else is a relocation and is taken from that block on: a whole beat within the bar
      becomes an absolute position, made sample-exact from the frame where the frame falls in that beat.
    A start, a stop and every stopped position are taken as the host reports them.

    Threads: prepare and setChecksHostPositions before blocks run; beginBlock and getPosition on the
    render thread only. Nothing here allocates or locks.
*/
class QvTransportFollower : public juce::AudioPlayHead
{
public:
    /** Sample rate in Hz for turning samples into time; rates of 0 or less are ignored. */
    void prepare(double newSampleRate);

    /** Whether a playing host's position is checked against the samples played (see above). Off by
        default, which passes every host quarter-note position through. */
    void setChecksHostPositions(bool shouldCheck) { checksHostPositions = shouldCheck; }

    /** Takes the host's position for a block of numSamples samples (0 or more); host may be null.
        Call it once per block, before anything reads getPosition. */
    void beginBlock(const juce::AudioPlayHead* host, int numSamples);

    /** The position of the block that beginBlock started. */
    juce::Optional<PositionInfo> getPosition() const override { return current; }

private:
    PositionInfo completed(PositionInfo info) const;
    PositionInfo checked(PositionInfo info, bool wasPlaying);
    bool movedWithTheSamplesPlayed(double hostPpq, double expectedPpq) const;
    void advance(int numSamples);

    double sampleRate = 44100.0;
    juce::Optional<PositionInfo> current;
    int previousBlockLength = 0;

    bool checksHostPositions = false;
    // The host's last own quarter-note position and the samples played since it came.
    juce::Optional<double> lastHostPpq;
    juce::int64 samplesSinceHostPpq = 0;
};
