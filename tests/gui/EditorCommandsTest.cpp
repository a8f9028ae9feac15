#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include "core/QvSystemOpener.h"
#include "support/ControlInventory.h"
#include "support/EditorSession.h"
#include "support/MouseDriver.h"

namespace
{
using Ids = QvMainMenuHandler::PluginMenuId;

/** An editor in a fresh HOME with every seam answered by the test: menus, boxes, the save chooser, the
    folder chooser and the system's opener. Nothing reaches a real window, file browser or browser. */
class EditorCommandsTest : public ::testing::Test
{
protected:
    EditorCommandsTest()
    {
        QvSystemOpener::setLauncher(
            [this](const juce::StringArray& command)
            {
                launched.add(command.joinIntoString("|"));
                return true;
            });
        processor().presetLocation = folder.getFullPathName();
        processor().setPresetFolderChooser([this](const juce::File&, auto onChosen)
                                           { onChosen(chosenFolder); });
        processor().setRandomSeed(11);

        auto& editor = session.getEditor();
        editor.setMenuShower(
            [this](const juce::PopupMenu& menu, const juce::PopupMenu::Options&,
                   std::function<void(int)> answer)
            {
                shownMenus.add(menuTexts(menu));
                answer(menuAnswer);
            });
        auto& commands = editor.getCommands();
        commands.setOkCancelBox(
            [this](const juce::String& message, std::function<void(bool)> onAnswer)
            {
                questions.add(message);
                onAnswer(answerOk);
            });
        commands.setMessageBox([this](const juce::String& message) { messages.add(message); });
        commands.setSaveChooser(
            [this](const juce::File& start, std::function<void(const juce::File&)> onChosen)
            {
                chooserStarts.add(start.getFullPathName());
                if (holdChooser)
                    heldChooserAnswer = std::move(onChosen);
                else
                    onChosen(chosenFile);
            });
    }
    ~EditorCommandsTest() override { QvSystemOpener::setLauncher(nullptr); }

    QvtarvexAudioProcessor& processor() { return session.getProcessor(); }

    static juce::String menuTexts(const juce::PopupMenu& menu)
    {
        juce::StringArray texts;
        for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
            if (!it.getItem().isSeparator)
                texts.add(it.getItem().text);
        return texts.joinIntoString(",");
    }

    /** Clicks the editor's own button with this component ID, as the user does. */
    void clickOwn(const juce::String& id)
    {
        const auto rows =
            ControlInventory::withComponentID(ControlInventory::collect(session.getEditor()), id);
        ASSERT_EQ(rows.size(), 1u) << id;
        MouseDriver::clickOn(session.getEditor(), *const_cast<juce::Component*>(rows[0].component));
    }

    /** Clicks a stand-in button carrying id with the editor as listener, as another panel's button would. */
    void clickStandIn(const juce::String& id)
    {
        juce::TextButton button;
        button.setComponentID(id);
        button.addListener(&session.getEditor());
        session.getEditor().addAndMakeVisible(button);
        button.setBounds(0, 0, 10, 10);
        MouseDriver::clickOn(session.getEditor(), button);
    }

    /** Chooses an item of the plug-in menu through the "Menu" button. */
    void chooseMenuItem(int id)
    {
        menuAnswer = id;
        clickOwn("menu");
    }

    /** Writes a preset file with global_transp at transpose, through the core's own save. */
    juce::File writePreset(const juce::String& name, float transpose)
    {
        const auto old = session.getParameter("global_transp");
        session.setParameter("global_transp", transpose);
        const auto file = folder.getChildFile(name + ".qvpreset");
        EXPECT_TRUE(QvMainMenuHandler::savePreset(file, processor(), true));
        session.setParameter("global_transp", old);
        return file;
    }

    juce::String presetButtonText()
    {
        const auto rows =
            ControlInventory::withComponentID(ControlInventory::collect(session.getEditor()), "preset");
        return rows.empty() ? juce::String() : rows[0].text;
    }

    EditorSession session;
    juce::File folder = session.getHome().getFolder().getChildFile("Presets");
    juce::StringArray launched, shownMenus, questions, messages, chooserStarts;
    int menuAnswer = 0;
    bool answerOk = true;
    juce::File chosenFile, chosenFolder;
    bool holdChooser = false;
    std::function<void(const juce::File&)> heldChooserAnswer;
};

/** Every parameter's value, to compare two processors or two moments. */
std::vector<float> allValues(QvtarvexAudioProcessor& p)
{
    std::vector<float> values((size_t)QvParamBase::numParams);
    for (int i = 0; i < QvParamBase::numParams; ++i)
        p.getValueFromValueTree(values[(size_t)i], i);
    return values;
}

std::string firstDifference(QvtarvexAudioProcessor& p, const std::vector<float>& a,
                            const std::vector<float>& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return p.getParamID((int)i).toStdString();
    return "none";
}
} // namespace

TEST_F(EditorCommandsTest, EveryCommandButtonActsAsItsCoreOperation)
{
    // A twin processor receives the same operations directly; after each click both must hold the same
    // values, and the click must have changed something where its operation does.
    QvtarvexAudioProcessor twin;
    twin.setRandomSeed(11);
    const auto both = [&](const juce::String& id, float value)
    {
        session.setParameter(id, value);
        auto* p = twin.getValueTreeState()->getParameter(id);
        p->setValueNotifyingHost(p->convertTo0to1(value));
        // The editor takes pending edits into the tree before its next command; the twin at once.
        twin.getValueTreeState()->copyState();
    };
    both("acid_pitch_step1", 5.0f);
    // Opening the editor lights step-record step 1; the twin has no editor.
    for (int step = 1; step <= 16; ++step)
    {
        const juce::String id = "steprec_step" + juce::String(step);
        both(id, processor().getValueTreeState()->getParameter(id)->getValue());
    }

    using Op = std::function<void(QvtarvexAudioProcessor&)>;
    const auto lane = [](void (QvParamBase::*op)(int, int), int mode, int n)
    { return Op([=](QvtarvexAudioProcessor& p) { (p.*op)(mode, n); }); };
    struct Case
    {
        juce::String id;
        Op operation;
        std::optional<bool> changes; // unset: a draw may happen to leave every value as it was
    };
    std::vector<Case> cases{
        {"shiftStepValues_left", [](auto& p) { p.shiftStepValues(0); }, true},
        {"shiftStepValues_right", [](auto& p) { p.shiftStepValues(1); }, true},
        {"copy_pattern", [](auto& p) { p.copyPasteSnapshot(0); }, false},
        // Pasted onto pattern 4 (made current below) from pattern 0.
        {"paste_pattern", [](auto& p) { p.copyPasteSnapshot(1); }, true},
    };
    // The keys of the randomize ("rnd_") and reset ("rst_") buttons with the lane each one names.
    const struct
    {
        const char* key;
        void (QvParamBase::*op)(int, int);
        int lane;
    } keys[] = {
        {"acid_pitch", &QvParamBase::rndrstAcidSeq, 0},
        {"acid_oct", &QvParamBase::rndrstAcidSeq, 1},
        {"acid_acc", &QvParamBase::rndrstAcidSeq, 2},
        {"acid_slide", &QvParamBase::rndrstAcidSeq, 3},
        {"acid_onoff", &QvParamBase::rndrstAcidSeq, 4},
        {"acid_all", &QvParamBase::rndrstAcidSeq, 5},
        {"dark_pitch1", &QvParamBase::rndrstDarkSeq, 0},
        {"dark_pitch2", &QvParamBase::rndrstDarkSeq, 1},
        {"dark_button1_1", &QvParamBase::rndrstDarkSeq, 2},
        {"dark_button1_2", &QvParamBase::rndrstDarkSeq, 3},
        {"dark_button2_1", &QvParamBase::rndrstDarkSeq, 4},
        {"dark_button2_2", &QvParamBase::rndrstDarkSeq, 5},
        {"dark_all", &QvParamBase::rndrstDarkSeq, 6},
        {"m5816_pitch", &QvParamBase::rndrstM5816Seq, 0},
        {"m5816_oct", &QvParamBase::rndrstM5816Seq, 1},
        {"m5816_velo", &QvParamBase::rndrstM5816Seq, 2},
        {"m5816_count", &QvParamBase::rndrstM5816Seq, 3},
        {"m5816_gate", &QvParamBase::rndrstM5816Seq, 4},
        {"m5816_slide", &QvParamBase::rndrstM5816Seq, 5},
        {"m5816_skip", &QvParamBase::rndrstM5816Seq, 6},
        {"m5816_all", &QvParamBase::rndrstM5816Seq, 7},
        {"step16_pitch", &QvParamBase::rndrstStep16Seq, 0},
        {"step16_oct", &QvParamBase::rndrstStep16Seq, 1},
        {"step16_action", &QvParamBase::rndrstStep16Seq, 2},
        {"step16_all", &QvParamBase::rndrstStep16Seq, 3},
        {"hexa_pitch", &QvParamBase::rndrstHexaSeq, 0},
    };
    // Each lane randomized, then reset.
    for (const auto& k : keys)
    {
        // Skips are sparse: a draw may set none.
        const auto changes = juce::String(k.key) == "m5816_skip" ? std::optional<bool>() : true;
        cases.push_back({juce::String("rnd_") + k.key, lane(k.op, 0, k.lane), changes});
        cases.push_back({juce::String("rst_") + k.key, lane(k.op, 1, k.lane), changes});
    }
    // IDs that name no command do nothing.
    cases.push_back({"rnd_acid", [](auto&) {}, false});
    cases.push_back({"pattern_snapshot", [](auto&) {}, false});

    juce::int64 seed = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toStdString());
        if (c.id == "paste_pattern")
        {
            both("pattern_snapshot", 4.0f);
            // The value reaches the tree on the framework's timer and the recall follows on the message
            // thread: on a loaded machine one pump is not always enough.
            const auto patternInTree = [this]
            {
                float v = 0.0f;
                processor().getValueFromValueTree(v, QvParamBase::patternSnapshotIndex);
                return (int)(v * 11.0f);
            };
            for (int i = 0; i < 250 && (processor().getCurrentSnapshot() != 4 || patternInTree() != 4); ++i)
                session.pump();
            ASSERT_EQ(processor().getCurrentSnapshot(), 4);
        }
        processor().setRandomSeed(++seed);
        twin.setRandomSeed(seed);

        const auto before = allValues(processor());
        clickStandIn(c.id);
        c.operation(twin);
        const auto after = allValues(processor());
        EXPECT_EQ(firstDifference(processor(), after, allValues(twin)), "none");
        if (c.changes == true)
        {
            EXPECT_NE(firstDifference(processor(), before, after), "none") << "the click changed nothing";
        }
        else if (c.changes == false)
        {
            EXPECT_EQ(firstDifference(processor(), before, after), "none");
        }
    }

    // The pasted pattern is stored as well as shown.
    EXPECT_EQ(processor().getStoredValue(0, 4, "acid_pitch_step1"),
              twin.getStoredValue(0, 4, "acid_pitch_step1"));

    // Undo of the menu bar takes back the last command, Redo brings it back.
    const auto last = allValues(processor());
    clickOwn("undo");
    EXPECT_NE(firstDifference(processor(), last, allValues(processor())), "none");
    clickOwn("redo");
    EXPECT_EQ(firstDifference(processor(), last, allValues(processor())), "none");
}

TEST_F(EditorCommandsTest, MenuShowsThePluginMenuAndEveryItemActs)
{
    chooseMenuItem(0);
    ASSERT_EQ(shownMenus.size(), 1);
    EXPECT_EQ(shownMenus[0],
              "Save,Save as...,Initialize All Param Values,Set Preset Folder Location,Open "
              "Preset Folder,Reset Window Size,Visit QV-Plugins,Go to Manual Page,Bug Report,About");

    // Initialize: every parameter back to its default, the name "init*", no current file.
    session.setParameter("global_transp", 20.0f);
    processor().currentPresetPath = "/somewhere/Old.qvpreset";
    chooseMenuItem(Ids::initializeAllId);
    EXPECT_EQ(session.getParameter("global_transp"), 12.0f);
    EXPECT_EQ(processor().presetName.toString(), "init*");
    EXPECT_TRUE(processor().currentPresetPath.isEmpty());
    session.pump();
    EXPECT_EQ(presetButtonText(), "init*");

    // Set Preset Folder Location: the chosen folder becomes the preset folder.
    chosenFolder = session.getHome().getFolder().getChildFile("Chosen");
    ASSERT_TRUE(chosenFolder.createDirectory());
    chooseMenuItem(Ids::setPresetFolderId);
    EXPECT_EQ(processor().presetLocation.toString(), chosenFolder.getFullPathName());

    // Open Preset Folder: the folder goes to the opener as one argument; a missing one is reported.
    chooseMenuItem(Ids::openPresetFolderId);
    EXPECT_EQ(launched, juce::StringArray{"xdg-open|" + chosenFolder.getFullPathName()});
    processor().presetLocation = chosenFolder.getChildFile("gone").getFullPathName();
    chooseMenuItem(Ids::openPresetFolderId);
    EXPECT_EQ(messages, juce::StringArray{"Preset folder not found"});
    processor().presetLocation = "";
    chooseMenuItem(Ids::openPresetFolderId);
    EXPECT_EQ(launched.size(), 1);
    EXPECT_EQ(messages.size(), 1);

    // The three links open their fixed https addresses through the opener.
    launched.clear();
    for (int id : {Ids::visitSiteId, Ids::manualPageId, Ids::bugReportId})
        chooseMenuItem(id);
    ASSERT_EQ(launched.size(), 3);
    for (const auto& line : launched)
        EXPECT_TRUE(line.startsWith("xdg-open|https://")) << line;

    // About: a box with the plug-in's name and version.
    chooseMenuItem(Ids::aboutId);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].startsWith("QV-Tarvex ver 1.3.4"));

    // Reset Window Size: back to 900 x 468, stored half a second later.
    auto& editor = session.getEditor();
    editor.setSize(1800, 937);
    session.pump(600);
    ASSERT_EQ(processor().getLastWidthHeight(), juce::Point<int>(1800, 937));
    chooseMenuItem(Ids::resetWindowSizeId);
    EXPECT_EQ(editor.getWidth(), 900);
    EXPECT_EQ(editor.getHeight(), 468);
    session.pump(600);
    EXPECT_EQ(processor().getLastWidthHeight(), juce::Point<int>(900, 468));
}

TEST_F(EditorCommandsTest, SaveAsCompletesTheNameAndAsksBeforeOverwritingAnExistingFile)
{
    // The chooser starts in the preset folder until a save chose another.
    session.setParameter("global_transp", 3.0f);
    chosenFile = folder.getChildFile("Bass");
    chooseMenuItem(Ids::saveAsId);
    EXPECT_EQ(chooserStarts, juce::StringArray{folder.getFullPathName()});
    const auto bass = folder.getChildFile("Bass.qvpreset");
    ASSERT_TRUE(bass.existsAsFile());
    EXPECT_TRUE(bass.loadFileAsString().startsWith("<?xml"));
    EXPECT_EQ(processor().currentPresetPath, bass.getFullPathName());
    EXPECT_EQ(processor().lastSaveAsPath, folder.getFullPathName());
    session.pump();
    EXPECT_EQ(presetButtonText(), "Bass");
    EXPECT_TRUE(questions.isEmpty());

    // A name typed with the extension in capitals is used as typed.
    const auto other = session.getHome().getFolder().getChildFile("Other");
    chosenFile = other.getChildFile("Lead.QVPRESET");
    chooseMenuItem(Ids::saveAsId);
    EXPECT_TRUE(chosenFile.existsAsFile());
    EXPECT_FALSE(other.getChildFile("Lead.QVPRESET.qvpreset").exists());
    EXPECT_EQ(processor().lastSaveAsPath, other.getFullPathName());
    session.pump();
    EXPECT_EQ(presetButtonText(), "Lead");

    // "Bass" again: "Bass.qvpreset" exists, so the editor asks first.
    chosenFile = folder.getChildFile("Bass");
    session.setParameter("global_transp", 7.0f);
    const auto old = bass.loadFileAsString();
    answerOk = false;
    chooseMenuItem(Ids::saveAsId);
    EXPECT_EQ(chooserStarts[2], other.getFullPathName());
    EXPECT_EQ(questions, juce::StringArray{"Overwrite existing file?"});
    EXPECT_EQ(bass.loadFileAsString(), old);
    EXPECT_EQ(processor().currentPresetPath, other.getChildFile("Lead.QVPRESET").getFullPathName());
    answerOk = true;
    chooseMenuItem(Ids::saveAsId);
    EXPECT_NE(bass.loadFileAsString(), old);
    EXPECT_EQ(processor().currentPresetPath, bass.getFullPathName());

    // The file picked by its full name: the chooser warns of nothing, so the same question comes first.
    chosenFile = bass;
    session.setParameter("global_transp", 5.0f);
    const auto kept = bass.loadFileAsString();
    answerOk = false;
    chooseMenuItem(Ids::saveAsId);
    EXPECT_EQ(questions.size(), 3);
    EXPECT_EQ(bass.loadFileAsString(), kept);
    answerOk = true;

    // A cancelled chooser changes nothing.
    chosenFile = juce::File();
    const auto files = folder.findChildFiles(juce::File::findFiles, true).size();
    chooseMenuItem(Ids::saveAsId);
    EXPECT_EQ(folder.findChildFiles(juce::File::findFiles, true).size(), files);
    EXPECT_EQ(processor().currentPresetPath, bass.getFullPathName());
}

TEST_F(EditorCommandsTest, SaveAsksBeforeOverwritingAndAFailedWriteKeepsTheCurrentPreset)
{
    // No current file (as after Initialize): Save is Save as.
    chooseMenuItem(Ids::initializeAllId);
    chosenFile = folder.getChildFile("First");
    chooseMenuItem(Ids::saveId);
    EXPECT_EQ(chooserStarts.size(), 1);
    const auto first = folder.getChildFile("First.qvpreset");
    ASSERT_TRUE(first.existsAsFile());

    // With a current file: the question first; Cancel leaves the file, OK rewrites it.
    session.setParameter("global_transp", 9.0f);
    const auto old = first.loadFileAsString();
    answerOk = false;
    chooseMenuItem(Ids::saveId);
    EXPECT_EQ(questions, juce::StringArray{"Overwrite existing file?"});
    EXPECT_EQ(first.loadFileAsString(), old);
    answerOk = true;
    chooseMenuItem(Ids::saveId);
    EXPECT_NE(first.loadFileAsString(), old);
    EXPECT_EQ(chooserStarts.size(), 1);

    // A write that fails (its folder cannot exist: a file stands in its place) is reported; the name and
    // path stay those of the last good save.
    const auto blocker = folder.getChildFile("blocker");
    ASSERT_TRUE(blocker.replaceWithText("x"));
    processor().currentPresetPath = blocker.getChildFile("Broken.qvpreset").getFullPathName();
    chooseMenuItem(Ids::saveId);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("The preset could not be saved"));
    EXPECT_EQ(processor().presetName.toString(), "First");
    EXPECT_EQ(processor().currentPresetPath, blocker.getChildFile("Broken.qvpreset").getFullPathName());

    chosenFile = blocker.getChildFile("Other");
    chooseMenuItem(Ids::saveAsId);
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(processor().lastSaveAsPath, folder.getFullPathName());
    EXPECT_EQ(processor().presetName.toString(), "First");
}

TEST_F(EditorCommandsTest, PresetMenuAndArrowsLoadRealFilesWrappingAtBothEnds)
{
    writePreset("A", 1.0f);
    writePreset("B", 2.0f);
    writePreset("C", 3.0f);
    processor().currentPresetPath = {};

    // The preset menu lists the folder; the chosen preset loads and its name shows.
    menuAnswer = 2;
    clickOwn("preset");
    EXPECT_EQ(shownMenus, juce::StringArray{"A,B,C"});
    EXPECT_EQ(session.getParameter("global_transp"), 2.0f);
    session.pump();
    EXPECT_EQ(presetButtonText(), "B");

    const struct
    {
        const char* arrow;
        float transpose;
    } steps[] = {{"preset_right", 3.0f},
                 {"preset_right", 1.0f},
                 {"preset_left", 3.0f},
                 {"preset_left", 2.0f},
                 {"preset_left", 1.0f}};
    for (const auto& s : steps)
    {
        clickOwn(s.arrow);
        EXPECT_EQ(session.getParameter("global_transp"), s.transpose) << s.arrow;
    }
    EXPECT_TRUE(messages.isEmpty());

    // With no preset folder the button opens no menu and the arrows do nothing.
    processor().presetLocation = "";
    menuAnswer = 3;
    clickOwn("preset");
    clickOwn("preset_right");
    EXPECT_EQ(shownMenus.size(), 1);
    EXPECT_EQ(session.getParameter("global_transp"), 1.0f);
}

TEST_F(EditorCommandsTest, AFailedLoadKeepsTheCurrentPresetAndTellsTheUser)
{
    const auto good = writePreset("Good", 4.0f);
    ASSERT_TRUE(folder.getChildFile("Junk.qvpreset").replaceWithText("not xml at all"));
    ASSERT_TRUE(folder.getChildFile("Other.qvpreset").replaceWithText("<?xml version=\"1.0\"?><OTHER/>"));
    const auto vanishing = writePreset("Vanishing", 5.0f);

    menuAnswer = 1; // Good
    clickOwn("preset");
    ASSERT_EQ(processor().currentPresetPath, good.getFullPathName());

    for (int id : {2, 3}) // Junk, Other
    {
        menuAnswer = id;
        clickOwn("preset");
        EXPECT_EQ(processor().currentPresetPath, good.getFullPathName()) << id;
        EXPECT_EQ(processor().presetName.toString(), "Good") << id;
        EXPECT_EQ(session.getParameter("global_transp"), 4.0f) << id;
    }
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], "Not a QV-Tarvex preset:\nJunk.qvpreset");

    // A file that vanished after the menu was built leaves no current file, so Save asks for one.
    menuAnswer = 0;
    clickOwn("preset"); // builds the list
    ASSERT_TRUE(vanishing.deleteFile());
    session.getEditor().menuItemSelected(4);
    EXPECT_EQ(messages.size(), 3);
    EXPECT_TRUE(processor().currentPresetPath.isEmpty());
}

TEST_F(EditorCommandsTest, OneUndoAfterACommandTakesBackThatCommandOnly)
{
    writePreset("A", 1.0f);
    struct Case
    {
        const char* name;
        std::function<void()> command;
        std::function<void()> prepare;
    };
    const auto choosePattern = [this](int pattern)
    {
        // As its panel's control does.
        const int index = processor().getParamProfile().indexOf("pattern_snapshot");
        processor().setValueToValueTree(index, (float)pattern / processor().getMaxValue(index));
    };
    const std::vector<Case> cases{
        {"randomize", [this] { clickStandIn("rnd_acid_all"); }, nullptr},
        {"reset", [this] { clickStandIn("rst_acid_pitch"); }, nullptr},
        {"shift", [this] { clickStandIn("shiftStepValues_right"); }, nullptr},
        {"paste", [this] { clickStandIn("paste_pattern"); }, [&] { choosePattern(2); }},
        {"initialize", [this] { chooseMenuItem(Ids::initializeAllId); }, nullptr},
        {"arrow", [this] { clickOwn("preset_right"); }, nullptr},
    };
    // Pattern 0 holds random steps (other ones than the first case draws) and is the copy source.
    processor().setRandomSeed(5);
    clickStandIn("rnd_acid_all");
    clickStandIn("copy_pattern");
    processor().setRandomSeed(6);
    session.pump(600); // the tree takes everything in, as after a pause

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.prepare)
        {
            c.prepare();
            session.pump(600);
        }
        processor().setPresetName("Live");
        processor().currentPresetPath = {};
        // A host edit the tree has not taken in yet, right before the command.
        session.setParameter("global_transp", 20.0f);
        const auto before = allValues(processor());
        c.command();
        ASSERT_NE(firstDifference(processor(), before, allValues(processor())), "none");

        clickOwn("undo");
        EXPECT_EQ(firstDifference(processor(), before, allValues(processor())), "none");
        EXPECT_EQ(session.getParameter("global_transp"), 20.0f);
        session.setParameter("global_transp", 12.0f);
        session.pump(600);
    }
    // A load cannot be undone whole: the values come back, the loaded name and path stay.
    EXPECT_EQ(processor().presetName.toString(), "A");
    EXPECT_EQ(processor().currentPresetPath, folder.getChildFile("A.qvpreset").getFullPathName());
}

TEST_F(EditorCommandsTest, AnswersArrivingAfterTheEditorClosedDoNothing)
{
    holdChooser = true;
    chosenFile = folder.getChildFile("Late");
    chooseMenuItem(Ids::saveAsId);
    ASSERT_TRUE(heldChooserAnswer != nullptr);

    std::function<void(int)> heldMenuAnswer;
    session.getEditor().setMenuShower(
        [&](const juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void(int)> answer)
        { heldMenuAnswer = std::move(answer); });
    clickOwn("menu");
    ASSERT_TRUE(heldMenuAnswer != nullptr);

    session.closeEditor();
    heldChooserAnswer(chosenFile);
    heldMenuAnswer(Ids::initializeAllId);
    EXPECT_FALSE(folder.getChildFile("Late.qvpreset").exists());
    EXPECT_NE(processor().presetName.toString(), "init*");
}
