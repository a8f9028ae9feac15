#include "core/QvTransportFollower.h"

namespace
{
using PositionInfo = juce::AudioPlayHead::PositionInfo;

double quartersPerBar(const juce::AudioPlayHead::TimeSignature& sig)
{
    return sig.denominator > 0 ? 4.0 * sig.numerator / sig.denominator : 0.0;
}

double quartersPerBeat(const PositionInfo& info)
{
    const auto sig = info.getTimeSignature();
    return sig.hasValue() && sig->denominator > 0 ? 4.0 / sig->denominator : 1.0;
}

/** The start and length of the bar the host stands in, in quarters, where it says so. */
juce::Optional<std::pair<double, double>> hostBar(const PositionInfo& info)
{
    if (!info.getBarCount().hasValue() || !info.getTimeSignature().hasValue())
        return {};
    const auto length = quartersPerBar(*info.getTimeSignature());
    if (length <= 0.0)
        return {};
    return std::make_pair((double)*info.getBarCount() * length, length);
}

bool isWhole(double x)
{
    return x == std::floor(x);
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
    if (checksHostPositions)
    {
        const bool wasPlaying = current.hasValue() && current->getIsPlaying();
        if (wasPlaying)
            advance(previousBlockLength);
        samplesSinceHostPpq += previousBlockLength;
        if (info.hasValue())
            current = checked(*info, wasPlaying);
    }
    else if (info.hasValue())
    {
        // A host that fills in all the follower would complete passes straight through.
        const auto bpm = info->getBpm();
        if (info->getPpqPosition().hasValue() && bpm.hasValue() && *bpm > 0.0 &&
            info->getTimeSignature().hasValue())
            current = info;
        else
            current = completed(*info);
    }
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
    // changed earlier in the song, and the bar start is the better guess. Not before the song's start,
    // where nothing came earlier and hosts name the first bar.
    const bool beforeTheStart = seconds.hasValue() && *seconds < 0.0;
    if (!beforeTheStart && info.getBarCount().hasValue() && info.getTimeSignature().hasValue())
    {
        const auto barLength = quartersPerBar(*info.getTimeSignature());
        const auto barStart = (double)*info.getBarCount() * barLength;
        if (barLength > 0.0 && (!ppq.hasValue() || *ppq < barStart || *ppq >= barStart + barLength))
            ppq = barStart;
    }

    info.setPpqPosition(ppq);
    return info;
}

juce::AudioPlayHead::PositionInfo QvTransportFollower::checked(PositionInfo info, bool wasPlaying)
{
    // Before the song's start (a host runs a track ahead of its timeline by the output latency, and so
    // starts it at a negative frame) hosts name the first bar and its first beat: only the frame places
    // the position there.
    const bool beforeTheStart = info.getTimeInSamples().hasValue() && *info.getTimeInSamples() < 0;
    if (beforeTheStart)
        info.setPpqPosition({});
    const bool hostGavePpq = info.getPpqPosition().hasValue();
    if (current.hasValue() && !info.getTimeSignature().hasValue())
        info.setTimeSignature(current->getTimeSignature());
    const auto bar = hostBar(info);

    // Where the host's quarter-note position is coarse or missing, the frame places it within the beat or
    // bar it names: counted on from the followed position (right while the tempo has not changed since),
    // else from frame 0 at the present tempo (right in a song of one tempo).
    juce::Optional<std::pair<double, double>> window;
    if (hostGavePpq)
    {
        auto ppq = *info.getPpqPosition();
        const auto beat = quartersPerBeat(info);
        // A whole beat within the bar: a whole number below one bar's length while the host stands in a
        // later bar.
        const bool withinBarOnly =
            bar.hasValue() && bar->first > 0.0 && isWhole(ppq) && ppq >= 0.0 && ppq * beat < bar->second;
        if (withinBarOnly)
        {
            ppq = bar->first + ppq * beat;
            info.setPpqPosition(ppq);
        }
        if (withinBarOnly || (bar.hasValue() && bar->first == 0.0 && isWhole(ppq / beat)))
            window = std::make_pair(ppq, beat);
    }
    else if (bar.hasValue() && !beforeTheStart)
    {
        window = bar;
    }

    const auto frame = info.getTimeInSamples();
    const auto bpm = info.getBpm().hasValue() && *info.getBpm() > 0.0
                         ? info.getBpm()
                         : (current.hasValue() ? current->getBpm() : juce::nullopt);
    if (window.hasValue() && frame.hasValue() && bpm.hasValue() && *bpm > 0.0)
    {
        juce::Optional<double> candidates[2];
        if (current.hasValue() && current->getTimeInSamples().hasValue() &&
            current->getPpqPosition().hasValue())
            candidates[0] = *current->getPpqPosition() +
                            (double)(*frame - *current->getTimeInSamples()) / sampleRate * *bpm / 60.0;
        candidates[1] = (double)*frame / sampleRate * *bpm / 60.0;
        for (const auto& c : candidates)
            if (c.hasValue() && *c >= window->first && *c < window->first + window->second)
            {
                info.setPpqPosition(c);
                break;
            }
    }

    info = completed(info);

    // Whether the transport ran on from the followed position, or the host relocated it.
    bool ranOn = wasPlaying && info.getIsPlaying() && info.getPpqPosition().hasValue() &&
                 current->getPpqPosition().hasValue();
    if (ranOn)
    {
        const auto expectedFrame = current->getTimeInSamples();
        if (frame.hasValue() && expectedFrame.hasValue())
            ranOn = *frame == *expectedFrame;
        else
        {
            const auto lag = *current->getPpqPosition() - *info.getPpqPosition();
            ranOn = lag > -1.0e-9 && lag < quartersPerBeat(info);
        }
    }

    const bool takeHost = !ranOn || (hostGavePpq && movedWithTheSamplesPlayed(*info.getPpqPosition(),
                                                                              *current->getPpqPosition()));
    if (hostGavePpq)
    {
        lastHostPpq = info.getPpqPosition();
        samplesSinceHostPpq = 0;
    }
    else
    {
        lastHostPpq = {};
    }

    if (!takeHost)
    {
        info.setPpqPosition(current->getPpqPosition());
        if (!frame.hasValue())
        {
            info.setTimeInSamples(current->getTimeInSamples());
            info.setTimeInSeconds(current->getTimeInSeconds());
        }
    }
    return info;
}

bool QvTransportFollower::movedWithTheSamplesPlayed(double hostPpq, double expectedPpq) const
{
    if (!lastHostPpq.hasValue() || !current->getBpm().hasValue())
        return false;
    const double played = (double)samplesSinceHostPpq / sampleRate * *current->getBpm() / 60.0;
    // Leaves room for a tempo change within the last block, not for a position that stood still or
    // jumped by a beat.
    const double tolerance = 0.25 * played + 1.0e-9;
    return std::abs(hostPpq - *lastHostPpq - played) <= tolerance &&
           std::abs(hostPpq - expectedPpq) <= tolerance;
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
