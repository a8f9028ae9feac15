/*
 * Checks step recording. Each MIDI note in the accepted range goes through handleStepRecNoteIn,
 * which writes it as a pitch, plus an octave where the engine has one, into the step at the record
 * position. It then advances that position. A test sets the position by switching a steprec_stepN
 * parameter on (N is position plus one) and reads it back through getStepRecPos or those
 * parameters. The processor subclass logs every value one watched parameter receives, then passes
 * it on to the engine.
 */
#include "support/ProcessorFixture.h"
#include "core/PluginProcessor.h"

namespace
{
/** Counts the values the engine receives for one parameter. */
class StepRecordingProcessor : public QvtarvexAudioProcessor
{
public:
    // Records before forwarding, so the log holds every value in the order the engine sees it,
    // including the snap back to zero.
    void parameterChanged(const juce::String& id, float value) override
    {
        if (id == watched)
            received.push_back(value);
        QvtarvexAudioProcessor::parameterChanged(id, value);
    }

    juce::String watched;
    std::vector<float> received;
};

class StepRecordTest : public ProcessorFixture<StepRecordingProcessor>
{
protected:
    float step(const juce::String& family, int n) { return valueOf(family + juce::String(n)); }
};
} // namespace

TEST_F(StepRecordTest, NotesFillAcidFromStep1AndWrapAfterTheSize)
{
    set("acid_start", 8); // the position ignores the window's start
    set("acid_size", 3);
    for (int note : {60, 62, 64, 65})
        processor.handleStepRecNoteIn(note);
    EXPECT_EQ(processor.getStepRecPos(), 0);
    EXPECT_EQ(valueOf("steprec_step1"), 1.0f);

    // The fifth note lands on step 1 again: 67 becomes pitch 7 in octave 3, so steps 1 to 4 hold
    // 7, 2, 4, 5 and the steps never reached stay at 0.
    processor.handleStepRecNoteIn(67);
    const float pitches[] = {7, 2, 4, 5};
    for (int n = 1; n <= 4; ++n)
    {
        EXPECT_EQ(step("acid_pitch_step", n), pitches[n - 1]) << n;
        EXPECT_EQ(step("acid_oct_step", n), 3.0f) << n;
    }
    for (int n = 5; n <= 16; ++n)
        EXPECT_EQ(step("acid_pitch_step", n), 0.0f) << n;
    EXPECT_EQ(processor.getStepRecPos(), 1);
    EXPECT_EQ(valueOf("steprec_step2"), 1.0f);
}

TEST_F(StepRecordTest, NotesMapToPitchAndOctaveForEveryEngine)
{
    struct Case
    {
        int seqType, note;
        juce::String pitchFamily, octFamily;
        float pitch, octave;
    };
    // In the Acid rows a note splits into octave and pitch by twelves counted from 24, so 47 gives
    // octave 1 and pitch 11, but the top note 84 stays in octave 4 as pitch 12. Dark has no octave
    // lane and stores the note minus 24, so 61 gives 37.
    const Case cases[] = {
        {0, 84, "acid_pitch_step", "acid_oct_step", 12, 4},
        {0, 72, "acid_pitch_step", "acid_oct_step", 0, 4},
        {0, 24, "acid_pitch_step", "acid_oct_step", 0, 0},
        {0, 47, "acid_pitch_step", "acid_oct_step", 11, 1},
        {2, 83, "m5816_pitch_step", "m5816_oct_step", 11, 4},
        {3, 50, "step16_pitch_step", "step16_oct_step", 2, 2},
        {1, 24, "dark_pitch_step", "", 0, 0},
        {1, 84, "dark_pitch_step", "", 60, 0},
        {1, 61, "dark_pitch_step", "", 37, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.seqType) + " " + juce::String(c.note));
        set("seqtype", (float)c.seqType);
        set("steprec_step3", 1.0f); // position 2
        processor.handleStepRecNoteIn(c.note);
        EXPECT_EQ(step(c.pitchFamily, 3), c.pitch);
        if (c.octFamily.isNotEmpty())
        {
            EXPECT_EQ(step(c.octFamily, 3), c.octave);
        }
        // Writing at position 2 leaves the position at 3 for every engine in the table.
        EXPECT_EQ(processor.getStepRecPos(), 3);
        set("steprec_step3", 0.0f);
    }
}

TEST_F(StepRecordTest, NotesOutsideTheRangeChangeNothing)
{
    set("steprec_step5", 1.0f);
    // Taken after the position is set, so any parameter the two rejected notes touched would show
    // in the comparison.
    const auto state = processor.getValueTreeState()->copyState().toXmlString();
    processor.handleStepRecNoteIn(23);
    processor.handleStepRecNoteIn(85);
    EXPECT_EQ(processor.getStepRecPos(), 4);
    EXPECT_EQ(processor.getValueTreeState()->copyState().toXmlString(), state);
}

TEST_F(StepRecordTest, DarkAndHexaRunOverAllSixteenPositionsAndHexaWritesNothing)
{
    set("acid_size", 3); // no effect on Dark or Hexa
    set("seqtype", 1);
    for (int n = 1; n <= 16; ++n)
        processor.handleStepRecNoteIn(24 + n);
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(step("dark_pitch_step", n), (float)n) << n;
    EXPECT_EQ(processor.getStepRecPos(), 0);

    set("seqtype", 4);
    std::vector<float> knobs;
    for (int k = 0; k < 7; ++k)
        knobs.push_back(valueOf("hexa_pitch_step" + juce::String(k)));
    std::vector<int> positions;
    // Seventeen notes from position 0 yield positions 1 to 15, then 0, then 1, while the seven
    // Hexa pitch knobs keep the values read before.
    for (int i = 0; i < 17; ++i)
    {
        processor.handleStepRecNoteIn(60);
        positions.push_back(processor.getStepRecPos());
    }
    std::vector<int> expected;
    for (int i = 1; i <= 17; ++i)
        expected.push_back(i % 16);
    EXPECT_EQ(positions, expected);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(valueOf("hexa_pitch_step" + juce::String(k)), knobs[(size_t)k]) << k;
}

TEST_F(StepRecordTest, APositionBeyondTheSizeIsWrittenOnceThenWrapsToStep1)
{
    set("acid_size", 3);
    set("steprec_step10", 1.0f);
    processor.handleStepRecNoteIn(62);
    EXPECT_EQ(step("acid_pitch_step", 10), 2.0f);
    EXPECT_EQ(processor.getStepRecPos(), 0);
}

TEST_F(StepRecordTest, ARestartButtonCanBePressedAgainAfterItSnapsBack)
{
    processor.watched = "m5816_restart";
    for (int press = 0; press < 2; ++press)
    {
        set("m5816_restart", 1.0f);
        // The restart parameter is back at 0 as soon as set returns, so the second press is again
        // a change from 0 to 1.
        EXPECT_EQ(valueOf("m5816_restart"), 0.0f) << press;
    }
    EXPECT_EQ(processor.received, std::vector<float>({1.0f, 0.0f, 1.0f, 0.0f}));
}
