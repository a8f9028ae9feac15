/*
 * Each engine (0..4) is played under each of the five modulation set-ups, so 25 runs in total. For
 * each run, setUp fills the processor's parameters, then play seeds every random source and drives
 * a headless host through a fixed transport script. Every MIDI event the host reports goes into a
 * Run, which keeps a running hash and an event count. The test turns each run into one line
 * holding its name, count and hash, then either writes all lines to the fixture file or compares
 * them in order with the lines already there.
 */
#include "TestHome.h"
#include "core/PluginProcessor.h"
#include "host/QvHeadlessHost.h"

// Pins the whole MIDI output of scripted runs (tempo changes, jumps, loops, stops, odd block lengths) for
// every engine under each modulation set-up to recorded hashes, so that work on the engine's speed cannot
// change a single byte unnoticed. QVT_WRITE_OUTPUT_HASHES=1 records the hashes anew (after a deliberate
// change of the output only).

namespace
{
const juce::File hashFile{juce::String(QVT_FIXTURES_DIR) + "/transport_run_hashes.tsv"};
const char* const setups[] = {"off", "new", "lfo", "step", "grid"};

struct Run
{
    // The start value and the multiplier in add are the 64-bit FNV-1a constants: each byte is
    // XORed into the hash, then the hash is multiplied.
    juce::uint64 hash = 14695981039346656037ull;
    int events = 0;

    void add(const QvHeadlessHost::OutputEvent& e)
    {
        // The block index, offset, absolute sample and bytes all enter the text, so moving an
        // event by one sample changes the hash. The newline keeps neighbouring events from running
        // together.
        const auto text = juce::String(e.block) + " " + juce::String(e.offset) + " " +
                          juce::String(e.sample) + " " + e.bytesAsHex() + "\n";
        for (auto* p = text.toRawUTF8(); *p != 0; ++p)
            hash = (hash ^ (juce::uint8)*p) * 1099511628211ull;
        ++events;
    }
};

void set(QvtarvexAudioProcessor& processor, const juce::String& id, float value)
{
    // ASSERT_NE only returns from set itself, so a missing id fails the test but the run goes on.
    auto* p = processor.getValueTreeState()->getParameter(id);
    ASSERT_NE(p, nullptr) << id;
    // The plain value is converted to the parameter's 0..1 range, so "seqtype" 3 selects engine 3
    // rather than a normalized 3.
    p->setValueNotifyingHost(p->convertTo0to1(value));
}

void setUp(QvtarvexAudioProcessor& processor, int engine, const juce::String& setup)
{
    // Steps of every engine filled from a fixed seed, so every engine plays notes.
    juce::Random random(77);
    for (int i = 0; i < QvParamBase::numParams; ++i)
    {
        const auto& id = processor.getParamID(i);
        // Restart, resync and any id starting with "mod" are left out, so only the engines' own
        // step parameters take random values. These draws follow the parameter order.
        const bool isStep =
            id.contains("step") && !id.endsWith("restart") && !id.endsWith("resync") && !id.startsWith("mod");
        if (isStep)
            processor.getValueTreeState()->getParameter(id)->setValueNotifyingHost(random.nextFloat());
    }
    set(processor, "seqtype", (float)engine);

    // "off" switches both modulation generators off, and "new" keeps a new processor's defaults.
    // Only the other three set-ups reach the matrix below.
    if (setup == "off")
    {
        set(processor, "mod_onoff1", 0);
        set(processor, "mod_onoff2", 0);
        return;
    }
    if (setup == "new")
        return;

    // This table is indexed by engine, so it needs one entry for each of the five engines the test
    // loops over.
    const int engineTargets[] = {3, 5, 8, 12, 13};
    const std::pair<const char*, float> slots[] = {
        {"modmatrix1_source", 0},   {"modmatrix1_target", 1},         {"modmatrix1_target_seq", 1},
        {"modmatrix2_source", 1},   {"modmatrix2_target", 2},         {"modmatrix2_target_midi", 2},
        {"modmatrix3_source", 0},   {"modmatrix3_target", 3},         {"modmatrix3_target_cc", 75},
        {"modmatrix4_source", 1},   {"modmatrix4_seqemenubutton", 1}, {"modmatrix1_depth", 0.9f},
        {"modmatrix2_depth", 0.2f}, {"modmatrix3_depth", 0.8f},       {"modmatrix4_depth", 0.35f},
        {"modmatrix3_min", 0.1f},   {"modmatrix3_range", 0.7f},
    };
    for (const auto& [id, value] : slots)
        set(processor, id, value);
    set(processor, "modmatrix4_target_seqe", (float)engineTargets[engine]);

    // "lfo" gives type 0, "step" gives 1, and any other string gives 2.
    const int type = setup == "lfo" ? 0 : setup == "step" ? 1 : 2;
    for (int g = 1; g <= 2; ++g)
    {
        const juce::String n(g);
        set(processor, "mod_typemenu" + n, (float)type);
        set(processor, "mod_smooth" + n, g == 1 ? 0.5f : 0.0f);
        set(processor, "mod_lfo" + n + "_wave", g == 1 ? 1.0f : 3.0f);
        set(processor, "mod_lfo" + n + "_rate", 0.45f + 0.15f * (float)g);
        set(processor, "mod_lfo" + n + "_ratesync", g == 2 ? 1.0f : 0.0f);
        set(processor, "mod_stepseq" + n + "_spd", g == 1 ? 7.0f : 10.0f);
        set(processor, "mod_gridseq" + n + "_spd", g == 1 ? 5.0f : 7.0f);
        // The step value is (s*7*g)%16/15. For g=1 and s=3 that is 21%16=5, so 5/15. A grid step
        // is 0 when s*g is a multiple of 3.
        for (int s = 1; s <= 16; ++s)
        {
            set(processor, "mod_stepseq" + n + "_step" + juce::String(s), (float)((s * 7 * g) % 16) / 15.0f);
            set(processor, "mod_gridseq" + n + "_step" + juce::String(s), (s * g) % 3 == 0 ? 0.0f : 1.0f);
        }
    }
}

/** About 75 seconds of playing with every kind of transport move a host makes. */
Run play(int engine, const juce::String& setup)
{
    QvtarvexAudioProcessor processor;
    setUp(processor, engine, setup);
    // Every random draw pinned (Hexa's walk, random directions, the random LFO).
    auto& mainEngine = processor.getEngine();
    for (int type = 0; type < 5; ++type)
        mainEngine.getUnit(type).setRandomSeed(11 + type);
    for (int g = 0; g < 2; ++g)
    {
        mainEngine.getModSigGenProc().getLfo(g).setRandomSeed(21 + g);
        mainEngine.getModSigGenProc().getStepSeq(g).setRandomSeed(31 + g);
        mainEngine.getModSigGenProc().getGridSeq(g).setRandomSeed(41 + g);
    }
    QvHeadlessHost host(processor, 44100.0, 512);
    Run run;
    const auto blocks = [&](int count, int size)
    {
        for (int i = 0; i < count; ++i)
        {
            host.runBlock(size);
            // The input queues are drained after every block, as the host would do between
            // callbacks.
            processor.drainInputQueues();
            for (const auto& e : host.getLastBlockOutput())
                run.add(e);
        }
        // The output is cleared once per batch, after each block's events have been read.
        host.clearOutput();
    };

    host.setTempo(120.0);
    host.setPlaying(true);
    blocks(900, 512);
    host.setTempo(133.7); // tempo changes mid-run
    blocks(600, 512);
    host.setTempo(87.0);
    blocks(400, 300);
    for (int loop = 0; loop < 6; ++loop) // a one-bar loop
    {
        host.setPosition(64.0);
        host.setTempo(140.0);
        // At 140 bpm a beat is 18900 samples, and 189 blocks of 400 samples make 75600, which is
        // exactly four beats before the position is set back to 64.
        blocks(189, 400);
    }
    host.setPosition(200.25); // a jump forward, off the beat
    blocks(500, 512);
    host.setPlaying(false); // stop, then start again where it stopped
    blocks(40, 512);
    host.setPlaying(true);
    blocks(700, 256);
    host.setPlaying(false);
    host.setPosition(0.0); // stop, back to the start, play again
    blocks(20, 512);
    host.setPlaying(true);
    host.setTempo(120.0);
    blocks(300, 1024);
    blocks(1000, 37); // short, odd blocks
    host.setPlaying(false);
    blocks(8, 512);
    return run;
}
} // namespace

class TransportRunOutputTest : public TempHomeTest
{
};

TEST_F(TransportRunOutputTest, scriptedRunsPlayTheRecordedOutputForEveryEngineAndModulation)
{
    juce::StringArray lines;
    for (int engine = 0; engine < 5; ++engine)
        for (const char* setup : setups)
        {
            const auto run = play(engine, setup);
            // This check stops a run that has gone silent from passing on a recorded hash.
            EXPECT_GT(run.events, 100) << engine << " " << setup;
            lines.add("e" + juce::String(engine) + "-" + setup + "\t" + juce::String(run.events) + "\t" +
                      juce::String::toHexString((juce::int64)run.hash));
        }

    if (juce::SystemStats::getEnvironmentVariable("QVT_WRITE_OUTPUT_HASHES", {}) == "1")
    {
        // In recording mode the file is rewritten and nothing is compared.
        ASSERT_TRUE(hashFile.replaceWithText(lines.joinIntoString("\n") + "\n"));
        return;
    }

    juce::StringArray recorded;
    // Trimming drops the final newline, so addLines adds no empty line at the end. The lines are
    // then compared by position, so their order matters.
    recorded.addLines(hashFile.loadFileAsString().trim());
    ASSERT_EQ(recorded.size(), lines.size()) << "no recorded hashes in " << hashFile.getFullPathName();
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], recorded[i]) << "run output changed (name, events, hash)";
}
