/*
 * Unit tests for QvModSigGenProc, which runs two modulation generators and four matrix slots. Each
 * generator is an LFO, a step sequencer or a grid sequencer. Each slot maps a generator through
 * minimum, range and depth into one channel of a modulation block and reports a target id. ModRig
 * feeds the processor parameter changes directly, gives it a host play head whose position it
 * advances after each playing block, and reads the channels and ids back. Expected signals come
 * from a standalone QvLfoUnit and JUCE's first-order IIR low-pass, so smoothing, block splitting
 * and transport handling are checked sample by sample.
 */
#include "TestHome.h"
#include "ModAllocationCounter.h"
#include "core/QvTarvex_ParamProfile.h"
#include "engine/QvModSigGenProc.h"
#include "host/QvHostPlayHead.h"
#include <vector>

namespace
{
/** A modulation processor with every parameter at its default, a host transport and a modulation block,
    driven block by block as the engine drives it. */
struct ModRig
{
    // Every parameter first gets its profile default through parameterChanged, so each test starts
    // from the default state. prepare = false leaves prepareToPlay uncalled for the test of
    // unprepared blocks. The tempo is set last.
    ModRig(bool prepare = true)
    {
        proc.setPlayHead(&playHead);
        QvTarvex_ParamProfile profile;
        for (int i = 0; i < QvTarvex_ParamProfile::numParams; ++i)
            proc.parameterChanged(profile.getParamID(i), profile.getDefVal(i));
        if (prepare)
            proc.prepareToPlay(44100.0, 512);
        proc.setBpm(120.0f);
    }

    // Values are plain parameter values, not normalised: menus take their index, and sizes and
    // speeds take their number.
    void set(const juce::String& id, float value) { proc.parameterChanged(id, value); }

    /** Slot k (0..3) aimed at sequencer target 1 "Pitch" at full depth. */
    void routeToPitch(int k, int source = 0, float depthValue = 1.0f)
    {
        // Depth 1 passes the generator as it is, depth 0 turns it over, and 0.5 leaves the slot
        // inactive, as the tests below show.
        const juce::String slot = "modmatrix" + juce::String(k + 1);
        set(slot + "_source", (float)source);
        set(slot + "_target", 1.0f);
        set(slot + "_target_seq", 1.0f);
        set(slot + "_depth", depthValue);
    }

    // The play head moves only while playing, by n samples at its tempo and 44100 Hz. Tests that
    // set ppqPosition themselves overwrite this.
    void run(int n = 512)
    {
        proc.processBlock(modBlock, ids, n);
        if (playHead.playing)
            playHead.ppqPosition += n * playHead.bpm / 60.0 / 44100.0;
    }

    // Copies the first n samples of slot k's channel, so a block's output can be kept after later
    // blocks overwrite modBlock.
    std::vector<float> channel(int k, int n = 512) const
    {
        const float* p = modBlock.getReadPointer(k);
        return std::vector<float>(p, p + n);
    }

    QvModSigGenProc proc;
    QvHostPlayHead playHead;
    // 8192 samples hold every block size passed through run, up to 4096; longer blocks use their
    // own buffers.
    juce::AudioBuffer<float> modBlock{4, 8192};
    // Starts at -1 so a test can tell that processBlock wrote every id, including the 0 of an
    // inactive slot.
    int ids[4] = {-1, -1, -1, -1};
};

class ModSigGenProcTest : public TempHomeTest
{
};
} // namespace

TEST_F(ModSigGenProcTest, DefaultsLeaveEverySlotInactive)
{
    ModRig rig;
    rig.modBlock.clear();
    // A nonzero sample planted in channel 2 must be overwritten too: an inactive slot's channel is
    // zeroed, not left as it was.
    rig.modBlock.setSample(2, 10, 0.7f);
    rig.playHead.playing = true;
    rig.run();
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(rig.ids[k], 0) << k;
        for (float v : rig.channel(k))
            ASSERT_EQ(v, 0.0f) << k;
    }
}

// Only slot 3 is set up. Kind 1 passes the sequencer menu value (1..4), and kind 2 maps menu
// values 1 and 2 to 7 and 8. Kind 3 maps controller menu value v to 99 + v. Any menu at 0, or kind
// 0, gives 0. With the engine switch above 0, engine entry e gives 9 + e (1 → 10, 13 → 22); entry
// 20 gives 0, and entry 0 falls back to the ordinary menus. Depth 0.5 makes any slot inactive.
TEST_F(ModSigGenProcTest, SlotTargetIdsFollowTheMatrixMenus)
{
    struct Case
    {
        const char* name;
        float kind, seq, midi, cc, engineOn, engine, depth;
        int expectedId;
    };
    const Case cases[] = {
        {"pitch", 1, 1, 0, 0, 0, 0, 1.0f, 1},
        {"gate at negative depth", 1, 3, 0, 0, 0, 0, 0.0f, 3},
        {"blank sequencer entry", 1, 4, 0, 0, 0, 0, 1.0f, 4},
        {"sequencer menu at 0", 1, 0, 0, 0, 0, 0, 1.0f, 0},
        {"mod wheel", 2, 0, 1, 0, 0, 0, 1.0f, 7},
        {"pitch bend", 2, 0, 2, 0, 0, 0, 1.0f, 8},
        {"MIDI menu at 0", 2, 0, 0, 0, 0, 0, 1.0f, 0},
        {"controller 0", 3, 0, 0, 1, 0, 0, 1.0f, 100},
        {"controller 126", 3, 0, 0, 127, 0, 0, 1.0f, 226},
        {"controller menu at 0", 3, 0, 0, 0, 0, 0, 1.0f, 0},
        {"depth exactly 0", 1, 1, 0, 0, 0, 0, 0.5f, 0},
        {"no kind", 0, 1, 1, 1, 0, 0, 1.0f, 0},
        {"engine: Acid start", 0, 0, 0, 0, 1, 1, 1.0f, 10},
        {"engine: swing", 1, 1, 0, 0, 1, 13, 1.0f, 22},
        {"engine: blank entry is active with id 0", 1, 1, 0, 0, 1, 20, 1.0f, 0},
        {"engine menu at 0 leaves the ordinary menus", 2, 0, 2, 0, 1, 0, 1.0f, 8},
        {"engine at depth 0", 0, 0, 0, 0, 1, 5, 0.5f, 0},
        {"engine switch off ignores the engine entry", 1, 2, 0, 0, 0, 5, 1.0f, 2},
        {"out of range values are clamped", 9, 0, 0, 500, 0, 0, 3.0f, 226},
        {"fractions truncate", 3.9f, 0, 0, 20.7f, 0.0f, 3, 1.0f, 119},
        {"any engine switch value above 0 is on", 3.9f, 0, 0, 20.7f, 0.4f, 3, 1.0f, 12},
    };

    // Kind 9 clamps to 3 and controller 500 to 127, so 99 + 127 = 226. Kind 3.9 truncates to 3 and
    // controller 20.7 to 20, giving 119.
    for (const auto& c : cases)
    {
        ModRig rig;
        rig.set("modmatrix3_target", c.kind);
        rig.set("modmatrix3_target_seq", c.seq);
        rig.set("modmatrix3_target_midi", c.midi);
        rig.set("modmatrix3_target_cc", c.cc);
        rig.set("modmatrix3_seqemenubutton", c.engineOn);
        rig.set("modmatrix3_target_seqe", c.engine);
        rig.set("modmatrix3_depth", c.depth);
        rig.run();
        EXPECT_EQ(rig.ids[2], c.expectedId) << c.name;
        // The untouched slots must all stay at 0, so the sum of their ids is 0.
        EXPECT_EQ(rig.ids[0] + rig.ids[1] + rig.ids[3], 0) << c.name;
    }
}

// With minimum 0.25 and range 0.5, a generator at 1.0 gives 0.625 and one at 0.0 gives the
// minimum, 0.25. Depth scales by 2 × depth - 1: 0.75 halves 0.625 to 0.3125, and 0 turns 1.0 into
// -1.0.
TEST_F(ModSigGenProcTest, SlotsMapTheirGeneratorThroughMinimumRangeAndDepth)
{
    struct Case
    {
        float minimum, range, depthValue;
        int source;
        float expected;
    };
    // Generator 1 holds 1.0, generator 2 holds 0.0 (grid sequencers with every cell off).
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f, 0, 1.0f},   {0.0f, 1.0f, 0.0f, 0, -1.0f},     {0.25f, 0.5f, 1.0f, 0, 0.625f},
        {0.25f, 0.5f, 1.0f, 1, 0.25f}, {0.25f, 0.5f, 0.75f, 0, 0.3125f}, {0.0f, 0.0f, 1.0f, 0, 0.0f},
    };

    for (const auto& c : cases)
    {
        ModRig rig;
        rig.set("mod_typemenu1", 2.0f);
        rig.set("mod_typemenu2", 2.0f);
        rig.set("mod_gridseq1_offvalue", 1.0f);
        rig.set("mod_gridseq2_offvalue", 0.0f);
        // Slot index 1 is modmatrix2, the slot whose minimum and range are set next.
        rig.routeToPitch(1, c.source, c.depthValue);
        rig.set("modmatrix2_min", c.minimum);
        rig.set("modmatrix2_range", c.range);
        rig.playHead.playing = true;
        rig.run();
        // Every sample of the block must match, since the generator holds a constant.
        EXPECT_EQ(rig.ids[1], 1);
        for (float v : rig.channel(1))
            ASSERT_FLOAT_EQ(v, c.expected)
                << c.minimum << " " << c.range << " " << c.depthValue << " " << c.source;
    }
}

// Slot 1 at depth 1 and slot 4 at depth 0 both read generator 1's LFO. A separate QvLfoUnit at the
// same rate and tempo, ticked 512 samples at a time, must match slot 1, and its negation must
// match slot 4, over four blocks.
TEST_F(ModSigGenProcTest, LfoSlotCarriesTheLfoOutputAndDepthTurnsItOver)
{
    ModRig rig;
    rig.routeToPitch(0, 0, 1.0f);
    rig.routeToPitch(3, 0, 0.0f);
    rig.set("mod_lfo1_rate", 1.0f);

    QvLfoUnit reference;
    reference.setRate(1.0f);
    reference.setBpm(120.0f);
    std::vector<float> expected(512);
    for (int block = 0; block < 4; ++block)
    {
        rig.run();
        reference.tickBlock(expected.data(), 512, 0.0, false);
        EXPECT_EQ(rig.ids[0], 1);
        EXPECT_EQ(rig.ids[3], 1);
        for (int i = 0; i < 512; ++i)
        {
            ASSERT_FLOAT_EQ(rig.modBlock.getSample(0, i), expected[(size_t)i]) << block << " " << i;
            ASSERT_FLOAT_EQ(rig.modBlock.getSample(3, i), -expected[(size_t)i]) << block << " " << i;
        }
    }
}

TEST_F(ModSigGenProcTest, SmoothingIsTheFirstOrderLowPassOfItsCutoff)
{
    // Setting 1 smooths hardest, at 0.9 Hz; 0.5 gives about 8.337 Hz.
    const std::pair<float, float> cutoffs[] = {{0.0f, 10.0f}, {0.5f, 8.337f}, {1.0f, 0.9f}};
    for (const auto& [x, hz] : cutoffs)
        EXPECT_NEAR(QvModSigGenProc::getSmoothingCutoffFor(x), hz, 1.0e-3f) << x;
    EXPECT_EQ(QvModSigGenProc::getSmoothingCutoffFor(0.0f), 10.0f); // exactly: smoothing off

    // Two processors play the same step sequence; one smooths it. The smoothed one must equal the raw
    // signal through the framework's first-order low-pass, whose memory carries across blocks and cutoff
    // changes; back at 0 the filter is bypassed.
    ModRig raw, smooth;
    for (auto* rig : {&raw, &smooth})
    {
        rig->set("mod_typemenu1", 1.0f);
        rig->set("mod_stepseq1_spd", 0.0f); // "1/128": a new step every 689 samples
        for (int s = 0; s < 16; ++s)
            rig->set("mod_stepseq1_step" + juce::String(s + 1), (s % 3) / 2.0f);
        rig->routeToPitch(0);
        rig->playHead.playing = true;
    }

    // One reference filter for the whole run: its state is never reset and new coefficients are
    // written in place. The expected signal therefore keeps its memory across blocks and cutoff
    // changes, as the processor's must.
    juce::dsp::IIR::Filter<float> reference;
    // Two blocks at one cutoff, then a change to the hardest smoothing, a softer one, and two
    // blocks with smoothing off.
    const float smoothing[] = {0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 0.2f, 0.0f, 0.0f};
    for (float x : smoothing)
    {
        smooth.set("mod_smooth1", x);
        raw.run();
        smooth.run();
        auto expected = raw.channel(0);
        // At 0 the raw block is the expectation as it stands, because the processor bypasses its
        // filter.
        if (x > 0.0f)
        {
            *reference.coefficients = juce::dsp::IIR::ArrayCoefficients<float>::makeFirstOrderLowPass(
                44100.0, QvModSigGenProc::getSmoothingCutoffFor(x));
            for (auto& v : expected)
                v = reference.processSample(v);
        }
        const auto actual = smooth.channel(0);
        for (size_t i = 0; i < actual.size(); ++i)
            ASSERT_NEAR(actual[i], expected[i], 1.0e-6f) << "smoothing " << x << " sample " << i;
    }
}

TEST_F(ModSigGenProcTest, BothGeneratorsPlayBitForBitWhatEachPlaysAlone)
{
    // Both generators run in one pass over the block. Each slot's channel must equal, exactly, its
    // generator played on its own: an LFO's tickBlock, or the processor's unsmoothed output for a
    // sequencer, then the framework's low-pass block by block where the generator is smoothed.
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, float>> settings;
        float smoothing[2];
    };
    const Case cases[] = {
        {"sine smoothed, offset ramp plain",
         {{"mod_lfo1_rate", 0.9f},
          {"mod_lfo2_wave", 2.0f},
          {"mod_lfo2_phase", 0.7f},
          {"mod_lfo2_rate", 0.8f}},
         {0.5f, 0.0f}},
        {"both smoothed, second synced",
         {{"mod_lfo1_wave", 1.0f},
          {"mod_lfo1_rate", 1.0f},
          {"mod_lfo2_wave", 4.0f},
          {"mod_lfo2_ratesync", 1.0f},
          {"mod_lfo2_rate", 0.9f},
          {"mod_lfo2_phase", 0.45f}},
         {0.5f, 1.0f}},
        {"random levels beside a smoothed table wave",
         {{"mod_lfo1_wave", 5.0f},
          {"mod_lfo1_rate", 0.95f},
          {"mod_lfo2_wave", 3.0f},
          {"mod_lfo2_rate", 0.7f}},
         {0.3f, 0.6f}},
        {"smoothed step sequencer beside a plain LFO",
         {{"mod_typemenu1", 1.0f},
          {"mod_stepseq1_spd", 0.0f},
          {"mod_stepseq1_step2", 1.0f},
          {"mod_stepseq1_step5", 0.4f},
          {"mod_lfo2_rate", 1.0f}},
         {0.8f, 0.0f}},
        {"switched-off generator through its smoothing",
         {{"mod_onoff1", 0.0f}, {"mod_lfo2_rate", 0.6f}},
         {1.0f, 0.2f}},
    };
    // Single-sample, long and uneven sizes; both rigs and the standalone LFOs advance by the same
    // sizes.
    const int blockSizes[] = {512, 300, 1000, 1, 4096, 77};

    for (const auto& c : cases)
    {
        ModRig plain, tested;
        // Standalone LFOs set up only from the settings for their own generator, with the rigs'
        // tempo and random seeds, so random waves match too.
        QvLfoUnit alone[2];
        for (auto* rig : {&plain, &tested})
        {
            for (const auto& [id, value] : c.settings)
                rig->set(id, value);
            rig->routeToPitch(0, 0);
            rig->routeToPitch(1, 1);
            rig->playHead.playing = true;
            // Seeds 17 and 18 for both processors' LFOs, the same as alone[0] and alone[1].
            for (int g = 0; g < 2; ++g)
                rig->proc.getLfo(g).setRandomSeed(17 + g);
        }
        for (int g = 0; g < 2; ++g)
        {
            const juce::String n(g + 1);
            for (const auto& [id, value] : c.settings)
            {
                const juce::String s(id);
                if (s == "mod_lfo" + n + "_wave")
                    alone[g].setLfoWaveForm(value);
                else if (s == "mod_lfo" + n + "_rate")
                    alone[g].setRate(value);
                else if (s == "mod_lfo" + n + "_ratesync")
                    alone[g].setRateSync(value);
                else if (s == "mod_lfo" + n + "_phase")
                    alone[g].setPhaseOffset(value);
            }
            alone[g].setBpm(120.0f);
            alone[g].setRandomSeed(17 + g);
            // Only tested smooths; plain gives the unsmoothed reference for sequencers and
            // switched-off generators.
            tested.set("mod_smooth" + n, c.smoothing[g]);
        }
        // Generator 1 is a step sequencer only in the case whose name contains "step"; generator 2
        // is an LFO in every case.
        const bool isLfo[2] = {juce::String(c.name).contains("step") == false, true};
        // A switched-off generator is not compared with its LFO; its expectation is plain's output
        // as it is.
        const bool isOn[2] = {plain.proc.isGeneratorOn(0), plain.proc.isGeneratorOn(1)};

        // One filter per generator, kept across all block sizes so its memory follows the
        // processor's.
        juce::dsp::IIR::Filter<float> filters[2];
        for (int g = 0; g < 2; ++g)
            *filters[g].coefficients = juce::dsp::IIR::ArrayCoefficients<float>::makeFirstOrderLowPass(
                44100.0, QvModSigGenProc::getSmoothingCutoffFor(c.smoothing[g]));

        for (int n : blockSizes)
        {
            // Read before run, which advances the position: the standalone LFO ticks from the
            // block's starting position.
            const double ppq = plain.playHead.ppqPosition;
            plain.run(n);
            tested.run(n);
            for (int g = 0; g < 2; ++g)
            {
                auto expected = plain.channel(g, n);
                if (isLfo[g] && isOn[g])
                {
                    std::vector<float> own((size_t)n);
                    // ASSERT_EQ on floats: the processor's LFO output must be bit-identical to the
                    // standalone one, not merely close.
                    alone[g].tickBlock(own.data(), n, ppq, true);
                    for (int i = 0; i < n; ++i)
                        ASSERT_EQ(expected[(size_t)i], own[(size_t)i])
                            << c.name << " generator " << g << " sample " << i;
                }
                // Smoothing 0 is a bypass, so the expectation stays unfiltered.
                if (c.smoothing[g] > 0.0f)
                {
                    float* channels[] = {expected.data()};
                    juce::dsp::AudioBlock<float> block(channels, 1, (size_t)n);
                    filters[g].process(juce::dsp::ProcessContextReplacing<float>(block));
                }
                const auto actual = tested.channel(g, n);
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ(actual[(size_t)i], expected[(size_t)i])
                        << c.name << " generator " << g << " sample " << i;
            }
        }
    }
}

// Without prepareToPlay the processor reports 44100 Hz. With the hardest smoothing on an LFO at
// full rate, it must still give finite output within 0..1, give or take 0.01, and after 20 blocks
// the last sample is above 0.
TEST_F(ModSigGenProcTest, BlocksBeforePrepareUse44100AndStayFinite)
{
    ModRig rig(false);
    EXPECT_EQ(rig.proc.getPreparedSampleRate(), 44100.0);
    rig.set("mod_smooth1", 1.0f);
    rig.routeToPitch(0);
    rig.set("mod_lfo1_wave", 4.0f);
    rig.set("mod_lfo1_rate", 1.0f);
    for (int block = 0; block < 20; ++block)
    {
        rig.run();
        for (float v : rig.channel(0))
            ASSERT_TRUE(std::isfinite(v) && v >= -0.01f && v <= 1.01f) << v;
    }
    EXPECT_GT(rig.modBlock.getSample(0, 511), 0.0f);

    rig.proc.prepareToPlay(0.0, 512); // a broken rate falls back to 44100 too
    EXPECT_EQ(rig.proc.getPreparedSampleRate(), 44100.0);
}

// A constant 1.0 is run through smoothing 0 or 1. After 200 blocks, about 2.3 s, even the smoothed
// signal has settled to 1 within 0.001.
TEST_F(ModSigGenProcTest, GeneratorSwitchedOffYieldsZeroThroughItsSmoothing)
{
    for (float smoothing : {0.0f, 1.0f})
    {
        ModRig rig;
        rig.set("mod_typemenu1", 2.0f);
        rig.set("mod_gridseq1_offvalue", 1.0f);
        rig.set("mod_smooth1", smoothing);
        rig.routeToPitch(0);
        rig.playHead.playing = true;
        for (int block = 0; block < 200; ++block)
            rig.run();
        EXPECT_NEAR(rig.modBlock.getSample(0, 511), 1.0f, 1.0e-3f);

        // Switching the generator off drops the unsmoothed channel to 0 at the first sample, while
        // the smoothed one only starts to fall. The 0.18 s is 1 / (2π × 0.9 Hz); a 512-sample
        // block lasts only 11.6 ms.
        rig.set("mod_onoff1", 0.0f);
        rig.run();
        if (smoothing == 0.0f)
            EXPECT_EQ(rig.modBlock.getSample(0, 0), 0.0f);
        else
        {
            EXPECT_LT(rig.modBlock.getSample(0, 0), 1.0f);
            EXPECT_GT(rig.modBlock.getSample(0, 511), 0.5f); // decays over about 0.18 s
            EXPECT_LT(rig.modBlock.getSample(0, 511), rig.modBlock.getSample(0, 0));
        }
    }
}

// Generator 1 is a step sequencer rising from 0 to 1 over 16 steps; generator 2 is an LFO. Once
// stopped, slot 1 repeats the last running block exactly while slot 2 keeps changing. The step and
// grid sequencers of both generators report not running, and the step sequencers' cycle counts are
// back at 0.
TEST_F(ModSigGenProcTest, StoppedTransportFreezesSequencersAndResetsThemButLfosRunOn)
{
    ModRig rig;
    rig.set("mod_typemenu1", 1.0f);
    rig.set("mod_stepseq1_spd", 0.0f);
    for (int s = 0; s < 16; ++s)
        rig.set("mod_stepseq1_step" + juce::String(s + 1), s / 15.0f);
    rig.set("mod_lfo2_rate", 1.0f);
    rig.routeToPitch(0, 0);
    rig.routeToPitch(1, 1);

    rig.playHead.playing = true;
    for (int block = 0; block < 30; ++block)
        rig.run();
    const auto lastRunning = rig.channel(0);
    EXPECT_GT(rig.proc.getStepSeq(0).getCycleCount(), 0);

    rig.playHead.playing = false;
    std::vector<float> lfoBefore = rig.channel(1);
    for (int block = 0; block < 3; ++block)
    {
        rig.run();
        EXPECT_EQ(rig.channel(0), lastRunning);
        EXPECT_NE(rig.channel(1), lfoBefore);
        lfoBefore = rig.channel(1);
    }
    for (int g = 0; g < 2; ++g)
    {
        EXPECT_FALSE(rig.proc.getStepSeq(g).isRunning());
        EXPECT_FALSE(rig.proc.getGridSeq(g).isRunning());
        EXPECT_EQ(rig.proc.getStepSeq(g).getCycleCount(), 0);
    }

    // No position at all counts as stopped too.
    rig.playHead.playing = true;
    rig.run();
    EXPECT_TRUE(rig.proc.getStepSeq(0).isRunning());
    // Playing with hasPosition false stops the sequencer, just as a stop does.
    rig.playHead.hasPosition = false;
    rig.run();
    EXPECT_FALSE(rig.proc.getStepSeq(0).isRunning());
}

// With setStartOnBeat, a playing block starts the sequencer only at the positions the cases list;
// the 9.5 block shows it keeps running afterwards. Each block is 64 samples long and its position
// is set by hand.
TEST_F(ModSigGenProcTest, StartOnBeatWaitsForABlockNearTheBeat)
{
    struct Case
    {
        const char* name;
        bool stopFirst;
        std::vector<double> positions; // of the playing blocks
        std::vector<bool> runs;
    };
    const Case cases[] = {
        {"after a stop 8.2 runs at once", true, {8.2}, {true}},
        {"after a stop 8.5 waits for a fraction below 0.1",
         true,
         {8.5, 8.6, 8.95, 9.05, 9.5},
         {false, false, false, true, true}},
        {"right after construction the first block uses 0.1", false, {8.2, 8.25, 9.0}, {false, false, true}},
        {"a negative position waits", true, {-1.0, 0.0}, {false, true}},
    };

    for (const auto& c : cases)
    {
        ModRig rig;
        rig.proc.setStartOnBeat();
        rig.set("mod_typemenu1", 1.0f);
        // One stopped block first, for the cases that start after a stop; otherwise the
        // processor's first block is already a playing one.
        if (c.stopFirst)
            rig.run();

        rig.playHead.playing = true;
        for (size_t b = 0; b < c.positions.size(); ++b)
        {
            // Overrides the position that run advanced after the previous block.
            rig.playHead.ppqPosition = c.positions[b];
            rig.run(64);
            EXPECT_EQ(rig.proc.getStepSeq(0).isRunning(), c.runs[b]) << c.name << ", block " << b;
        }
    }

    // Without the flag the first playing block runs wherever it starts.
    ModRig rig;
    rig.set("mod_typemenu1", 1.0f);
    rig.run();
    rig.playHead.playing = true;
    rig.playHead.ppqPosition = 8.5;
    rig.run();
    EXPECT_TRUE(rig.proc.getStepSeq(0).isRunning());
}

// Each parameter reaches its generator or slot in its own units. Smoothing 1 gives 0.9 Hz while
// generator 1 keeps 10 Hz, which means off. Rate 1 gives 20 Hz.
TEST_F(ModSigGenProcTest, ParametersReachTheirGenerators)
{
    ModRig rig;
    auto& p = rig.proc;
    rig.set("mod_onoff2", 0.0f);
    rig.set("mod_typemenu1", 1.6f);
    rig.set("mod_typemenu2", 7.0f);
    rig.set("mod_smooth2", 1.0f);
    rig.set("mod_lfo2_rate", 1.0f);
    rig.set("mod_lfo1_wave", 3.0f);
    rig.set("mod_lfo1_phase", 1.0f);
    rig.set("mod_stepseq2_step5", 0.7f);
    rig.set("mod_stepseq1_dir", 2.0f);
    rig.set("mod_stepseq2_spd", 13.0f);
    rig.set("mod_stepseq1_size", 3.0f);
    rig.set("mod_gridseq1_step16", 1.0f);
    rig.set("mod_gridseq2_dir", 5.0f);
    rig.set("mod_gridseq2_size", 0.0f);
    rig.set("mod_gridseq1_spd", 19.0f);
    rig.set("modmatrix4_source", 1.0f);
    rig.set("modmatrix4_min", 0.3f);
    rig.set("modmatrix4_range", 0.6f);

    EXPECT_TRUE(p.isGeneratorOn(0));
    EXPECT_FALSE(p.isGeneratorOn(1));
    // Type menus round and clamp: 1.6 gives 2, and 7 gives 2.
    EXPECT_EQ(p.getGeneratorType(0), 2);
    EXPECT_EQ(p.getGeneratorType(1), 2);
    EXPECT_EQ(p.getSmoothingCutoff(0), 10.0f);
    EXPECT_NEAR(p.getSmoothingCutoff(1), 0.9f, 1.0e-4f);
    EXPECT_NEAR(p.getLfo(1).getRateHz(), 20.0, 1.0e-3);
    EXPECT_NEAR(p.getLfo(0).getRateHz(), 0.490, 1.0e-3); // default 0.3
    EXPECT_EQ(p.getLfo(0).getWave(), 3);
    // A phase of 1.0 is stored as 0.99.
    EXPECT_FLOAT_EQ(p.getLfo(0).getPhaseOffset(), 0.99f);
    // Step and cell parameters count from 1 while the getters count from 0: step5 → 4, step16 →
    // 15.
    EXPECT_FLOAT_EQ(p.getStepSeq(1).getSeqStepValue(4), 0.7f);
    EXPECT_EQ(p.getStepSeq(0).getDirection(), 2);
    EXPECT_EQ(p.getStepSeq(1).getSpeed(), 13);
    // A size value v gives v + 2 steps: 3 → 5 here, 0 → 2 below.
    EXPECT_EQ(p.getStepSeq(0).getSize(), 5);
    EXPECT_TRUE(p.getGridSeq(0).isCellOn(15));
    EXPECT_FALSE(p.getGridSeq(1).isCellOn(15));
    EXPECT_EQ(p.getGridSeq(1).getDirection(), 5);
    EXPECT_EQ(p.getGridSeq(1).getSize(), 2);
    EXPECT_EQ(p.getGridSeq(0).getSpeed(), 19);
    EXPECT_EQ(p.getSlot(3).source.load(), 1);
    EXPECT_FLOAT_EQ(p.getSlot(3).minimum.load(), 0.3f);
    EXPECT_FLOAT_EQ(p.getSlot(3).range.load(), 0.6f);

    // Other IDs change nothing.
    for (const char* id : {"mod_lfo3_rate", "modmatrix5_depth", "mod_stepseq1_step17", "acid_dir", "mod", ""})
        rig.set(id, 1.0f);
    // Unknown ids are ignored. The rate stays at its default, and slot 4, which was never given a
    // target, stays at id 0.
    EXPECT_NEAR(p.getLfo(0).getRateHz(), 0.490, 1.0e-3);
    EXPECT_EQ(p.getSlot(3).getTargetId(), 0);
}

// Checks the counter itself: a vector of 100 ints and a HeapBlock of 1000 chars made during its
// lifetime must count at least 2. Without this, the zero counts elsewhere would prove nothing.
TEST_F(ModSigGenProcTest, AllocationCounterSeesHeapAllocations)
{
    ModAllocationCounter counter;
    std::vector<int> v(100);
    juce::HeapBlock<char> block(1000);
    // Used where the optimiser cannot see, so a Release build keeps both allocations.
    asm volatile("" : : "g"(v.data()), "g"(block.get()) : "memory");
    EXPECT_GE(counter.getCount(), 2);
}

// All four slots are active: pitch, mod wheel, controller menu 20 (id 119) and engine entry 13 (id
// 22), reading both generators. Each iteration changes types, wave and smoothing. Every seventh
// block is one sample long and every tenth is stopped. The counter covers both the normal block
// and a 10000-sample one, longer than modBlock. The ids checked at the end show that the slots
// stayed active.
TEST_F(ModSigGenProcTest, ProcessBlockAllocatesNothingWithAllFourSlotsActive)
{
    ModRig rig;
    rig.routeToPitch(0, 0);
    rig.set("modmatrix2_target", 2.0f);
    rig.set("modmatrix2_target_midi", 1.0f);
    rig.set("modmatrix2_depth", 1.0f);
    rig.set("modmatrix3_target", 3.0f);
    rig.set("modmatrix3_target_cc", 20.0f);
    rig.set("modmatrix3_depth", 0.2f);
    rig.set("modmatrix3_source", 1.0f);
    rig.set("modmatrix4_seqemenubutton", 1.0f);
    rig.set("modmatrix4_target_seqe", 13.0f);
    rig.set("modmatrix4_depth", 0.9f);
    rig.playHead.playing = true;

    juce::AudioBuffer<float> longBlock(4, 10000);
    for (int type = 0; type < 3; ++type)
        for (int block = 0; block < 40; ++block)
        {
            // Parameter changes between blocks: generator types, the random wave, smoothing redesigns.
            rig.set("mod_typemenu1", (float)type);
            rig.set("mod_typemenu2", (float)((type + 1) % 3));
            rig.set("mod_lfo1_wave", (float)(block % 6));
            rig.set("mod_smooth1", (block % 5) / 4.0f);
            rig.set("mod_smooth2", (block % 3) / 2.0f);
            rig.playHead.playing = block % 10 != 9;

            ModAllocationCounter counter;
            rig.run(block % 7 == 0 ? 1 : 512);
            rig.proc.processBlock(longBlock, rig.ids, 10000); // longer than the generator buffer
            ASSERT_EQ(counter.getCount(), 0) << "type " << type << " block " << block;
        }
    EXPECT_EQ(rig.ids[0], 1);
    EXPECT_EQ(rig.ids[1], 7);
    EXPECT_EQ(rig.ids[2], 119);
    EXPECT_EQ(rig.ids[3], 22);
}

// One 20000-sample call must match a standalone LFO ticked over the same 20000 samples in one go.
// The processor's output past its generator buffer must therefore continue the waveform sample for
// sample.
TEST_F(ModSigGenProcTest, BlocksLongerThanTheGeneratorBufferAreFilledInFull)
{
    ModRig rig;
    rig.routeToPitch(0);
    rig.set("mod_lfo1_rate", 1.0f);
    rig.set("mod_lfo1_wave", 2.0f);
    juce::AudioBuffer<float> longBlock(4, 20000);
    rig.proc.processBlock(longBlock, rig.ids, 20000);

    QvLfoUnit reference;
    reference.setRate(1.0f);
    reference.setLfoWaveForm(2.0f);
    std::vector<float> expected(20000);
    reference.tickBlock(expected.data(), 20000, 0.0, false);
    for (int i = 0; i < 20000; ++i)
        ASSERT_FLOAT_EQ(longBlock.getSample(0, i), expected[(size_t)i]) << i;
}

TEST_F(ModSigGenProcTest, LiveValuesArePublishedOnTheMessageThreadOnly)
{
    ModRig rig;
    rig.set("mod_lfo2_rate", 1.0f);
    rig.set("mod_typemenu1", 1.0f);
    rig.set("mod_stepseq1_spd", 0.0f);
    rig.playHead.playing = true;

    // Values for the second LFO's phase and output, generator 1's step position and generator 2's
    // grid position.
    auto lfoPhase = rig.proc.getLfoPhaseInfoValue(1);
    auto lfoOut = rig.proc.getLfoOutValInfoValue(5); // any i other than 0 is the second generator
    auto stepPos = rig.proc.getStepSeqPosSource(0);
    auto gridPos = rig.proc.getGridSeqPosSource(1);
    for (int block = 0; block < 5; ++block)
        rig.run();

    // The render thread leaves the Values alone.
    EXPECT_EQ((double)lfoPhase.getValue(), 0.0);
    EXPECT_TRUE(lfoOut.getValue().isVoid());
    EXPECT_EQ((int)stepPos.getValue(), 0);

    // No slot reads the second LFO: it only moves on, and its output is worked out as it is published, to
    // what the LFO running sample by sample holds.
    QvLfoUnit reference;
    // A reference LFO ticked through the same 5 × 512 samples gives the phase and output that the
    // published values must match.
    reference.setRate(1.0f);
    std::vector<float> scratch(512);
    for (int block = 0; block < 5; ++block)
        reference.tickBlock(scratch.data(), 512, 0.0, false);

    rig.proc.publishLiveValues();
    EXPECT_NEAR((double)lfoPhase.getValue(), rig.proc.getLfo(1).getPhase(), 1.0e-6);
    EXPECT_NEAR((double)lfoPhase.getValue(), reference.getPhase(), 1.0e-6);
    EXPECT_NEAR((double)lfoOut.getValue(), reference.getOutput(), 1.0e-4);
    EXPECT_EQ((int)stepPos.getValue(), rig.proc.getStepSeq(0).getPreviousStep());
    // 2560 samples at 689 per step have moved the step sequencer past step 0. Generator 2 is an
    // LFO, so its grid position stays 0.
    EXPECT_GT((int)stepPos.getValue(), 0);
    EXPECT_EQ((int)gridPos.getValue(), 0);
    // Fetching the Value again gives one sharing the same source, so a Value held elsewhere
    // follows later publications.
    EXPECT_TRUE(rig.proc.getLfoPhaseInfoValue(1).refersToSameSourceAs(lfoPhase));

    // Nothing publishes by itself (the owner's poll does): an idle message loop is not woken for it.
    const auto publishedStep = (int)stepPos.getValue();
    for (int block = 0; block < 5; ++block)
        rig.run();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
    // 100 ms of message loop without an explicit publish leave the step position where it was;
    // only publishLiveValues moves it.
    EXPECT_EQ((int)stepPos.getValue(), publishedStep);
    rig.proc.publishLiveValues();
    EXPECT_EQ((int)stepPos.getValue(), rig.proc.getStepSeq(0).getPreviousStep());
    EXPECT_NEAR((double)lfoPhase.getValue(), rig.proc.getLfo(1).getPhase(), 1.0e-6);
}
