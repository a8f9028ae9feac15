#pragma once

#include <JuceHeader.h>

/** Turns the modulation channels aimed at MIDI targets into MIDI messages on the output channel: mod wheel
    (id 7, controller 1), pitch bend (id 8) and controllers (id 100 + c). Each kind sends at most one message
    every 128 samples, with its countdown carried across blocks; several slots aimed at one target are
    summed into one stream. After the host stops, the first stopped block ends with a mod-wheel 0 and a
    centred pitch bend.

    Threads: setBufSize at prepare time; processBlock on the render thread, where it never allocates.
*/
class QvMidiModHandler
{
public:
    static constexpr int msgSpacing = 128;

    QvMidiModHandler();

    /** Prepares for blocks of up to numSamples samples (allocates; never on the render thread). The work
        buffer only grows; a longer block is still handled in full, in pieces. */
    void setBufSize(int numSamples);

    /** Render thread: adds the block's modulation messages to out. mod (four channels) and ids (four
        target ids) are read only; channel is the MIDI channel 1..16 (clamped); running says whether the
        host plays. */
    void processBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                      int channel, bool running, int numSamples);

private:
    /** Sums the channels aimed at target over samples [start, start + n) into work channel 0 and writes
        its message values (clipped and scaled) into work channel 1. */
    void handleModBuf(const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids, int target, int start,
                      int n);
    void processPiece(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                      int channel, int start, int n);

    juce::AudioBuffer<float> modWorkBuffer;
    int mwCountdown = 0;
    int pbCountdown = 0;
    int ccCountdowns[4] = {0, 0, 0, 0};
    bool modMsgsSent = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvMidiModHandler)
};
