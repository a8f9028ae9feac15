// Pattern changes and the edits and commands around them take effect in the order they were made, whatever
// road each came by and however fast they followed each other.
#include "TestHome.h"
#include "core/PluginProcessor.h"
#include "host/QvHeadlessHost.h"
#include <thread>

namespace
{
// Each way a change can reach the processor. The bursts mix these roads.
enum class Road
{
    hostMessage, // the parameter itself on the message thread: automation, a control's attachment
    // The thread is started and joined within one step, so the write runs off the message thread
    // but finishes before the next step.
    hostThread,  // the parameter from a host's own thread, as VST3 and LV2 hosts set it
    tree,        // setValueToValueTree
    controller,  // a learned controller in a block (value: the controller value)
    keyNote,     // a key-control note in a block (value: the note)
    copy,
    paste,
    shift,
    randomize,
    reset,
    initialize,
    undo
};

struct Step
{
    Road road;
    const char* id = "";
    // For controller and keyNote, this value is sent as the controller value or the note number.
    float value = 0.0f; // in the parameter's own range
};

// Controller numbers learned to acid pitch steps 2 and 3.
constexpr int pitch2Cc = 21, pitch3Cc = 22;

/** A processor whose twelve patterns each hold their own number in "acid_pitch_step1", with two learned
    controllers and key control on. */
class Rig
{
public:
    // Prepares 64-sample blocks, learns the two controllers and turns the input on. It then
    // selects patterns 11 down to 0, writing k/12 to pitch step 1 under each, so pattern k holds k
    // and pattern 0 ends selected. The undo history is cleared last, so a burst's undo reaches
    // only the burst's own edits.
    explicit Rig()
    {
        host.prepare(64);
        learn("acid_pitch_step2", pitch2Cc);
        learn("acid_pitch_step3", pitch3Cc);
        processor.setValueToValueTree(indexOf("midiinput_input"), 1.0f);
        for (int k = 11; k >= 0; --k)
        {
            // k/11 selects pattern k of twelve, and k/12 is the whole value k on pitch's 0 to 12
            // range.
            processor.setValueToValueTree(QvParamBase::patternSnapshotIndex, (float)k / 11.0f);
            processor.setValueToValueTree(indexOf("acid_pitch_step1"), (float)k / 12.0f);
        }
        processor.getUndoManager().clearUndoHistory();
    }

    int indexOf(const juce::String& id) { return processor.getParamProfile().indexOf(id); }
    juce::RangedAudioParameter* param(const juce::String& id)
    {
        return processor.getValueTreeState()->getParameter(id);
    }

    /** Runs the steps back to back, or with a drain after every one. Inputs in consecutive steps arrive in
        one block when fast; an input takes effect only when the message thread drains the queues. */
    void run(const std::vector<Step>& steps, bool slow)
    {
        for (size_t s = 0; s < steps.size(); ++s)
        {
            const auto& step = steps[s];
            if (step.road == Road::controller || step.road == Road::keyNote)
            {
                const auto message =
                    step.road == Road::keyNote
                        ? juce::MidiMessage::noteOn(1, (int)step.value, 0.8f)
                        : juce::MidiMessage::controllerEvent(
                              1, juce::String(step.id) == "acid_pitch_step2" ? pitch2Cc : pitch3Cc,
                              (int)step.value);
                // Each input is placed s samples past the current position, so inputs gathered
                // into one block keep their step order.
                host.addInput(host.getSamplePosition() + (juce::int64)s, message);
                // In a fast run, consecutive MIDI steps share one block. The block runs once the
                // next step is not MIDI, or after every step when slow.
                const bool nextIsInput = s + 1 < steps.size() && (steps[s + 1].road == Road::controller ||
                                                                  steps[s + 1].road == Road::keyNote);
                if (slow || !nextIsInput)
                {
                    host.runBlock(64);
                    host.clearOutput();
                    // After each block, drainInputQueues applies the queued inputs on this thread.
                    processor.drainInputQueues();
                }
            }
            else
            {
                apply(step);
            }
            // A slow run handles pending reactions after every step. A fast run handles them only
            // once at the end.
            if (slow)
                processor.handlePendingCoreReactions();
        }
        processor.handlePendingCoreReactions();
    }

    void apply(const Step& step)
    {
        const auto id = juce::String(step.id);
        switch (step.road)
        {
            case Road::hostMessage:
                param(id)->setValueNotifyingHost(param(id)->convertTo0to1(step.value));
                break;
            case Road::hostThread:
            {
                auto* p = param(id);
                std::thread([p, &step] { p->setValueNotifyingHost(p->convertTo0to1(step.value)); }).join();
                break;
            }
            case Road::tree:
                // The tree takes 0 to 1, so the own-range value is divided by the maximum. For
                // example 7 on a pitch with maximum 12 becomes 7/12.
                processor.setValueToValueTree(indexOf(id), step.value / processor.getMaxValue(indexOf(id)));
                break;
            case Road::copy:
                processor.copyPasteSnapshot(0);
                break;
            case Road::paste:
                processor.copyPasteSnapshot(1);
                break;
            case Road::shift:
                processor.shiftStepValues(1);
                break;
            case Road::randomize:
                // The seed is reset for every randomize, so the fast and slow rigs draw the same
                // values.
                processor.setRandomSeed(7);
                processor.rndrstAcidSeq(0, 0);
                break;
            case Road::reset:
                processor.rndrstAcidSeq(1, 5);
                break;
            case Road::initialize:
                processor.initializeAllParamValues();
                break;
            case Road::undo:
                processor.undo();
                break;
            case Road::controller:
            // MIDI roads are sent in run and never reach apply.
            case Road::keyNote:
                break;
        }
    }

    TestHome home;
    QvtarvexAudioProcessor processor;
    QvHeadlessHost host{processor};

private:
    void learn(const juce::String& id, int cc)
    {
        // Arms learning for the ID, then sends controller cc with value 0 through one block and
        // drains, so the processor binds that controller.
        processor.handleMidiLearnMenuResult(QvMidiLearnHandler::learnItem, id);
        host.addInput(host.getSamplePosition(), juce::MidiMessage::controllerEvent(1, cc, 0));
        host.runBlock(64);
        host.clearOutput();
        processor.drainInputQueues();
    }
};

/** Where two states differ: every live value and every stored value of every pattern. */
std::vector<std::string> differences(const juce::XmlElement& a, const juce::XmlElement& b)
{
    std::vector<std::string> found;
    // Records each attribute of x whose value differs from y's attribute of the same name.
    // Attributes present only in y are not seen.
    const auto compare = [&](const juce::XmlElement& x, const juce::XmlElement& y, const juce::String& where)
    {
        for (int i = 0; i < x.getNumAttributes(); ++i)
        {
            const auto& name = x.getAttributeName(i);
            if (x.getAttributeValue(i) != y.getStringAttribute(name))
                found.push_back(
                    (where + name + ": " + x.getAttributeValue(i) + " against " + y.getStringAttribute(name))
                        .toStdString());
        }
    };
    compare(a, b, "live ");
    // Each child of a holds one group of snapshots. Every snapshot is compared with the same-named
    // child of b's group at the same position, and it is recorded as missing if that child is
    // absent.
    for (int t = 0; t < a.getNumChildElements(); ++t)
        for (auto* snap : a.getChildElement(t)->getChildIterator())
            if (auto* other = b.getChildElement(t) != nullptr
                                  ? b.getChildElement(t)->getChildByName(snap->getTagName())
                                  : nullptr)
                compare(*snap, *other, a.getChildElement(t)->getTagName() + "/" + snap->getTagName() + " ");
            else
                found.push_back("missing " + snap->getTagName().toStdString());
    return found;
}

struct Burst
{
    const char* name;
    std::vector<Step> steps;
};

using R = Road;
const char* const pattern = "pattern_snapshot";

// Pattern values are pattern numbers 0 to 11. Pitch values are in 0 to 12, and MIDI values are
// controller values or notes.
const Burst bursts[] = {
    {"an edit between two pattern changes lands in the first",
     {{R::hostMessage, pattern, 4}, {R::hostMessage, "acid_pitch_step2", 5}, {R::hostMessage, pattern, 8}}},
    {"the same from a host's thread",
     {{R::hostThread, pattern, 4}, {R::hostThread, "acid_pitch_step2", 5}, {R::hostThread, pattern, 8}}},
    {"every parameter road mixed",
     {{R::hostThread, pattern, 3},
      {R::tree, "acid_pitch_step3", 7},
      {R::hostMessage, pattern, 6},
      {R::hostThread, "acid_pitch_step2", 2},
      {R::tree, pattern, 1},
      {R::hostMessage, "acid_pitch_step3", 9},
      {R::hostThread, pattern, 6}}},
    {"copy and paste see the patterns the changes selected",
     {{R::hostMessage, pattern, 6},
      {R::hostMessage, "acid_pitch_step2", 9},
      {R::copy},
      {R::hostMessage, pattern, 2},
      {R::paste},
      {R::hostThread, pattern, 10},
      {R::paste}}},
    {"initialize after a burst",
     {{R::hostMessage, pattern, 3},
      {R::hostMessage, "acid_pitch_step2", 4},
      {R::initialize},
      {R::hostThread, pattern, 0}}},
    {"shift, randomize and reset act on the selected pattern",
     {{R::hostMessage, pattern, 5},
      {R::hostMessage, "acid_pitch_step3", 3},
      {R::shift},
      {R::hostThread, pattern, 7},
      {R::randomize},
      {R::hostMessage, pattern, 5},
      {R::reset},
      {R::hostMessage, pattern, 9}}},
    {"undo after a pattern change",
     {{R::tree, "acid_pitch_step2", 6},
      {R::hostMessage, pattern, 5},
      {R::undo},
      {R::hostMessage, pattern, 9},
      {R::hostMessage, "acid_pitch_step3", 4},
      {R::undo},
      {R::hostThread, pattern, 2}}},
    {"controllers and key-control notes of one block in their order",
     {{R::controller, "acid_pitch_step2", 40},
      {R::keyNote, "", 40},
      {R::controller, "acid_pitch_step2", 90},
      {R::keyNote, "", 45},
      {R::keyNote, "", 38},
      {R::controller, "acid_pitch_step3", 10}}},
    {"host writes around key-control notes and controllers",
     {{R::hostMessage, pattern, 2},
      {R::hostMessage, "acid_pitch_step2", 3},
      {R::keyNote, "", 43},
      {R::hostThread, "acid_pitch_step2", 11},
      {R::hostMessage, pattern, 0},
      {R::controller, "acid_pitch_step3", 127},
      {R::hostThread, pattern, 4}}},
};
} // namespace

TEST(PatternOrderTest, BurstsThroughEveryRoadEndAsTheSameStepsMadeSlowly)
{
    for (const auto& burst : bursts)
    {
        SCOPED_TRACE(burst.name);
        // Two new rigs run the same burst, one fast and one slow. They must end on the same
        // pattern with the same live and stored values.
        Rig fast, slow;
        fast.run(burst.steps, false);
        slow.run(burst.steps, true);

        EXPECT_EQ(fast.processor.getCurrentSnapshot(), slow.processor.getCurrentSnapshot());
        const auto fastState = fast.processor.getXmlStateForSaveingPreset();
        const auto slowState = slow.processor.getXmlStateForSaveingPreset();
        const auto found = differences(fastState, slowState);
        EXPECT_TRUE(found.empty()) << found.size() << " differences, first: " << found.front();
    }
}

TEST(PatternOrderTest, AHostSaveAtAnyMomentOfABurstReloadsWithEveryPatternHoldingOnlyItsOwnValues)
{
    // Pattern k holds k in step 1; the host writes only k into steps 2 and 3 while pattern k is selected.
    // Whenever the host saves, every pattern of the reloaded state holds its own values or the defaults,
    // and the live values are those of the pattern the state names.
    for (const bool messageThreadDrains : {false, true})
    {
        SCOPED_TRACE(messageThreadDrains ? "while the message thread drains" : "with no drain");
        Rig rig;
        // The host thread fills saves; they are read only after the join.
        std::vector<juce::MemoryBlock> saves;
        std::atomic<bool> done{false};
        std::thread hostThread(
            [&]
            {
                // A different seed for each run.
                juce::Random random(messageThreadDrains ? 5 : 3);
                const auto save = [&]
                {
                    saves.emplace_back();
                    rig.processor.getStateInformation(saves.back());
                };
                for (int round = 0; round < 30; ++round)
                {
                    // Each round selects a random pattern k of twelve and writes k into pitch
                    // steps 2 and 3, saving after each of the three writes, so 90 saves per run.
                    const int k = random.nextInt(12);
                    rig.param(pattern)->setValueNotifyingHost((float)k / 11.0f);
                    save();
                    rig.param("acid_pitch_step2")->setValueNotifyingHost((float)k / 12.0f);
                    save();
                    rig.param("acid_pitch_step3")->setValueNotifyingHost((float)k / 12.0f);
                    save();
                }
                done = true;
            });
        // In drain mode, the message loop runs 1 ms at a time until the host thread finishes.
        // Otherwise nothing drains during the writes.
        while (messageThreadDrains && !done.load())
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        hostThread.join();

        // One processor reloads each save in turn.
        QvtarvexAudioProcessor reloaded;
        for (size_t s = 0; s < saves.size(); ++s)
        {
            SCOPED_TRACE("save " + std::to_string(s));
            reloaded.setStateInformation(saves[s].getData(), (int)saves[s].getSize());
            const int current = reloaded.getPatternFromParameter();
            // Pattern k stores k in pitch step 1, so the live value must equal the pattern the
            // state names.
            EXPECT_EQ(reloaded.getWholeValue(reloaded.getParamProfile().indexOf("acid_pitch_step1")),
                      current);
            const auto acid = reloaded.getSnapshotXml(0);
            for (int k = 0; k < 12; ++k)
            {
                const auto* snap = acid->getChildByName("snap" + juce::String(k + 1));
                ASSERT_NE(snap, nullptr);
                // Stored values are 0 to 1, so times 12 and rounded gives the whole value; for
                // example 5/12 gives 5.
                EXPECT_EQ(juce::roundToInt(snap->getDoubleAttribute("acid_pitch_step1") * 12.0), k);
                for (const char* id : {"acid_pitch_step2", "acid_pitch_step3"})
                {
                    const int held = juce::roundToInt(snap->getDoubleAttribute(id) * 12.0);
                    // 0 is the default, kept when the host never wrote that step while this
                    // pattern was selected.
                    EXPECT_TRUE(held == 0 || held == k) << id << " of pattern " << k << " holds " << held;
                }
            }
        }
    }
}

TEST(PatternOrderTest, AFullChangeLogDropsEditsButNeverStoresOnePatternsValuesInAnother)
{
    Rig rig;
    // Selects pattern 5, then sends 5000 host writes alternating 1 and 2 on pitch step 2 to fill
    // the change log before switching to pattern 7.
    rig.param(pattern)->setValueNotifyingHost(5.0f / 11.0f);
    for (int i = 0; i < 5000; ++i)
        rig.param("acid_pitch_step2")->setValueNotifyingHost((float)(1 + i % 2) / 12.0f);
    rig.param(pattern)->setValueNotifyingHost(7.0f / 11.0f);
    rig.processor.handlePendingCoreReactions();

    // The switch to pattern 7 must survive the dropped edits, and every pattern must still hold
    // its own number in step 1.
    EXPECT_EQ(rig.processor.getCurrentSnapshot(), 7);
    EXPECT_EQ(rig.processor.getWholeValue(rig.indexOf("acid_pitch_step1")), 7);
    const auto acid = rig.processor.getSnapshotXml(0);
    for (int k = 0; k < 12; ++k)
    {
        const auto* snap = acid->getChildByName("snap" + juce::String(k + 1));
        EXPECT_EQ(juce::roundToInt(snap->getDoubleAttribute("acid_pitch_step1") * 12.0), k);
    }
}
