/*
 * Builds the position the processor reads from the play head's public fields. It reports nothing
 * at all when hasPosition is false, and it derives seconds, bar start and bar count from the
 * sample time, quarter-note position and time signature.
 */
#include "host/QvHostPlayHead.h"

juce::Optional<juce::AudioPlayHead::PositionInfo> QvHostPlayHead::getPosition() const
{
    if (!hasPosition)
        return {};

    PositionInfo info;
    info.setBpm(bpm);
    info.setPpqPosition(ppqPosition);
    info.setTimeInSamples(timeInSamples);
    info.setTimeInSeconds((double)timeInSamples / sampleRate);
    info.setTimeSignature(TimeSignature{timeSigNumerator, timeSigDenominator});
    // The bar length in quarter notes: 4/4 gives 4.0 and 6/8 gives 3.0. At ppq 9.5 in 4/4 the bar
    // start is floor(2.375) * 4 = 8.0 and the bar count is 2, and a negative position floors
    // downward, so -1.0 gives bar start -4.0.
    const double quartersPerBar = 4.0 * timeSigNumerator / timeSigDenominator;
    info.setPpqPositionOfLastBarStart(std::floor(ppqPosition / quartersPerBar) * quartersPerBar);
    info.setBarCount((juce::int64)std::floor(ppqPosition / quartersPerBar));
    info.setIsPlaying(playing);
    info.setIsLooping(looping);
    return info;
}
