/*
 * Validates plug-in output block by block and keeps state between blocks. It tracks a count of
 * sounding notes per channel and key, the run of stopped blocks and the note-on total.
 * checkLastBlock forwards the host's last block to checkBlock. fail keeps only a few messages,
 * each tagged with the block's index.
 */
#include "support/OutputInvariants.h"

namespace
{
constexpr int maxKeptFailures = 8;

int channelMessageLength(juce::uint8 status)
{
    switch (status & 0xf0)
    {
        case 0xc0: // program change
        case 0xd0: // channel pressure
            return 2;
        default:
            // Note on and off, polyphonic pressure, controller and pitch bend carry two data
            // bytes.
            return 3;
    }
}
} // namespace

bool OutputInvariants::isCompleteChannelMessage(const juce::uint8* data, int size)
{
    // Rejects a data byte as status, system messages (0xF0 and up) and any size other than the
    // status's own. Example: 0xC0 0x05 passes at size 2 but fails at size 3.
    if (size < 1 || data[0] < 0x80 || data[0] >= 0xf0 || size != channelMessageLength(data[0]))
        return false;
    for (int i = 1; i < size; ++i)
        if (data[i] >= 0x80)
            return false;
    return true;
}

bool OutputInvariants::isEmptyBlockMarker(const juce::uint8* data, int size)
{
    // Meta status, type 1, length 1, then the single character.
    return size == 4 && data[0] == 0xff && data[1] == 0x01 && data[2] == 0x01 && data[3] == 'd';
}

void OutputInvariants::fail(const juce::String& text)
{
    // blocksChecked is incremented only at the end of checkBlock, so the first block is reported
    // as block 0.
    if (failures.size() < maxKeptFailures)
        failures.add("block " + juce::String(blocksChecked) + ": " + text);
}

int OutputInvariants::getNumSoundingNotes() const
{
    int total = 0;
    for (const auto& channel : sounding)
        for (const auto count : channel)
            total += count;
    return total;
}

void OutputInvariants::checkLastBlock(const QvHeadlessHost& host, int numSamples, bool hostStopped,
                                      bool muted)
{
    checkBlock(host.getLastBlockOutput(), numSamples, hostStopped, muted);
}

void OutputInvariants::checkBlock(const std::vector<QvHeadlessHost::OutputEvent>& events, int numSamples,
                                  bool hostStopped, bool muted)
{
    if (numSamples <= 0)
        return;

    // An empty block is reported, but the stopped-block run below still advances.
    if (events.empty())
        fail("a block of " + juce::String(numSamples) + " samples has no event");

    for (const auto& e : events)
    {
        const auto* data = e.message.getRawData();
        const int size = e.message.getRawDataSize();
        const auto where = " at offset " + juce::String(e.offset) + ": " + e.bytesAsHex();

        if (e.offset < 0 || e.offset >= numSamples)
            fail("event outside its block of " + juce::String(numSamples) + where);

        if (isEmptyBlockMarker(data, size))
        {
            // Example: in a 512-sample block the marker must be the only event and sit at offset
            // 511.
            if (events.size() != 1 || e.offset != numSamples - 1)
                fail("the empty-block marker is not alone at the last sample" + where);
            continue;
        }
        if (!isCompleteChannelMessage(data, size))
        {
            fail("not a complete channel message" + where);
            continue;
        }

        const int channel = (data[0] & 0x0f);
        const int type = (data[0] & 0xf0);
        const int key = data[1];
        const bool noteOn = type == 0x90 && data[2] > 0;
        // A note-on with velocity 0 counts as a note-off, as MIDI allows.
        const bool noteOff = type == 0x80 || (type == 0x90 && data[2] == 0);

        if (muted && (noteOn || type == 0xb0))
            fail("a note-on or controller while muted" + where);

        if (noteOn)
        {
            // Repeated note-ons of one key stack, so each needs its own note-off.
            ++sounding[(size_t)channel][(size_t)key];
            ++noteOns;
        }
        else if (noteOff && sounding[(size_t)channel][(size_t)key] > 0)
            --sounding[(size_t)channel][(size_t)key];
    }

    // Any playing block restarts the run; a zero-sample block returned earlier and leaves it as it
    // was.
    stoppedBlocksInARow = hostStopped ? stoppedBlocksInARow + 1 : 0;
    if (stoppedBlocksInARow >= 2)
    {
        for (int ch = 0; ch < 16; ++ch)
            for (int key = 0; key < 128; ++key)
                if (const int count = sounding[(size_t)ch][(size_t)key]; count > 0)
                {
                    fail(juce::String(count) + " note-on(s) of key " + juce::String(key) + " on channel " +
                         juce::String(ch + 1) + " still without note-off after " +
                         juce::String(stoppedBlocksInARow) + " stopped blocks");
                    sounding[(size_t)ch][(size_t)key] = 0; // reported once
                }
    }

    ++blocksChecked;
}
