#include <condition_variable>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "TestHome.h"
#include "core/PluginProcessor.h"
#include "host/QvHeadlessHost.h"
#include "support/ScopedAllocationCheck.h"

// Once prepared, the render thread must never touch the heap: not in processBlock, and not in the
// intake of a parameter change that a host makes from its audio thread between blocks. These tests
// drive every engine and every input path through the headless host on a thread of their own (the
// test's thread is the message thread), with an allocation check armed around each processBlock call
// and each such change. To see where an allocation happens, run the failing test with
// QVT_ALLOC_TRACE=1, or in a debugger with a breakpoint on qvt_allocation_while_armed.

namespace
{
constexpr int maxBlockSize = 2048;

/** Arms an allocation check around every processBlock call that the host makes. */
class ArmedProcessing : public QvHeadlessHost::ProcessObserver
{
public:
    void processStarting() override { check.emplace(); }
    void processFinished() override
    {
        lastAllocations = check->getAllocations();
        lastReleases = check->getReleases();
        check.reset();
    }

    long lastAllocations = 0, lastReleases = 0;

private:
    std::optional<ScopedAllocationCheck> check;
};

/** Stands for the host's audio thread: runs one job at a time, handed over by the test's thread, which
    waits for it. The hand-over itself happens outside every armed check. */
class RenderThread
{
public:
    RenderThread()
        : thread([this] { loop(); })
    {
    }

    ~RenderThread()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            quit = true;
        }
        wake.notify_all();
        thread.join();
    }

    void run(std::function<void()> work)
    {
        std::unique_lock<std::mutex> lock(mutex);
        job = std::move(work);
        wake.notify_all();
        wake.wait(lock, [this] { return !job; });
    }

private:
    void loop()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;)
        {
            wake.wait(lock, [this] { return quit || job; });
            if (quit)
                return;
            lock.unlock();
            job();
            lock.lock();
            job = nullptr;
            wake.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::function<void()> job;
    bool quit = false;
    std::thread thread;
};

/** Parameters that shape the scenario (engine, trigger, routing, matrix wiring): the scenario sets them,
    armed, at planned points instead of leaving them to chance. */
bool isScenarioParameter(const juce::String& id)
{
    static const std::set<juce::String> ids{
        "seqtype",    "miditrig_onoff", "miditrig_mode", "midi_mute",  "midiinput_input", "midi_steprec",
        "midi_learn", "chainer_onoff",  "mod_onoff1",    "mod_onoff2", "mod_typemenu1",   "mod_typemenu2"};
    return ids.count(id) > 0 ||
           (id.startsWith("modmatrix") && !id.endsWith("_min") && !id.endsWith("_range"));
}

class RealtimeAllocationTest : public TempHomeTest
{
protected:
    RealtimeAllocationTest()
    {
        for (int i = 0; i < QvParamBase::numParams; ++i)
        {
            const auto& id = processor.getParamID(i);
            auto* param = processor.getValueTreeState()->getParameter(id);
            params[id] = param;
            if (!isScenarioParameter(id))
                automationPool.push_back({id, param});
        }
        host.setProcessObserver(&armed);
    }

    ~RealtimeAllocationTest() override { host.setProcessObserver(nullptr); }

    juce::RangedAudioParameter* param(const char* id)
    {
        auto* p = params.at(id);
        jassert(p != nullptr);
        return p;
    }

    /** A change as the editor makes it: message thread, not armed. */
    void setUnarmed(const char* id, float value)
    {
        param(id)->setValueNotifyingHost(param(id)->convertTo0to1(value));
    }

    /** A change as a host's automation makes it between blocks (call on the render thread): armed. */
    void setArmed(juce::RangedAudioParameter* p, const juce::String& id, float normalised)
    {
        long total = 0;
        {
            ScopedAllocationCheck check;
            p->setValueNotifyingHost(normalised);
            total = check.getTotal();
        }
        if (total > 0)
            noteOffender("intake of " + id, total);
    }

    void setArmed(const char* id, float value) { setArmed(param(id), id, param(id)->convertTo0to1(value)); }

    /** Runs one block with processBlock armed (call on the render thread). */
    void runArmedBlock(int numSamples, const juce::String& context)
    {
        host.runBlock(numSamples);
        ++blocksRun;
        const long total = armed.lastAllocations + armed.lastReleases;
        if (total > 0)
            noteOffender("processBlock of " + juce::String(numSamples) + " samples, " + context + " (" +
                             juce::String(armed.lastAllocations) + " allocations, " +
                             juce::String(armed.lastReleases) + " releases)",
                         total);
        if (host.getOutput().size() > 100000)
            takeOutput();
    }

    /** Counts the note-ons played so far and empties the host's output. */
    void takeOutput()
    {
        for (const auto& e : host.getOutput())
        {
            noteOnsPlayed += e.message.isNoteOn() ? 1 : 0;
            modulationMessages += e.message.isController() || e.message.isPitchWheel() ? 1 : 0;
        }
        host.clearOutput();
    }

    void noteOffender(const juce::String& what, long count)
    {
        offenceCount += count;
        if (offenders.size() < 40)
            offenders.addIfNotAlreadyThere(what);
    }

    void expectNoOffences()
    {
        EXPECT_EQ(offenceCount, 0)
            << "heap use on the render thread (rerun with QVT_ALLOC_TRACE=1 for stacks):\n  "
            << offenders.joinIntoString("\n  ");
    }

    QvtarvexAudioProcessor processor;
    QvHeadlessHost host{processor, 44100.0, maxBlockSize};
    ArmedProcessing armed;
    std::map<juce::String, juce::RangedAudioParameter*> params;
    std::vector<std::pair<juce::String, juce::RangedAudioParameter*>> automationPool;
    juce::StringArray offenders;
    long offenceCount = 0;
    int blocksRun = 0;
    int noteOnsPlayed = 0, modulationMessages = 0;
};

/** Engine-parameter menu entry for slot 4 that the given engine reads (Acid start, Dark transpose,
    M5816 size, Step16 repeat probability, swing for Hexa). */
int engineTargetFor(int seqType)
{
    static const int entries[] = {1, 5, 9, 12, 13};
    return entries[seqType];
}
} // namespace

TEST_F(RealtimeAllocationTest, ProcessBlockAndRenderThreadParameterChangesNeverTouchTheHeap)
{
    ASSERT_TRUE(ScopedAllocationCheck::seesCAllocations()) << "the check would miss malloc-based buffers";
    juce::Random random(20261212);

    // Patterns, generators and matrix depths start from random values (message thread).
    for (auto& [id, p] : automationPool)
        p->setValueNotifyingHost(random.nextFloat());

    setUnarmed("midiinput_input", 1);
    setUnarmed("chainer_onoff", 1);
    setUnarmed("global_swing", 0.6f);
    setUnarmed("mod_smooth1", 0.5f);
    setUnarmed("mod_smooth2", 0.3f);
    // All four slots active: pitch from generator 1, a MIDI target and a controller from generator 2,
    // an engine target from generator 1.
    setUnarmed("modmatrix1_source", 0);
    setUnarmed("modmatrix1_target", 1);
    setUnarmed("modmatrix2_source", 1);
    setUnarmed("modmatrix2_target", 2);
    setUnarmed("modmatrix3_source", 1);
    setUnarmed("modmatrix3_target", 3);
    setUnarmed("modmatrix3_target_cc", 75);
    setUnarmed("modmatrix4_source", 0);
    setUnarmed("modmatrix4_seqemenubutton", 1);
    for (const char* depth : {"modmatrix1_depth", "modmatrix2_depth", "modmatrix3_depth", "modmatrix4_depth"})
        setUnarmed(depth, 0.9f);

    host.setTempo(128.0);
    host.setPlaying(true);

    static const int sizes[] = {1,   1,   2,   3,   16,   31,   64,   100,  128,          256,
                                441, 512, 512, 777, 1000, 1024, 1500, 2047, maxBlockSize, maxBlockSize};
    constexpr int blocksPerPhase = 240;
    RenderThread render;
    size_t poolCursor = 0;
    int stoppedBlocksLeft = 0;
    int phase = 0;

    for (int seqType = 0; seqType < 5; ++seqType)
    {
        for (int triggerMode = -1; triggerMode <= 2; ++triggerMode, ++phase)
        {
            const juce::String context =
                "seqtype " + juce::String(seqType) + ", trigger " +
                (triggerMode < 0 ? juce::String("off") : "mode " + juce::String(triggerMode));

            // The scenario's own switches are host automation too: armed, on the render thread.
            render.run(
                [&]
                {
                    setArmed("seqtype", (float)seqType);
                    setArmed("miditrig_onoff", triggerMode >= 0 ? 1.0f : 0.0f);
                    setArmed("miditrig_mode", (float)juce::jmax(0, triggerMode));
                    setArmed("mod_typemenu1", 0);                               // LFO
                    setArmed("mod_typemenu2", phase % 2 == 0 ? 1.0f : 2.0f);    // step, then grid sequencer
                    setArmed("modmatrix1_target_seq", (float)(1 + phase % 3));  // pitch, velocity, gate
                    setArmed("modmatrix2_target_midi", (float)(1 + phase % 2)); // mod wheel, pitch bend
                    setArmed("modmatrix4_target_seqe", (float)engineTargetFor(seqType));
                    setArmed("midi_mute", 0);
                });

            for (int b = 0; b < blocksPerPhase; ++b)
            {
                int n = sizes[random.nextInt((int)std::size(sizes))];
                if (random.nextInt(100) == 0)
                    n = 0;

                // Transport: stops of a few blocks, jumps back (loops), tempo changes.
                if (stoppedBlocksLeft > 0 && --stoppedBlocksLeft == 0)
                    host.setPlaying(true);
                else if (stoppedBlocksLeft == 0 && random.nextInt(60) == 0)
                {
                    host.setPlaying(false);
                    stoppedBlocksLeft = 1 + random.nextInt(4);
                }
                if (random.nextInt(40) == 0)
                    host.setPosition(juce::jmax(0.0, std::floor(host.getPosition()) - 1 - random.nextInt(4)));
                if (random.nextInt(150) == 0)
                    host.setTempo(70.0 + random.nextInt(120));

                // Input for this block: trigger notes, key-control notes, controllers and other events.
                const auto start = host.getSamplePosition();
                const int span = juce::jmax(1, n);
                if (random.nextInt(6) == 0)
                    host.addInput(start + random.nextInt(span),
                                  juce::MidiMessage::noteOn(1, 48, (juce::uint8)100));
                if (random.nextInt(6) == 0)
                    host.addInput(start + random.nextInt(span),
                                  random.nextBool() ? juce::MidiMessage::noteOff(1, 48)
                                                    : juce::MidiMessage::noteOn(1, 48, (juce::uint8)0));
                if (random.nextInt(12) == 0)
                {
                    // Mostly transposes: a pattern recall is slow message-thread work, a few are enough.
                    const int note =
                        random.nextInt(8) == 0 ? 36 + random.nextInt(12) : 60 + random.nextInt(25);
                    host.addInput(start + random.nextInt(span), juce::MidiMessage::noteOn(2, note, 0.8f));
                }
                if (random.nextInt(5) == 0)
                    host.addInput(start + random.nextInt(span),
                                  juce::MidiMessage::controllerEvent(
                                      1 + random.nextInt(16), random.nextInt(128), random.nextInt(128)));
                if (random.nextInt(20) == 0)
                    host.addInput(start + random.nextInt(span),
                                  juce::MidiMessage::pitchWheel(1, random.nextInt(16384)));
                if (random.nextInt(50) == 0)
                    host.addInput(start + random.nextInt(span),
                                  juce::MidiMessage::channelPressureChange(1, 64));
                if (b == blocksPerPhase / 2)
                {
                    // A flood: more input than any queue holds, in one block of the largest size.
                    n = maxBlockSize;
                    for (int e = 0; e < 3000; ++e)
                    {
                        const int at = e * n / 3000; // in order, so the host appends
                        const int kind = e % 4;
                        host.addInput(start + at,
                                      kind == 0   ? juce::MidiMessage::noteOn(1, 48, (juce::uint8)90)
                                      : kind == 1 ? juce::MidiMessage::noteOff(1, 48)
                                      : kind == 2 ? juce::MidiMessage::noteOn(3, 90 + e % 30, 0.5f)
                                                  : juce::MidiMessage::controllerEvent(1, e % 128, e % 127));
                    }
                }

                // The editor's changes and the message thread's work (this thread), unarmed.
                if (random.nextInt(40) == 0)
                {
                    static const char* editorIds[] = {
                        "pattern_snapshot",  "global_root",         "global_scale",  "roottransp_onoff",
                        "customscale_onoff", "customscale_button3", "dark_knobrange"};
                    auto* p = param(editorIds[random.nextInt((int)std::size(editorIds))]);
                    p->setValueNotifyingHost(random.nextFloat());
                }
                if (random.nextInt(300) == 0)
                    processor.armLearning("acid_gate");
                // Notes played on the on-screen keyboard, now and then more than its queue holds.
                auto& keys = processor.keyboardBridge.getState();
                for (int k = b == blocksPerPhase / 3 ? 600 : random.nextInt(8) == 0 ? 1 : 0; --k >= 0;)
                {
                    const int note = 24 + random.nextInt(61);
                    if (keys.isNoteOn(1, note))
                        keys.noteOff(1, note, 0.0f);
                    else
                        keys.noteOn(1, note, 0.8f);
                }
                if (b % 8 == 7)
                    processor.drainInputQueues(); // also applies the core's reactions to the automation

                render.run(
                    [&]
                    {
                        // Host automation between blocks: every parameter in turn.
                        for (int k = random.nextInt(4); --k >= 0;)
                        {
                            auto& [id, p] = automationPool[poolCursor++ % automationPool.size()];
                            setArmed(p, id, random.nextFloat());
                        }
                        if (random.nextInt(50) == 0)
                            setArmed("midi_mute", random.nextBool() ? 1.0f : 0.0f);
                        if (random.nextInt(80) == 0)
                            setArmed("mod_onoff2", random.nextBool() ? 1.0f : 0.0f);

                        runArmedBlock(n, context);
                    });
            }
        }
    }

    takeOutput();
    EXPECT_GE(blocksRun, 4000);
    // The scenario did play notes and modulate the MIDI targets.
    EXPECT_GT(noteOnsPlayed, 20);
    EXPECT_GT(modulationMessages, 20);
    expectNoOffences();
}

TEST_F(RealtimeAllocationTest, EngineIntakeOfEveryParameterAndTheBlocksAfterItNeverTouchTheHeap)
{
    ASSERT_TRUE(ScopedAllocationCheck::seesCAllocations());
    juce::Random random(7);
    host.setPlaying(true);
    auto& engine = processor.getEngine();

    for (int round = 0; round < 4; ++round)
    {
        for (int i = 0; i < QvParamBase::numParams; ++i)
        {
            const auto& id = processor.getParamID(i);
            const float maximum = processor.getMaxValue(i);
            const float value = round == 0 ? 0.0f : round == 1 ? maximum : maximum * random.nextFloat();
            long total = 0;
            {
                ScopedAllocationCheck check;
                engine.parameterChanged(id, value);
                total = check.getTotal();
            }
            if (total > 0)
                noteOffender("engine intake of " + id + " = " + juce::String(value), total);
        }
        for (int b = 0; b < 50; ++b)
            runArmedBlock(b % 2 == 0 ? maxBlockSize : 1 + random.nextInt(maxBlockSize),
                          "round " + juce::String(round));
    }

    expectNoOffences();
}
