/*
 * Tests MIDI learn end to end. This covers the per-parameter popup menu, which parameter a clicked
 * component resolves to, and the armed learn window. It also covers the binding tables: one per
 * engine, indices 0 to 4 with seqtype choosing the active one, plus a common table at index 5.
 * Further tests check how controller values scale onto parameter ranges, how unlearn behaves, and
 * how the table file in the temporary home's settings folder is written and read. The fixture
 * holds the processor and host in unique_ptrs so a test can destroy and rebuild the processor,
 * which reads the table file when constructed. Because the host refers to the processor, the host
 * is always reset first.
 */
#include "TestHome.h"
#include "core/PluginProcessor.h"
#include "host/QvHeadlessHost.h"

namespace
{
juce::File tableFileIn(const TestHome& home)
{
    // The table file lives in the test home's settings folder, so each test starts with its own
    // file.
    return home.getSettingsFolder().getChildFile("QV-Tarvex.miditable");
}

/** Attribute name -> value of the table file, in file order. */
std::vector<std::pair<juce::String, juce::String>> fileEntries(const juce::File& file)
{
    std::vector<std::pair<juce::String, juce::String>> entries;
    // A file that does not parse yields an empty list; attributes come back in the order the file
    // holds them.
    auto xml = juce::parseXML(file.loadFileAsString());
    if (xml != nullptr)
        for (int i = 0; i < xml->getNumAttributes(); ++i)
            entries.emplace_back(xml->getAttributeName(i), xml->getAttributeValue(i));
    return entries;
}

class MidiLearnTest : public TempHomeTest
{
protected:
    juce::RangedAudioParameter* param(const juce::String& id)
    {
        return processor->getValueTreeState()->getParameter(id);
    }
    float valueOf(const juce::String& id) { return param(id)->convertFrom0to1(param(id)->getValue()); }
    void set(const juce::String& id, float value)
    {
        param(id)->setValueNotifyingHost(param(id)->convertTo0to1(value));
    }

    /** "Midi Learn" on id, then controller cc arrives and the message thread drains. */
    void learn(const juce::String& id, int cc)
    {
        // Simulates choosing "Midi Learn" from the menu. The controller's value is 0 because the
        // value of the controller that completes learning is not applied.
        processor->handleMidiLearnMenuResult(QvMidiLearnHandler::learnItem, id);
        sendController(cc, 0);
    }
    void sendController(int cc, int value)
    {
        // Sends on channel 1 at the current position, runs a 64-sample block, then drains on the
        // test thread so the binding or value is applied without waiting for a timer.
        host->addInput(host->getSamplePosition(), juce::MidiMessage::controllerEvent(1, cc, value));
        host->runBlock(64);
        processor->drainInputQueues();
    }
    juce::String assignedLine(const juce::String& id)
    {
        const auto menu = processor->getMyMidiLearnMenu(id);
        juce::PopupMenu::MenuItemIterator it(menu);
        // Looks up the info row by its item ID and returns an empty string if the menu has none.
        while (it.next())
            if (it.getItem().itemID == QvMidiLearnHandler::assignedCcItem)
                return it.getItem().text;
        return {};
    }

    std::unique_ptr<QvtarvexAudioProcessor> processor = std::make_unique<QvtarvexAudioProcessor>();
    // The host is declared after the processor, so it is destroyed first and never outlives the
    // processor it refers to.
    std::unique_ptr<QvHeadlessHost> host = std::make_unique<QvHeadlessHost>(*processor);
};
} // namespace

TEST_F(MidiLearnTest, TheLearnMenuOffersLearnAndUnlearnAndShowsTheAssignedController)
{
    const auto menu = processor->getMyMidiLearnMenu("acid_acclevel");
    juce::PopupMenu::MenuItemIterator it(menu);
    std::vector<std::tuple<int, juce::String, bool, bool>> items;
    while (it.next())
    {
        const auto& item = it.getItem();
        items.emplace_back(item.itemID, item.text, item.isEnabled, item.isSeparator);
    }
    // The menu expected for an unbound parameter: Learn (1), UnLearn (2), a separator, then the
    // disabled assigned-controller row (3).
    const std::vector<std::tuple<int, juce::String, bool, bool>> expected{
        {1, "Midi Learn", true, false},
        {2, "Midi UnLearn", true, false},
        {0, "", true, true},
        {3, "Assigned CC: ---", false, false}};
    EXPECT_EQ(items, expected);

    learn("acid_acclevel", 20);
    EXPECT_EQ(assignedLine("acid_acclevel"), "Assigned CC: 20");
}

TEST_F(MidiLearnTest, AClickLearnsTheComponentsOwnParameterOrElseItsParents)
{
    struct Case
    {
        juce::String child, parent, expected;
    };
    // Each case gives a child ID, a parent ID and the expected target. The child's own ID wins
    // when it is learnable. Otherwise the parent's is used; "knob" and "midi_learn" are not
    // learnable. When both are learnable but from different groups, the Acid parameter is chosen
    // over the common one. An empty result means neither ID qualifies.
    const Case cases[] = {
        {"acid_acclevel", "", "acid_acclevel"},
        {"", "dark_velo", "dark_velo"},
        {"knob", "global_swing", "global_swing"},
        {"midi_learn", "acid_acclevel", "acid_acclevel"},   // not learnable itself
        {"global_swing", "acid_acclevel", "acid_acclevel"}, // the Acid group is tried before the common one
        {"acid_acclevel", "dark_velo", "acid_acclevel"},
        {"steprec_step1", "pattern_snapshot", ""},
        {"knob", "panel", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.child + " in " + c.parent);
        juce::Component parent, child;
        parent.setComponentID(c.parent);
        child.setComponentID(c.child);
        parent.addAndMakeVisible(child);
        EXPECT_EQ(processor->getLearnTargetFor(child), c.expected);
    }

    // A component without a parent still resolves to its own learnable ID.
    juce::Component orphan;
    orphan.setComponentID("hexa_prob1");
    EXPECT_EQ(processor->getLearnTargetFor(orphan), "hexa_prob1");
}

TEST_F(MidiLearnTest, ArmingOpensAFiveSecondWindowThatEndsWithoutBinding)
{
    processor->handleMidiLearnMenuResult(QvMidiLearnHandler::learnItem, "acid_acclevel");
    EXPECT_TRUE(processor->isLearnArmed());
    EXPECT_TRUE(processor->isLearnWindowRunning());
    EXPECT_EQ(QvMidiLearnHandler::learnWindowMs, 5000);

    // Ends the window as its timer would; afterwards a controller binds nothing.
    processor->learnWindowEnded();
    EXPECT_FALSE(processor->isLearnArmed());
    sendController(20, 127);
    EXPECT_EQ(processor->getAssignedCc("acid_acclevel"), -1);

    // Arming again on another control retargets.
    processor->handleMidiLearnMenuResult(QvMidiLearnHandler::learnItem, "acid_acclevel");
    // Arming a second parameter before any controller arrives moves the target, so CC 21 binds
    // dark_velo alone.
    processor->handleMidiLearnMenuResult(QvMidiLearnHandler::learnItem, "dark_velo");
    sendController(21, 0);
    EXPECT_EQ(processor->getAssignedCc("acid_acclevel"), -1);
    EXPECT_EQ(processor->getAssignedCc("dark_velo"), 21);
    // A completed binding also stops the window.
    EXPECT_FALSE(processor->isLearnWindowRunning());
}

TEST_F(MidiLearnTest, EachControllerAndParameterKeepsOneBindingPerTable)
{
    learn("acid_acclevel", 20);
    // Learning a new controller for a bound parameter frees its old controller in that table.
    learn("acid_acclevel", 21);
    EXPECT_EQ(processor->getBoundParam(0, 20), "");
    EXPECT_EQ(processor->getBoundParam(0, 21), "acid_acclevel");

    learn("acid_acclevel", 20);
    learn("dark_velo", 20);
    // CC 20 can be bound once in the Acid table (0) and once in the Dark table (1) without
    // conflict.
    EXPECT_EQ(processor->getBoundParam(0, 20), "acid_acclevel");
    EXPECT_EQ(processor->getBoundParam(1, 20), "dark_velo");

    // Only the active engine's binding moves its parameter.
    sendController(20, 127);
    EXPECT_FLOAT_EQ(valueOf("acid_acclevel"), 1.0f);
    EXPECT_NE(valueOf("dark_velo"), 1.0f);
    set("seqtype", 1);
    sendController(20, 0);
    EXPECT_FLOAT_EQ(valueOf("dark_velo"), 0.0f);
    EXPECT_FLOAT_EQ(valueOf("acid_acclevel"), 1.0f);

    // A common binding takes the controller from every engine...
    learn("global_swing", 20);
    // Binding a common parameter removes CC 20 from all five engine tables.
    for (int g = 0; g < 5; ++g)
        EXPECT_EQ(processor->getBoundParam(g, 20), "") << g;
    EXPECT_EQ(processor->getBoundParam(5, 20), "global_swing");

    // ...and an engine binding takes it from the common table.
    learn("dark_velo", 20);
    EXPECT_EQ(processor->getBoundParam(5, 20), "");
    EXPECT_EQ(processor->getBoundParam(1, 20), "dark_velo");
}

TEST_F(MidiLearnTest, ControllerValuesScaleToTheParametersRangeWithTheCommonTableAsFallback)
{
    learn("acid_size", 30);
    learn("global_swing", 31);

    sendController(30, 127);
    EXPECT_EQ(valueOf("acid_size"), 15.0f);
    sendController(30, 0);
    EXPECT_EQ(valueOf("acid_size"), 0.0f);
    sendController(30, 64);
    // acid_size spans 0 to 15. 127 gives 15, 0 gives 0, and 64 gives 64/127*15 ≈ 7.56, which snaps
    // to 8.
    EXPECT_EQ(valueOf("acid_size"), 8.0f); // 64/127 of 15, snapped to a whole step

    // With Dark active the Acid binding is not used; the common one is used whatever the engine.
    set("seqtype", 1);
    sendController(30, 127);
    // With seqtype 1 (Dark), CC 30 has no Dark binding, so acid_size keeps its 8.
    EXPECT_EQ(valueOf("acid_size"), 8.0f);
    sendController(31, 127);
    EXPECT_FLOAT_EQ(valueOf("global_swing"), 1.0f);

    // One bound and one unbound controller in the same drain: only the bound parameter moves.
    set("seqtype", 0);
    // Queues controllers directly and drains them without a block. CC 32 has no binding, so only
    // CC 30 has an effect.
    processor->queueMidiCc(30, 64);
    processor->queueMidiCc(32, 10);
    processor->handleMidiCcIn();
    EXPECT_EQ(valueOf("acid_size"), 8.0f);
}

TEST_F(MidiLearnTest, UnlearnReleasesTheControllerAndAnUnboundParameterChangesNothing)
{
    learn("m5816_size", 40);
    processor->handleMidiLearnMenuResult(QvMidiLearnHandler::unLearnItem, "m5816_size");
    EXPECT_EQ(processor->getAssignedCc("m5816_size"), -1);
    // With its only binding gone, the table file has no attributes left.
    EXPECT_TRUE(fileEntries(tableFileIn(home)).empty());

    // Unlearning a parameter without a controller leaves an armed window alone.
    processor->handleMidiLearnMenuResult(QvMidiLearnHandler::learnItem, "acid_acclevel");
    processor->handleMidiLearnMenuResult(QvMidiLearnHandler::unLearnItem, "dark_velo");
    // Unlearning a parameter that has no controller leaves the armed learn window running.
    EXPECT_TRUE(processor->isLearnArmed());

    // Unlearning a bound parameter disarms.
    learn("hexa_prob1", 41);
    processor->handleMidiLearnMenuResult(QvMidiLearnHandler::learnItem, "acid_acclevel");
    processor->handleMidiLearnMenuResult(QvMidiLearnHandler::unLearnItem, "hexa_prob1");
    EXPECT_FALSE(processor->isLearnArmed());
    EXPECT_FALSE(processor->isLearnWindowRunning());
}

TEST_F(MidiLearnTest, TheTableFileListsBindingsTableByTableAndIsReadAtStart)
{
    const auto file = tableFileIn(home);
    EXPECT_TRUE(file.existsAsFile()); // created empty at start
    EXPECT_EQ(juce::parseXML(file.loadFileAsString())->getTagName(), "QVTARVEX_MIDITABLE");

    learn("global_swing", 74);
    learn("acid_acclevel", 20);
    learn("acid_size", 3);
    const std::vector<std::pair<juce::String, juce::String>> expected{
        {"acid_size", "3"}, {"acid_acclevel", "20"}, {"global_swing", "74"}};
    // Acid bindings are written before the common one, and within the Acid table acid_size on 3
    // precedes acid_acclevel on 20.
    EXPECT_EQ(fileEntries(file), expected);

    // The host goes first since it refers to the processor about to be replaced.
    host.reset();
    processor = std::make_unique<QvtarvexAudioProcessor>();
    EXPECT_EQ(processor->getBoundParam(0, 3), "acid_size");
    EXPECT_EQ(processor->getBoundParam(0, 20), "acid_acclevel");
    EXPECT_EQ(processor->getBoundParam(5, 74), "global_swing");
}

TEST_F(MidiLearnTest, BadEntriesInTheTableFileAreIgnored)
{
    host.reset();
    processor.reset();
    const auto file = tableFileIn(home);
    ASSERT_TRUE(file.getParentDirectory().createDirectory());
    // Even under another root tag, valid entries are read. Entries are skipped when the value is
    // not a number or not whole, is below 0 or above 127, or names a parameter that is unknown or
    // not learnable. Both acid_start and acid_size claim controller 9.
    ASSERT_TRUE(
        file.replaceWithText("<OTHER acid_acclevel=\"20\" dark_velo=\"abc\" global_swing=\"200\" "
                             "m5816_size=\"-3\" midi_learn=\"5\" step16_velo=\"1.5\" hexa_prob1=\"127\" "
                             "acid_start=\"9\" acid_size=\"9\" no_such_param=\"7\"/>"));

    processor = std::make_unique<QvtarvexAudioProcessor>();
    EXPECT_EQ(processor->getAssignedCc("acid_acclevel"), 20);
    EXPECT_EQ(processor->getAssignedCc("hexa_prob1"), 127);
    for (const juce::String id : {"dark_velo", "global_swing", "m5816_size", "midi_learn", "step16_velo"})
        EXPECT_EQ(processor->getAssignedCc(id), -1) << id;
    // Of two parameters of one group on one controller, the later one in the table wins.
    EXPECT_EQ(processor->getBoundParam(0, 9), "acid_size");
}

TEST_F(MidiLearnTest, AFileThatDoesNotParseStartsEmptyAndIsKeptUntilTheNextChange)
{
    host.reset();
    processor.reset();
    const auto file = tableFileIn(home);
    ASSERT_TRUE(file.getParentDirectory().createDirectory());
    const juce::String garbage{"acid_acclevel=20 <<"};
    ASSERT_TRUE(file.replaceWithText(garbage));

    processor = std::make_unique<QvtarvexAudioProcessor>();
    // A fresh host is needed because learn() sends controllers through it.
    host = std::make_unique<QvHeadlessHost>(*processor);
    EXPECT_EQ(processor->getAssignedCc("acid_acclevel"), -1);
    // Loading a file that does not parse leaves its text on disk unchanged.
    EXPECT_EQ(file.loadFileAsString(), garbage);

    learn("dark_velo", 5);
    const std::vector<std::pair<juce::String, juce::String>> expected{{"dark_velo", "5"}};
    // The first binding change rewrites the file with valid content that replaces the unparsable
    // text.
    EXPECT_EQ(fileEntries(file), expected);
}
