/*
 * Runs QvHeadlessHost over a processor that only records, and checks what each block hands it:
 * MIDI queued by absolute sample position, split into blocks with offsets inside them, and the
 * play head's ppq, sample time and playing flag. Each test gets a fresh recorder and a host built
 * on it with 44100.0 and 441. A test queues input with addInput, sets the transport with setTempo,
 * setPosition and setPlaying, runs blocks, then reads the recorder's blocks in call order. The
 * last test checks that writeMidiFile refuses a path that is a folder.
 */
#include "TestHome.h"
#include "host/QvHeadlessHost.h"

namespace
{
/** Records what the host hands a processor in every block. */
class HostRecordingProcessor : public juce::AudioProcessor
{
public:
    // One record per processBlock call; ppq and timeInSamples stay 0 when the play head gives no
    // position at all, and become -1 when the position leaves that field unset.
    struct Block
    {
        int numSamples = 0;
        std::vector<std::pair<int, juce::MidiMessage>> input;
        double ppq = 0.0;
        juce::int64 timeInSamples = 0;
        bool playing = false;
    };

    HostRecordingProcessor()
        : juce::AudioProcessor(BusesProperties())
    {
    }

    // Reads the play head inside the call, so each record holds the transport as the host set it
    // for that very block, not as it stands after the run.
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        Block block;
        block.numSamples = buffer.getNumSamples();
        for (const auto metadata : midi)
            block.input.emplace_back(metadata.samplePosition, metadata.getMessage());
        if (const auto position = getPlayHead()->getPosition())
        {
            block.ppq = position->getPpqPosition().orFallback(-1.0);
            block.timeInSamples = position->getTimeInSamples().orFallback(-1);
            block.playing = position->getIsPlaying();
        }
        blocks.push_back(block);
        // Clearing the buffer means the recorder hands back no events, so nothing it returns can
        // be mistaken for the input it logged.
        midi.clear();
    }

    const juce::String getName() const override { return "Recorder"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}

    // Grows by one per call, zero-sample blocks included, so its size counts processBlock calls.
    std::vector<Block> blocks;
};

class HeadlessHostTest : public TempHomeTest
{
protected:
    HostRecordingProcessor recorder;
    // Declared after recorder, so the recorder is built before the host takes it and is destroyed
    // after the host.
    QvHeadlessHost host{recorder, 44100.0, 441};
};
} // namespace

TEST_F(HeadlessHostTest, InputEventsLandInTheBlockThatHoldsThemAtTheirOffset)
{
    struct Case
    {
        juce::int64 position;
        size_t block;
        int offset;
    };
    // Blocks of 256 samples.
    const Case cases[] = {{0, 0, 0}, {255, 0, 255}, {256, 1, 0}, {700, 2, 188}, {767, 2, 255}, {768, 3, 0}};
    // The note number only varies the events; the test reads just block index and offset. The
    // cases are queued in time order, so seen lines up with cases by index.
    for (const auto& c : cases)
        host.addInput(c.position, juce::MidiMessage::noteOn(1, (int)c.position % 128, (juce::uint8)100));

    // Four blocks of 256 cover samples 0 to 1023, so every case falls inside the run; 700 is 2 ×
    // 256 + 188, hence block 2, offset 188.
    host.runBlocks(4, 256);

    ASSERT_EQ(recorder.blocks.size(), 4u);
    std::vector<std::pair<size_t, int>> seen;
    for (size_t b = 0; b < recorder.blocks.size(); ++b)
        for (const auto& [offset, message] : recorder.blocks[b].input)
            seen.emplace_back(b, offset);
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < seen.size(); ++i)
    {
        EXPECT_EQ(seen[i].first, cases[i].block) << "event at " << cases[i].position;
        EXPECT_EQ(seen[i].second, cases[i].offset) << "event at " << cases[i].position;
    }
}

// Queued out of time order, several at one position, a system exclusive message among them: the block
// gets them in time order, those of one position in the order they were queued, every byte intact.
TEST_F(HeadlessHostTest, InputArrivesInTimeOrderAndQueuedOrderWithinAPosition)
{
    const juce::uint8 sysexBody[] = {0x7d, 0x01, 0x02, 0x03};
    const std::pair<juce::int64, juce::MidiMessage> queued[] = {
        {300, juce::MidiMessage::noteOn(1, 60, (juce::uint8)100)},
        {100, juce::MidiMessage::controllerEvent(2, 7, 1)},
        {300, juce::MidiMessage::createSysExMessage(sysexBody, (int)std::size(sysexBody))},
        {100, juce::MidiMessage::controllerEvent(2, 7, 2)},
        {0, juce::MidiMessage::noteOff(3, 61)},
        {300, juce::MidiMessage::noteOn(1, 62, (juce::uint8)90)},
    };
    for (const auto& [position, message] : queued)
        host.addInput(position, message);
    host.runBlock(441);

    // Indices into queued: the event at 0 (index 4) first, then the two at 100 in queued order (1,
    // 3), then the three at 300 in queued order (0, 2, 5).
    const int expectedOrder[] = {4, 1, 3, 0, 2, 5};
    const auto& input = recorder.blocks.at(0).input;
    ASSERT_EQ(input.size(), std::size(expectedOrder));
    for (size_t i = 0; i < input.size(); ++i)
    {
        const auto& [position, message] = queued[expectedOrder[i]];
        EXPECT_EQ(input[i].first, (int)position) << "event " << i;
        // Comparing hex strings checks every raw byte, the system-exclusive body included, and
        // prints both sides on failure.
        EXPECT_EQ(juce::String::toHexString(input[i].second.getRawData(), input[i].second.getRawDataSize()),
                  juce::String::toHexString(message.getRawData(), message.getRawDataSize()))
            << "event " << i;
    }
}

TEST_F(HeadlessHostTest, EventQueuedForAPassedPositionComesAtTheStartOfTheNextBlock)
{
    host.runBlocks(2, 441);
    // Two blocks of 441 have already covered samples 0 to 881, so position 100 lies in the past;
    // the test expects it late at offset 0, not dropped.
    host.addInput(100, juce::MidiMessage::controllerEvent(1, 7, 64));
    host.runBlock(441);

    ASSERT_EQ(recorder.blocks[2].input.size(), 1u);
    EXPECT_EQ(recorder.blocks[2].input[0].first, 0);
}

TEST_F(HeadlessHostTest, PositionAdvancesOnlyWhilePlaying)
{
    host.setTempo(120.0);
    host.setPlaying(true);
    host.runBlocks(2, 441);
    host.setPlaying(false);
    host.runBlocks(2, 441);
    host.setPlaying(true);
    host.runBlock(441);

    // 441 samples at 120 bpm are 0.02 quarter notes.
    const double ppq[] = {0.0, 0.02, 0.04, 0.04, 0.04};
    // Stopped blocks keep ppq 0.04 and sample 882; the fifth block resumes from there rather than
    // from 5 × 441.
    const juce::int64 time[] = {0, 441, 882, 882, 882};
    const bool playing[] = {true, true, false, false, true};
    ASSERT_EQ(recorder.blocks.size(), 5u);
    for (size_t b = 0; b < 5; ++b)
    {
        EXPECT_DOUBLE_EQ(recorder.blocks[b].ppq, ppq[b]) << "block " << b;
        EXPECT_EQ(recorder.blocks[b].timeInSamples, time[b]) << "block " << b;
        EXPECT_EQ(recorder.blocks[b].playing, playing[b]) << "block " << b;
    }
    // The host's own count includes stopped blocks: 2205 samples run, though the transport moved
    // only 882.
    EXPECT_EQ(host.getSamplePosition(), 5 * 441);
}

TEST_F(HeadlessHostTest, PositionIsExactAfterManyBlocks)
{
    // Summing 0.02 per block drifts away from whole quarter notes; the position must land on them exactly.
    host.setTempo(120.0);
    host.setPlaying(true);
    host.runBlocks(50, 441);
    // 50 × 441 = 22050 samples, half a second, one quarter note at 120 bpm; EXPECT_EQ compares
    // exactly, with no tolerance.
    EXPECT_EQ(host.getPosition(), 1.0);
    host.runBlocks(4950, 441);
    // 5000 × 441 = 2,205,000 samples, 50 seconds, 100 quarter notes.
    EXPECT_EQ(host.getPosition(), 100.0);
    EXPECT_EQ(host.getPlayHead().timeInSamples, 5000 * 441);
}

TEST_F(HeadlessHostTest, JumpBackPlaysOnFromTheNewPosition)
{
    host.setTempo(120.0);
    // 4 quarter notes at 120 bpm are 2 seconds, so the transport's sample time starts at 88200.
    host.setPosition(4.0);
    host.setPlaying(true);
    host.runBlocks(3, 441);
    host.setPosition(4.0); // a loop back to its start
    host.runBlocks(2, 441);

    const double ppq[] = {4.0, 4.02, 4.04, 4.0, 4.02};
    ASSERT_EQ(recorder.blocks.size(), 5u);
    for (size_t b = 0; b < 5; ++b)
        EXPECT_DOUBLE_EQ(recorder.blocks[b].ppq, ppq[b]) << "block " << b;
    // The transport's sample time follows the jump; the host's own sample count runs on.
    EXPECT_EQ(recorder.blocks[0].timeInSamples, 88200);
    // After the second setPosition the sample time returns to 88200 instead of going on to 88200 +
    // 3 × 441.
    EXPECT_EQ(recorder.blocks[3].timeInSamples, 88200);
    EXPECT_EQ(recorder.blocks[4].timeInSamples, 88200 + 441);
    EXPECT_EQ(host.getSamplePosition(), 5 * 441);
}

TEST_F(HeadlessHostTest, ZeroSampleBlockKeepsThePositionAndHoldsInputForTheNextBlock)
{
    host.setPlaying(true);
    host.runBlock(441);
    host.addInput(441, juce::MidiMessage::noteOn(1, 48, (juce::uint8)100));
    // An empty block holds no sample, so the event at 441 cannot land in it; it waits for the next
    // block, which starts at 441, and arrives at offset 0.
    host.runBlock(0);
    host.runBlock(441);

    ASSERT_EQ(recorder.blocks.size(), 3u);
    EXPECT_EQ(recorder.blocks[1].numSamples, 0);
    EXPECT_TRUE(recorder.blocks[1].input.empty());
    EXPECT_DOUBLE_EQ(recorder.blocks[1].ppq, 0.02);
    EXPECT_DOUBLE_EQ(recorder.blocks[2].ppq, 0.02);
    ASSERT_EQ(recorder.blocks[2].input.size(), 1u);
    EXPECT_EQ(recorder.blocks[2].input[0].first, 0);
    // The empty block still counts: three blocks for 882 samples.
    EXPECT_EQ(host.getBlockCount(), 3);
}

TEST_F(HeadlessHostTest, WritingTheMidiFileOverAFolderFailsAndKeepsTheFolder)
{
    const auto folder = home.getFolder().getChildFile("out.mid");
    ASSERT_TRUE(folder.createDirectory());
    host.runBlock(441);

    // out.mid is a folder here, so the write must report failure after one block has run, and the
    // folder must survive it.
    EXPECT_FALSE(host.writeMidiFile(folder));
    EXPECT_TRUE(folder.isDirectory());
}
