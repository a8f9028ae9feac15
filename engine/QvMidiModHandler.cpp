#include "engine/QvMidiModHandler.h"
#include "engine/ModTargets.h"

namespace
{
/** Calls emit(i) at every sample i in 0..n-1 where a message kind with this countdown sends: where the
    countdown, lowered by one each sample that sends nothing, has reached 1 (or is below); it then starts
    over at msgSpacing. Jumps from one such sample to the next. */
template <typename Emit> void forEachSend(int& counter, int n, Emit&& emit)
{
    int c = counter, i = 0;
    for (;;)
    {
        const int at = i + juce::jmax(0, c - 1);
        if (at >= n)
        {
            c -= n - i;
            break;
        }
        emit(at);
        c = QvMidiModHandler::msgSpacing;
        i = at + 1;
    }
    counter = c;
}
} // namespace

void QvMidiModHandler::processBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod,
                                    const juce::Array<int>& ids, int channel, bool running, int numSamples)
{
    const int n = juce::jlimit(0, mod.getNumSamples(), numSamples);
    const int midiChannel = juce::jlimit(1, 16, channel);

    if (!running)
    {
        if (modMsgsSent)
        {
            modMsgsSent = false;
            const int last = juce::jmax(0, numSamples - 1);
            out.addEvent(juce::MidiMessage::controllerEvent(midiChannel, 1, 0), last);
            out.addEvent(juce::MidiMessage::pitchWheel(midiChannel, 8192), last);
        }
        return;
    }
    modMsgsSent = true;

    if (ids.contains(ModTargets::modWheel))
        forEachSend(mwCountdown, n,
                    [&](int i)
                    {
                        const int value = (int)messageValue(mod, ids, ModTargets::modWheel, i);
                        out.addEvent(juce::MidiMessage::controllerEvent(midiChannel, 1, value), i);
                    });

    if (ids.contains(ModTargets::pitchBend))
        forEachSend(pbCountdown, n,
                    [&](int i)
                    {
                        const float value = messageValue(mod, ids, ModTargets::pitchBend, i);
                        out.addEvent(
                            juce::MidiMessage::pitchWheel(midiChannel, (int)std::floor(value + 8192.0f)), i);
                    });

    const int numSlots = juce::jmin(4, ids.size());
    for (int k = 0; k < numSlots; ++k)
    {
        const int id = ids[k];
        if (!ModTargets::isController(id))
            continue;

        bool firstForTarget = true; // a later slot with the same controller joins the earlier one's stream
        for (int j = 0; j < k; ++j)
            firstForTarget = firstForTarget && ids[j] != id;
        if (!firstForTarget)
            continue;

        forEachSend(ccCountdowns[k], n,
                    [&](int i)
                    {
                        const int value = (int)messageValue(mod, ids, id, i);
                        out.addEvent(juce::MidiMessage::controllerEvent(
                                         midiChannel, id - ModTargets::controllerBase, value),
                                     i);
                    });
    }
}

float QvMidiModHandler::messageValue(const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                                     int target, int i) noexcept
{
    float sum = 0.0f;
    const int numSlots = juce::jmin(4, ids.size(), mod.getNumChannels());
    for (int k = 0; k < numSlots; ++k)
        if (ids[k] == target)
            sum += mod.getSample(k, i);

    // Clipped as the framework's vector clip does it (a minimum, then a maximum).
    const bool bend = target == ModTargets::pitchBend;
    const float lo = bend ? -1.0f : 0.0f, hi = 1.0f;
    float v = sum < hi ? sum : hi;
    v = v > lo ? v : lo;
    return v * (bend ? 8191.0f : 127.0f);
}
