/*
 * Tests the plug-in and preset menus that QvMainMenuHandler builds, using a temporary home folder.
 * describe flattens each menu to one line of text, so structure, ids and disabled or ticked marks
 * compare as a single string. Preset files and folders are made under presets() before the menu
 * that lists them is built. Shower records each shown menu and keeps its answer callback, so a
 * test decides when the menu closes and with which id. Preset ids are 1-based positions in the
 * list getPresetFilePaths returns.
 */
#include "TestHome.h"
#include "core/PluginProcessor.h"
#include "core/QvMainMenuHandler.h"

namespace
{
using MenuHandler = QvMainMenuHandler;

/** One line per item: "-" for a separator, "text:id" for an item, "text[...]" for a submenu with its items.
    A disabled or ticked item is marked with "!" or "*". */
std::string describe(const juce::PopupMenu& menu)
{
    juce::StringArray lines;
    // Submenus recurse, and their items are joined with "," instead of " | ". Each top-level entry
    // therefore stays one segment: folder X holding c with id 1 becomes "X[c:1]".
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        juce::String line;
        if (item.isSeparator)
            line = "-";
        else if (item.subMenu != nullptr)
            line = item.text + "[" + juce::String(describe(*item.subMenu)).replace(" | ", ",") + "]";
        else
            line = item.text + ":" + juce::String(item.itemID);
        // The disabled mark is appended before the ticked mark, so an item that is both ends in
        // "!*".
        if (!item.isEnabled)
            line << "!";
        if (item.isTicked)
            line << "*";
        lines.add(line);
    }
    return lines.joinIntoString(" | ").toStdString();
}

class MainMenuHandlerTest : public TempHomeTest
{
protected:
    juce::File presets() const { return home.getFolder().getChildFile("presets"); }

    // Creates any missing parent folders. The default text is a bare QVTARVEX root element. A
    // failed write marks the test as failed but still returns the file.
    juce::File makePreset(const juce::String& relativePath, const juce::String& text = "<QVTARVEX/>") const
    {
        const auto file = presets().getChildFile(relativePath);
        EXPECT_TRUE(file.getParentDirectory().createDirectory());
        EXPECT_TRUE(file.replaceWithText(text));
        return file;
    }

    juce::File makeFolder(const juce::String& relativePath) const
    {
        const auto folder = presets().getChildFile(relativePath);
        EXPECT_TRUE(folder.createDirectory());
        return folder;
    }

    juce::String path(const juce::String& relativePath) const
    {
        // Full path text, in the same form the handler stores in its preset list, so the two
        // compare as strings.
        return presets().getChildFile(relativePath).getFullPathName();
    }

    /** Records what would be shown and answers later, as the framework does. */
    struct Shower
    {
        int shown = 0;
        juce::PopupMenu::Options options;
        // Kept instead of called, so the menu stays "open" until the test calls it.
        std::function<void(int)> answer;
    };

    static void recordInto(MenuHandler& handler, Shower& shower)
    {
        // The shower is captured by reference, so it must outlive every menu opened after this
        // call.
        handler.setMenuShower(
            [&shower](const juce::PopupMenu&, const juce::PopupMenu::Options& options,
                      std::function<void(int)> answer)
            {
                ++shower.shown;
                shower.options = options;
                shower.answer = std::move(answer);
            });
    }

    MenuHandler handler;
};
} // namespace

TEST_F(MainMenuHandlerTest, ThePluginMenuHoldsItsCommandsInOrderWithTheirIds)
{
    const juce::StringArray expected{"Save:100000001",
                                     "Save as...:100000002",
                                     "-",
                                     "Initialize All Param Values:100000003",
                                     "-",
                                     "Set Preset Folder Location:100000006",
                                     "Open Preset Folder:100000007",
                                     "-",
                                     "Reset Window Size:100000014",
                                     "-",
                                     "Visit QV-Plugins:100000008",
                                     "Go to Manual Page:100000009",
                                     "Bug Report:100000010",
                                     "-",
                                     "About:100000013"};
    // Separators appear as "-", and the expected lines are joined the same way describe joins
    // them.
    EXPECT_EQ(describe(handler.getMyPluginPopupMenu()), expected.joinIntoString(" | ").toStdString());

    // Each web item has its own link button with an https URL. About has none, which the last
    // check confirms.
    for (int id : {MenuHandler::visitSiteId, MenuHandler::manualPageId, MenuHandler::bugReportId})
    {
        auto* link = handler.getLinkButton(id);
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->getURL().toString(false).startsWith("https://"));
    }
    EXPECT_NE(handler.getLinkButton(MenuHandler::visitSiteId),
              handler.getLinkButton(MenuHandler::bugReportId));
    EXPECT_EQ(handler.getLinkButton(MenuHandler::aboutId), nullptr);
}

TEST_F(MainMenuHandlerTest, MenusAreSizedFromTheEditorAndAnchoredAtTheButton)
{
    juce::TextButton button;
    const auto plugin = MenuHandler::getPluginMenuOptions({0, 0, 900, 468}, &button);
    EXPECT_EQ(plugin.getTargetComponent(), &button);
    EXPECT_EQ(plugin.getMinimumWidth(), 207);      // 900 x 0.23
    EXPECT_EQ(plugin.getStandardItemHeight(), 23); // 468 x 0.05, truncated
    EXPECT_EQ(plugin.getMaximumNumColumns(), 16);

    // The preset menu takes width and height instead of bounds, and uses its own fractions and
    // column limit.
    const auto preset = MenuHandler::getPresetMenuOptions(1350, 702, &button);
    EXPECT_EQ(preset.getTargetComponent(), &button);
    EXPECT_EQ(preset.getMinimumWidth(), 229);      // 1350 x 0.17, truncated
    EXPECT_EQ(preset.getStandardItemHeight(), 28); // 702 x 0.04, truncated
    EXPECT_EQ(preset.getMaximumNumColumns(), 8);
}

TEST_F(MainMenuHandlerTest, TheMenuAnswersAfterItClosesWithTheIdOrZeroAndNeverToADeletedButton)
{
    Shower shower;
    recordInto(handler, shower);
    std::vector<int> answers;
    const auto record = [&answers](int id) { answers.push_back(id); };

    juce::TextButton button;
    // A chosen id, a dismissal (0) and -1 give the answers id, 0, 0, so a negative answer becomes
    // 0.
    for (int chosen : {(int)MenuHandler::resetWindowSizeId, 0, -1})
    {
        handler.openMyPluginMenu({0, 0, 900, 468}, &button, record);
        ASSERT_TRUE(shower.answer);
        // shown counts the menus opened. While answers stays one behind, no answer has come before
        // the menu closes.
        EXPECT_EQ(answers.size() + 1, (size_t)shower.shown); // nothing before it closes
        shower.answer(chosen);
    }
    EXPECT_EQ(answers, (std::vector<int>{MenuHandler::resetWindowSizeId, 0, 0}));

    // The host closes the editor while the menu is open.
    answers.clear();
    auto doomed = std::make_unique<juce::TextButton>();
    handler.openMyPluginMenu({0, 0, 900, 468}, doomed.get(), record);
    // The button is deleted before the answer arrives, so the callback must never run.
    doomed.reset();
    shower.answer(MenuHandler::saveId);
    EXPECT_TRUE(answers.empty());
}

TEST_F(MainMenuHandlerTest, ThePresetMenuListsSubfoldersFirstThenTheFoldersOwnPresetsIgnoringCase)
{
    makePreset("b.qvpreset");
    makePreset("A.qvpreset");
    makePreset("X/c.qvpreset");
    makePreset("notes.txt");
    makePreset(".hidden.qvpreset");

    // Subfolders come first, then the folder's own presets sorted without regard to case (A before
    // b). Only .qvpreset files are listed, hidden ones are skipped, the extension is dropped from
    // the text, and ids run in listing order from 1.
    EXPECT_EQ(describe(handler.getMyPresetPopupMenu(presets().getFullPathName())), "X[c:1] | A:2 | b:3");
    EXPECT_EQ(handler.getPresetFilePaths(),
              (juce::Array<juce::String>{path("X/c.qvpreset"), path("A.qvpreset"), path("b.qvpreset")}));

    // The list is rebuilt from scratch, also from a folder text ending in a separator.
    EXPECT_EQ(describe(handler.getMyPresetPopupMenu(presets().getFullPathName() + "/")),
              "X[c:1] | A:2 | b:3");
    // Still 3 and not 6, so the second build replaced the list instead of appending to it.
    EXPECT_EQ(handler.getNumPresets(), 3);
}

TEST_F(MainMenuHandlerTest, NestedFoldersBecomeSubmenusOfTheTopMenuInPathOrder)
{
    makePreset("x/Y/deep.qvpreset");
    makePreset("x/top.qvpreset");
    makePreset("B/b2.qvpreset");
    makePreset("B/B1.qvpreset");
    makeFolder("empty"); // greyed out: nothing to choose
    makePreset(".hidden/secret.qvpreset");

    // A nested folder becomes a top-level submenu after its parent (Y after x), not inside it. The
    // empty folder is disabled, the hidden one is left out, and ids keep running across submenus.
    EXPECT_EQ(describe(handler.getMyPresetPopupMenu(presets().getFullPathName())),
              "B[B1:1,b2:2] | empty[]! | x[top:3] | Y[deep:4]");
}

TEST_F(MainMenuHandlerTest, AnEmptyRelativeOrMissingFolderFindsNoPresetAtOnce)
{
    makePreset("a.qvpreset");
    juce::TextButton button;

    // The folder texts are, in order: empty, relative, an absolute path that does not exist, and a
    // file.
    for (const juce::String& folder :
         {juce::String(), juce::String("presets"), presets().getChildFile("missing").getFullPathName(),
          presets().getChildFile("a.qvpreset").getFullPathName()})
    {
        SCOPED_TRACE(folder);
        // Fills the list first, so the 0 below proves each bad folder cleared it.
        handler.getMyPresetPopupMenu(presets().getFullPathName());
        ASSERT_EQ(handler.getNumPresets(), 1);

        // An empty folder text would otherwise name the file system's root, which has subfolders.
        EXPECT_EQ(handler.getMyPresetPopupMenu(folder).getNumItems(), 0);
        EXPECT_EQ(handler.getNumPresets(), 0);
        // With no presets, both arrow directions answer 0, with or without a current path.
        EXPECT_EQ(handler.presetSelectArrow(true, {}, folder), 0);
        EXPECT_EQ(handler.presetSelectArrow(false, path("a.qvpreset"), folder), 0);
    }

    // Opening answers 0 at once without showing anything; an empty text leaves the list alone.
    Shower shower;
    recordInto(handler, shower);
    std::vector<int> answers;
    handler.getMyPresetPopupMenu(presets().getFullPathName());
    // An empty folder text answers 0 without showing anything and keeps the earlier list. A
    // missing folder also answers 0, and only the real folder shows a menu.
    handler.openMyPresetMenu(900, 468, &button, {}, [&answers](int id) { answers.push_back(id); });
    EXPECT_EQ(handler.getNumPresets(), 1);
    handler.openMyPresetMenu(900, 468, &button, presets().getChildFile("missing").getFullPathName(),
                             [&answers](int id) { answers.push_back(id); });
    EXPECT_EQ(answers, (std::vector<int>{0, 0}));
    EXPECT_EQ(shower.shown, 0);

    handler.openMyPresetMenu(900, 468, &button, presets().getFullPathName(),
                             [&answers](int id) { answers.push_back(id); });
    EXPECT_EQ(shower.shown, 1);
}

TEST_F(MainMenuHandlerTest, SymbolicLinkLoopsEndAndLinksToOtherFoldersAreFollowedOnce)
{
    makePreset("X/c.qvpreset");
    makePreset("top.qvpreset");
    const auto outside = home.getFolder().getChildFile("elsewhere");
    ASSERT_TRUE(outside.getChildFile("e.qvpreset").create());
    // Four links loop: outside/back and X/up point at presets, and X/self points at X. Ext and
    // Ext2 both lead to outside, which is listed only once, under Ext, and the back link inside it
    // is not followed.
    ASSERT_TRUE(presets().createSymbolicLink(outside.getChildFile("back"), false));
    ASSERT_TRUE(presets().createSymbolicLink(presets().getChildFile("X/up"), false));
    ASSERT_TRUE(presets().getChildFile("X").createSymbolicLink(presets().getChildFile("X/self"), false));
    ASSERT_TRUE(outside.createSymbolicLink(presets().getChildFile("Ext"), false));
    ASSERT_TRUE(outside.createSymbolicLink(presets().getChildFile("Ext2"), false));

    EXPECT_EQ(describe(handler.getMyPresetPopupMenu(presets().getFullPathName())),
              "Ext[e:1] | X[c:2] | top:3");
}

TEST_F(MainMenuHandlerTest, FoldersBelowTheDepthBoundAreNotSearched)
{
    juce::String relative;
    // Builds a chain of folders three levels deeper than the bound and puts the only preset at its
    // bottom.
    for (int depth = 1; depth <= MenuHandler::maxFolderDepth + 3; ++depth)
        relative << "d" << depth << "/";
    makePreset(relative + "lost.qvpreset");

    const auto menu = handler.getMyPresetPopupMenu(presets().getFullPathName());
    // One top-level entry for each folder level searched; the levels below the bound are never
    // opened, so the preset is not found.
    EXPECT_EQ(menu.getNumItems(), MenuHandler::maxFolderDepth);
    EXPECT_EQ(handler.getNumPresets(), 0);
}

TEST_F(MainMenuHandlerTest, ArrowsStepThroughThePresetsAndWrapAroundAtBothEnds)
{
    makePreset("a.qvpreset");
    makePreset("b.qvpreset");
    makePreset("c.qvpreset");
    const auto folder = presets().getFullPathName();

    struct Case
    {
        bool next;
        juce::String current;
        int expected;
    };
    // Results are 1-based ids. An empty current path starts at the first or last preset, depending
    // on direction. The ends wrap around. A path not in the list, including one that differs only
    // in case, gives 1 in both cases shown.
    const Case cases[] = {
        {true, {}, 1},
        {false, {}, 3},
        {true, path("a.qvpreset"), 2},
        {true, path("b.qvpreset"), 3},
        {true, path("c.qvpreset"), 1},
        {false, path("c.qvpreset"), 2},
        {false, path("b.qvpreset"), 1},
        {false, path("a.qvpreset"), 3},
        {true, path("A.qvpreset"), 1}, // paths compare exactly
        {false, "/somewhere/else.qvpreset", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.current + (c.next ? " next" : " previous"));
        EXPECT_EQ(handler.presetSelectArrow(c.next, c.current, folder), c.expected);
        // The count stays 3 after every arrow call, so no call adds duplicates to the list.
        EXPECT_EQ(handler.getNumPresets(), 3);
    }
}

TEST_F(MainMenuHandlerTest, OnlyAnIdOfTheListWhoseFileStillExistsGivesAFile)
{
    makePreset("a.qvpreset");
    const auto b = makePreset("b.qvpreset");
    handler.getMyPresetPopupMenu(presets().getFullPathName());

    juce::String found = "unchanged";
    // A valid id returns the file and writes its path into the second argument.
    EXPECT_EQ(handler.getFileForLoadingPreset(1, found), presets().getChildFile("a.qvpreset"));
    EXPECT_EQ(found, path("a.qvpreset"));

    ASSERT_TRUE(b.deleteFile());
    // -1 and 0 are below the ids, 2 is listed but its file was deleted, and 3 is past the list.
    // Each returns an empty File and leaves the argument untouched.
    for (int id : {-1, 0, 2, 3})
    {
        juce::String kept = "unchanged";
        EXPECT_EQ(handler.getFileForLoadingPreset(id, kept), juce::File()) << id;
        EXPECT_EQ(kept, "unchanged") << id;
    }
}

TEST_F(MainMenuHandlerTest, AChosenPresetLoadsThroughTheStateLoaderAndBecomesTheCurrentPreset)
{
    QvtarvexAudioProcessor processor;
    const int transp = processor.getParamProfile().indexOf("global_transp");
    processor.setValueToValueTree(transp, 0.25f);
    processor.setPresetName("Saved");
    // The saved preset holds transp 0.25 and the name "Saved". The live state is then changed, so
    // the load below has to restore both.
    makePreset("keep.qvpreset", processor.getXmlStateForSaveingPreset().toString());
    processor.setValueToValueTree(transp, 0.75f);
    processor.setPresetName("Live");
    handler.getMyPresetPopupMenu(presets().getFullPathName());

    EXPECT_EQ(handler.loadPresetFromList(1, processor), MenuHandler::LoadResult::loaded);
    float value = 0.0f;
    processor.getValueFromValueTree(value, transp);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(processor.presetName.toString(), "Saved");
    EXPECT_EQ(processor.currentPresetPath, path("keep.qvpreset"));
    // The load clears initialising, so the processor is out of its start-up state afterwards.
    EXPECT_FALSE(processor.initialising);
}

TEST_F(MainMenuHandlerTest, APresetThatFailsToLoadKeepsTheCurrentPresetAndSaysWhy)
{
    QvtarvexAudioProcessor processor;
    const int transp = processor.getParamProfile().indexOf("global_transp");
    const auto current = makePreset("current.qvpreset", processor.getXmlStateForSaveingPreset().toString());
    const auto gone = makePreset("gone.qvpreset", processor.getXmlStateForSaveingPreset().toString());
    // A different root tag, unterminated XML and a DOCTYPE are each refused as notAPreset. The
    // gone file is listed first and then deleted, so it gives fileMissing.
    makePreset("other.qvpreset", "<Preset global_transp=\"1\"/>");
    makePreset("broken.qvpreset", "<QVTARVEX global_transp=\"1\"");
    makePreset("doctype.qvpreset", "<!DOCTYPE QVTARVEX [<!ENTITY a \"b\">]><QVTARVEX global_transp=\"1\"/>");
    handler.getMyPresetPopupMenu(presets().getFullPathName());
    ASSERT_TRUE(gone.deleteFile());

    struct Case
    {
        const char* file;
        MenuHandler::LoadResult result;
    };
    for (const auto& c : {Case{"other", MenuHandler::LoadResult::notAPreset},
                          Case{"broken", MenuHandler::LoadResult::notAPreset},
                          Case{"doctype", MenuHandler::LoadResult::notAPreset},
                          Case{"gone", MenuHandler::LoadResult::fileMissing}})
    {
        SCOPED_TRACE(c.file);
        processor.setValueToValueTree(transp, 0.75f);
        processor.setPresetName("Current");
        processor.currentPresetPath = current.getFullPathName();
        // Ids are 1-based, so a file missing from the list gives 0, which the next line rejects.
        const int id = handler.getPresetFilePaths().indexOf(path(juce::String(c.file) + ".qvpreset")) + 1;
        ASSERT_GT(id, 0);

        EXPECT_EQ(handler.loadPresetFromList(id, processor), c.result);
        float value = 0.0f;
        processor.getValueFromValueTree(value, transp);
        // In every failing case the value and name stay as they were; only a vanished file also
        // clears the current path.
        EXPECT_FLOAT_EQ(value, 0.75f);
        EXPECT_EQ(processor.presetName.toString(), "Current");
        // A vanished file leaves no current preset; a Save then asks for a new name.
        EXPECT_EQ(processor.currentPresetPath, c.result == MenuHandler::LoadResult::fileMissing
                                                   ? juce::String()
                                                   : current.getFullPathName());
        EXPECT_FALSE(processor.initialising);
    }
}
