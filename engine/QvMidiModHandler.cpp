#include "engine/QvMidiModHandler.h"
#include "engine/ModTargets.h"

namespace
{
/** Counts down one message kind: true at the samples where a message goes out. */
inline bool countdownFires(int& counter) noexcept
{
    const int c = counter--;
    if (c > 1)
        return false;
    counter = QvMidiModHandler::msgSpacing;
    return true;
}
} // namespace

QvMidiModHandler::QvMidiModHandler()
{
    modWorkBuffer.setSize(2, 8192);
    modWorkBuffer.clear();
}

void QvMidiModHandler::setBufSize(int numSamples)
{
    if (numSamples > modWorkBuffer.getNumSamples())
    {
        modWorkBuffer.setSize(2, numSamples);
        modWorkBuffer.clear();
    }
}

void QvMidiModHandler::processBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod,
                                    const juce::Array<int>& ids, int channel, bool running, int numSamples)
{
    const int n = juce::jlimit(0, mod.getNumSamples(), numSamples);
    const int midiChannel = juce::jlimit(1, 16, channel);

    if (running)
    {
        const int capacity = modWorkBuffer.getNumSamples();
        for (int start = 0; start < n; start += capacity)
            processPiece(out, mod, ids, midiChannel, start, juce::jmin(capacity, n - start));
        modMsgsSent = true;
    }
    else if (modMsgsSent)
    {
        modMsgsSent = false;
        const int last = juce::jmax(0, numSamples - 1);
        out.addEvent(juce::MidiMessage::controllerEvent(midiChannel, 1, 0), last);
        out.addEvent(juce::MidiMessage::pitchWheel(midiChannel, 8192), last);
    }
}

void QvMidiModHandler::processPiece(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod,
                                    const juce::Array<int>& ids, int channel, int start, int n)
{
    const int numSlots = juce::jmin(4, ids.size());
    const float* values = modWorkBuffer.getReadPointer(1);

    if (ids.contains(ModTargets::modWheel))
    {
        handleModBuf(mod, ids, ModTargets::modWheel, start, n);
        for (int i = 0; i < n; ++i)
            if (countdownFires(mwCountdown))
                out.addEvent(juce::MidiMessage::controllerEvent(channel, 1, (int)values[i]), start + i);
    }

    if (ids.contains(ModTargets::pitchBend))
    {
        handleModBuf(mod, ids, ModTargets::pitchBend, start, n);
        for (int i = 0; i < n; ++i)
            if (countdownFires(pbCountdown))
                out.addEvent(juce::MidiMessage::pitchWheel(channel, (int)std::floor(values[i] + 8192.0f)),
                             start + i);
    }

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

        handleModBuf(mod, ids, id, start, n);
        for (int i = 0; i < n; ++i)
            if (countdownFires(ccCountdowns[k]))
                out.addEvent(juce::MidiMessage::controllerEvent(channel, id - ModTargets::controllerBase,
                                                                (int)values[i]),
                             start + i);
    }
}

void QvMidiModHandler::handleModBuf(const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                                    int target, int start, int n)
{
    float* sum = modWorkBuffer.getWritePointer(0);
    float* values = modWorkBuffer.getWritePointer(1);

    juce::FloatVectorOperations::clear(sum, n);
    const int numSlots = juce::jmin(4, ids.size(), mod.getNumChannels());
    for (int k = 0; k < numSlots; ++k)
        if (ids[k] == target)
            juce::FloatVectorOperations::add(sum, mod.getReadPointer(k, start), n);

    if (target == ModTargets::pitchBend)
    {
        juce::FloatVectorOperations::clip(values, sum, -1.0f, 1.0f, n);
        juce::FloatVectorOperations::multiply(values, 8191.0f, n);
    }
    else
    {
        juce::FloatVectorOperations::clip(values, sum, 0.0f, 1.0f, n);
        juce::FloatVectorOperations::multiply(values, 127.0f, n);
    }
}
