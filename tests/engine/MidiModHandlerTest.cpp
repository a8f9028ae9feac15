/*
 * Checks QvMidiModHandler, which turns four modulation channels and their slot target ids into
 * MIDI messages on one channel. MidiModRig holds a constant level and an id per slot and feeds
 * them block by block to processBlock, with a channel and a running flag. It keeps every message
 * with its in-block offset and its absolute sample. Target id 7 stands for the mod wheel, 8 for
 * pitch bend, 100 + n for controller n, and 0 for an unused slot.
 */
#include "engine/QvMidiModHandler.h"
#include "ModAllocationCounter.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
struct ModHandlerEvent
{
    // sample is the rig's position before the block plus offset, the message's position inside its
    // own block.
    juce::int64 sample; // absolute, from the first block
    int offset;
    juce::MidiMessage message;
};

/** Feeds a handler blocks of constant modulation signals, as the engine does, and keeps what it sends. */
struct MidiModRig
{
    // Both vectors need at least four entries: run reads values[0..3], one per modulation channel,
    // and ids feeds the handler's four slots.
    MidiModRig(std::vector<int> targetIds, std::vector<float> levels)
        : values(std::move(levels))
    {
        for (int id : targetIds)
            ids.add(id);
    }

    // Each call is one engine block, with every channel holding its slot's level for all n
    // samples. lastBlock is refilled with just this call's messages while events keeps everything.
    // position moves on by n, so the next block's absolute samples continue where this one
    // stopped.
    void run(int n, bool running = true, int channel = 1)
    {
        juce::AudioBuffer<float> mod(4, n);
        for (int k = 0; k < 4; ++k)
            juce::FloatVectorOperations::fill(mod.getWritePointer(k), values[(size_t)k], n);
        juce::MidiBuffer out;
        handler.processBlock(out, mod, ids, channel, running, n);
        lastBlock.clear();
        for (const auto metadata : out)
        {
            ModHandlerEvent e{position + metadata.samplePosition, metadata.samplePosition,
                              metadata.getMessage()};
            events.push_back(e);
            lastBlock.push_back(e);
        }
        position += n;
    }

    QvMidiModHandler handler;
    juce::Array<int> ids;
    std::vector<float> values;
    std::vector<ModHandlerEvent> events, lastBlock;
    juce::int64 position = 0;
};
} // namespace

// A 512-sample block holds exactly four 128-sample intervals, so messages fall at offsets 0, 128,
// 256 and 384 in every block. Level 0.5 gives 0.5 × 127 = 63.5, truncated to 63. The 0.9 levels on
// slots 2 to 4 go nowhere because their ids are 0.
TEST(MidiModHandler, ModWheelGoesOutEvery128Samples)
{
    MidiModRig rig({7, 0, 0, 0}, {0.5f, 0.9f, 0.9f, 0.9f});
    for (int block = 0; block < 3; ++block)
    {
        rig.run(512);
        ASSERT_EQ(rig.lastBlock.size(), 4u) << block;
        for (int m = 0; m < 4; ++m)
        {
            const auto& e = rig.lastBlock[(size_t)m];
            EXPECT_EQ(e.offset, m * 128);
            EXPECT_TRUE(e.message.isControllerOfType(1));
            EXPECT_EQ(e.message.getControllerValue(), 63);
            EXPECT_EQ(e.message.getChannel(), 1);
        }
    }
}

// Pitch bend maps -1..1 onto 1..16383 around 8192: 0.5 gives 8192 + 0.5 × 8191 = 12287.5,
// truncated to 12287, and -3 clamps to 1. Controllers clamp the level to 0..1 and truncate level ×
// 127: 0.999 gives 126.87 → 126, 0.25 gives 31.75 → 31, and negatives give 0.
TEST(MidiModHandler, SignalsScaleToTheirMessageRanges)
{
    struct Case
    {
        int id;
        float level;
        bool pitchBend;
        int expected;
    };
    const Case cases[] = {
        {8, -1.0f, true, 1},    {8, 0.0f, true, 8192},     {8, 1.0f, true, 16383},  {8, -3.0f, true, 1},
        {8, 0.5f, true, 12287}, {7, 1.0f, false, 127},     {7, 2.0f, false, 127},   {7, -0.4f, false, 0},
        {120, -0.5f, false, 0}, {120, 0.999f, false, 126}, {100, 0.25f, false, 31},
    };

    for (const auto& c : cases)
    {
        MidiModRig rig({c.id, 0, 0, 0}, {c.level, 0.0f, 0.0f, 0.0f});
        // A 64-sample block gets a single message at offset 0, on channel 5.
        rig.run(64, true, 5);
        ASSERT_EQ(rig.events.size(), 1u) << c.id << " " << c.level;
        const auto& m = rig.events[0].message;
        EXPECT_EQ(m.getChannel(), 5);
        if (c.pitchBend)
        {
            ASSERT_TRUE(m.isPitchWheel());
            EXPECT_EQ(m.getPitchWheelValue(), c.expected) << c.level;
        }
        else
        {
            ASSERT_TRUE(m.isController());
            // The mod wheel id 7 goes out as controller 1; any other controller id n stands for
            // controller n - 100, so 120 is 20 and 100 is 0.
            EXPECT_EQ(m.getControllerNumber(), c.id == 7 ? 1 : c.id - 100);
            EXPECT_EQ(m.getControllerValue(), c.expected) << c.id << " " << c.level;
        }
    }
}

// Two slots on id 120 add their levels into one controller-20 stream: 0.3 + 0.4 = 0.7. So 256
// samples bring two messages of (int)(0.7 × 127) = 88, not two per slot.
TEST(MidiModHandler, SlotsAimedAtOneControllerShareAStream)
{
    MidiModRig same({120, 0, 120, 0}, {0.3f, 0.9f, 0.4f, 0.9f});
    same.run(256);
    ASSERT_EQ(same.events.size(), 2u);
    for (const auto& e : same.events)
    {
        EXPECT_EQ(e.message.getControllerNumber(), 20);
        EXPECT_EQ(e.message.getControllerValue(), (int)(0.7f * 127.0f));
    }

    // Different controllers keep separate streams, each sending at samples 0 and 128 with its own
    // slot's value.
    MidiModRig two({120, 121, 0, 0}, {0.3f, 0.4f, 0.0f, 0.0f});
    two.run(256);
    ASSERT_EQ(two.events.size(), 4u);
    int cc20 = 0, cc21 = 0;
    for (const auto& e : two.events)
    {
        cc20 +=
            e.message.getControllerNumber() == 20 && e.message.getControllerValue() == (int)(0.3f * 127.0f);
        cc21 +=
            e.message.getControllerNumber() == 21 && e.message.getControllerValue() == (int)(0.4f * 127.0f);
    }
    EXPECT_EQ(cc20, 2);
    EXPECT_EQ(cc21, 2);
}

// Block sizes that do not divide 128, and single-sample blocks, must still give each kind a
// message at every multiple of 128 of the absolute position. With blocks of 333 the loop stops at
// 2331 samples, so each stream needs (2331 + 127) / 128 = 19 messages, the last at 2304.
TEST(MidiModHandler, SpacingCarriesAcrossBlocksOfAnySize)
{
    for (int blockSize : {100, 64, 333, 512, 1})
    {
        MidiModRig rig({7, 8, 121, 0}, {0.5f, 0.5f, 0.5f, 0.0f});
        while (rig.position < 2000)
            rig.run(blockSize);

        std::vector<juce::int64> mw, pb, cc;
        for (const auto& e : rig.events)
            (e.message.isPitchWheel()               ? pb
             : e.message.getControllerNumber() == 1 ? mw
                                                    : cc)
                .push_back(e.sample);
        // Mod wheel, pitch bend and controller 21 each keep their own spacing.
        for (const auto* stream : {&mw, &pb, &cc})
        {
            ASSERT_EQ(stream->size(), (size_t)((rig.position + 127) / 128)) << blockSize;
            for (size_t m = 0; m < stream->size(); ++m)
                ASSERT_EQ((*stream)[m], (juce::int64)m * 128) << blockSize;
        }
    }
}

TEST(MidiModHandler, ACountdownMovesOnlyInBlocksThatSendItsKind)
{
    MidiModRig rig({7, 0, 0, 0}, {0.5f, 0.0f, 0.0f, 0.0f});
    rig.run(200); // sends at 0 and 128; 56 samples to the next
    rig.ids.set(0, 0);
    rig.run(500); // no mod-wheel slot: nothing sent, the countdown waits
    rig.ids.set(0, 7);
    rig.run(100);
    ASSERT_EQ(rig.events.size(), 3u);
    // The third message lands 56 samples into the block that starts at 200 + 500 = 700, not at a
    // multiple of 128.
    EXPECT_EQ(rig.events[2].sample, 700 + 56);
}

// A stopped block after a running one sends mod wheel 0 and pitch bend 8192 once, at the block's
// last sample (offset 300 - 1 = 299), on that block's channel. Controller 10 (id 110) gets no
// reset, hence two messages.
TEST(MidiModHandler, FirstStoppedBlockResetsModWheelAndPitchBendOnce)
{
    MidiModRig rig({7, 8, 110, 0}, {0.5f, 0.5f, 0.5f, 0.0f});
    rig.run(512, false); // never ran: nothing to reset
    EXPECT_TRUE(rig.events.empty());

    rig.run(512, true, 3);
    rig.run(300, false, 3);
    ASSERT_EQ(rig.lastBlock.size(), 2u);
    EXPECT_TRUE(rig.lastBlock[0].message.isControllerOfType(1));
    EXPECT_EQ(rig.lastBlock[0].message.getControllerValue(), 0);
    EXPECT_EQ(rig.lastBlock[0].offset, 299);
    EXPECT_TRUE(rig.lastBlock[1].message.isPitchWheel());
    EXPECT_EQ(rig.lastBlock[1].message.getPitchWheelValue(), 8192);
    EXPECT_EQ(rig.lastBlock[1].offset, 299);
    EXPECT_EQ(rig.lastBlock[1].message.getChannel(), 3);

    // A second stopped block sends nothing; only a running block arms the reset again.
    rig.run(512, false);
    EXPECT_TRUE(rig.lastBlock.empty());

    // The next run and stop send the resets again.
    rig.run(512);
    rig.run(512, false);
    EXPECT_EQ(rig.lastBlock.size(), 2u);
}

// 2048 / 128 gives 16 messages, the last at 15 × 128 = 1920. For 20000 samples the count is (20000
// + 127) / 128 = 157, the last at 156 × 128 = 19968.
TEST(MidiModHandler, LongBlocksAreHandledInFull)
{
    MidiModRig rig({7, 0, 0, 0}, {0.5f, 0.0f, 0.0f, 0.0f});
    rig.run(2048);
    ASSERT_EQ(rig.events.size(), 16u);
    EXPECT_EQ(rig.events.back().offset, 1920);

    // Longer than the engine's usual modulation buffer: still every message, no overrun.
    MidiModRig longRig({7, 0, 0, 0}, {0.5f, 0.0f, 0.0f, 0.0f});
    longRig.run(20000);
    ASSERT_EQ(longRig.events.size(), 157u);
    EXPECT_EQ(longRig.events.back().offset, 156 * 128);
}

TEST(MidiModHandler, OutOfRangeChannelsAreClamped)
{
    // Channel 0 rises to 1 and 17 falls to 16; 16 is left as it is.
    for (const auto& [channel, expected] : {std::pair{0, 1}, {17, 16}, {16, 16}})
    {
        MidiModRig rig({7, 0, 0, 0}, {0.5f, 0.0f, 0.0f, 0.0f});
        rig.run(64, true, channel);
        ASSERT_EQ(rig.events.size(), 1u);
        EXPECT_EQ(rig.events[0].message.getChannel(), expected);
    }
}

// Every fifth block is stopped and every third is 20000 samples long, so the reset path and long
// blocks are both counted, with three kinds of stream active.
TEST(MidiModHandler, ProcessBlockAllocatesNothing)
{
    QvMidiModHandler handler;
    juce::AudioBuffer<float> mod(4, 20000);
    for (int k = 0; k < 4; ++k)
        juce::FloatVectorOperations::fill(mod.getWritePointer(k), 0.4f, 20000);
    juce::Array<int> ids{7, 8, 120, 121};
    juce::MidiBuffer out;
    // Reserves the output buffer's storage before any counting starts, so that storage is outside
    // the measured calls.
    out.ensureSize(8192);
    for (int block = 0; block < 20; ++block)
    {
        out.clear();
        // The counter zeroes the count when built and stops counting when destroyed, so each
        // iteration measures only its own processBlock call on this thread.
        ModAllocationCounter counter;
        handler.processBlock(out, mod, ids, 1, block % 5 != 4, block % 3 == 0 ? 20000 : 512);
        ASSERT_EQ(counter.getCount(), 0) << block;
    }
}
