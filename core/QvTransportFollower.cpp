#include "core/QvTransportFollower.h"

namespace
{
double quartersPerBar(const juce::AudioPlayHead::TimeSignature& sig)
{
    return sig.denominator > 0 ? 4.0 * sig.numerator / sig.denominator : 0.0;
}
} // namespace

void QvTransportFollower::prepare(double newSampleRate)
{
    if (newSampleRate > 0.0)
        sampleRate = newSampleRate;
}

void QvTransportFollower::beginBlock(const juce::AudioPlayHead* host, int numSamples)
{
    const auto info = host != nullptr ? host->getPosition() : juce::nullopt;
    if (info.hasValue())
        current = completed(*info);
    else if (current.hasValue() && current->getIsPlaying())
        advance(previousBlockLength);

    previousBlockLength = juce::jmax(0, numSamples);
}

juce::AudioPlayHead::PositionInfo QvTransportFollower::completed(PositionInfo info) const
{
    if (current.hasValue())
    {
        if (!info.getBpm().hasValue() || *info.getBpm() <= 0.0)
            info.setBpm(current->getBpm());
        if (!info.getTimeSignature().hasValue())
            info.setTimeSignature(current->getTimeSignature());
    }

    if (info.getPpqPosition().hasValue())
        return info;

    juce::Optional<double> ppq;
    const auto seconds = info.getTimeInSamples().hasValue()
                             ? juce::makeOptional((double)*info.getTimeInSamples() / sampleRate)
                             : info.getTimeInSeconds();
    if (seconds.hasValue() && info.getBpm().hasValue() && *info.getBpm() > 0.0)
        ppq = *seconds * *info.getBpm() / 60.0;

    // The bar count says which bar the host stands in; a time-based position outside it means the tempo
    // changed earlier in the song, and the bar start is the better guess.
    if (info.getBarCount().hasValue() && info.getTimeSignature().hasValue())
    {
        const auto barLength = quartersPerBar(*info.getTimeSignature());
        const auto barStart = (double)*info.getBarCount() * barLength;
        if (barLength > 0.0 && (!ppq.hasValue() || *ppq < barStart || *ppq >= barStart + barLength))
            ppq = barStart;
    }

    info.setPpqPosition(ppq);
    return info;
}

void QvTransportFollower::advance(int numSamples)
{
    auto& info = *current;
    const double seconds = numSamples / sampleRate;

    if (auto samples = info.getTimeInSamples())
        info.setTimeInSamples(*samples + numSamples);
    if (auto time = info.getTimeInSeconds())
        info.setTimeInSeconds(*time + seconds);

    const auto bpm = info.getBpm();
    const auto ppq = info.getPpqPosition();
    if (!ppq.hasValue() || !bpm.hasValue() || *bpm <= 0.0)
        return;

    const double newPpq = *ppq + seconds * *bpm / 60.0;
    info.setPpqPosition(newPpq);

    if (info.getTimeSignature().hasValue())
    {
        const auto barLength = quartersPerBar(*info.getTimeSignature());
        if (barLength > 0.0)
        {
            const auto bar = std::floor(newPpq / barLength);
            if (info.getBarCount().hasValue())
                info.setBarCount((juce::int64)bar);
            if (info.getPpqPositionOfLastBarStart().hasValue())
                info.setPpqPositionOfLastBarStart(bar * barLength);
        }
    }
}
