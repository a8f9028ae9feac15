#pragma once

#include <JuceHeader.h>

/** Turns the modulation channels aimed at MIDI targets into MIDI messages on the output channel: mod wheel
    (id 7, controller 1), pitch bend (id 8) and controllers (id 100 + c). Each kind sends at most one message
    every 128 samples, with its countdown carried across blocks; several slots aimed at one target are
    summed into one stream. After the host stops, the first stopped block ends with a mod-wheel 0 and a
    centred pitch bend.

    Only the samples where a message goes out are read: the channels are summed, clipped and scaled there
    alone.

    Threads: processBlock on the render thread, where it never allocates.
*/
class QvMidiModHandler
{
public:
    static constexpr int msgSpacing = 128;

    QvMidiModHandler() = default;

    /** Render thread: adds the block's modulation messages to out. mod (four channels) and ids (four
        target ids) are read only; channel is the MIDI channel 1..16 (clamped); running says whether the
        host plays. */
    void processBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                      int channel, bool running, int numSamples);

private:
    /** The message value of target at sample i: the channels aimed at it summed, clipped to 0..1 (-1..1
        for pitch bend) and scaled to 0..127 (-8191..8191). */
    static float messageValue(const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids, int target,
                              int i) noexcept;

    int mwCountdown = 0;
    int pbCountdown = 0;
    int ccCountdowns[4] = {0, 0, 0, 0};
    bool modMsgsSent = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvMidiModHandler)
};
