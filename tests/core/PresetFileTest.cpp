/*
 * Tests preset file handling. withPresetExtension completes a chosen name, and
 * needsOverwriteQuestion checks the completed name. write stores XML text and replaces the target
 * only as a whole. QvMainMenuHandler::savePreset changes the processor's current preset name, path
 * and save-as folder only once the write has succeeded. ScopedFileSizeLimit simulates a disk
 * filling up partway through a write.
 */
#include "support/ProcessorFixture.h"
#include "core/QvMainMenuHandler.h"
#include "core/QvPresetFile.h"
#include <csignal>
#include <sys/resource.h>

namespace
{
class PresetFileTest : public ProcessorFixture<>
{
protected:
    // The presets folder lives under the test's temporary home. It does not exist until a test or
    // a write creates it.
    juce::File folder() const { return home.getFolder().getChildFile("presets"); }

    /** Every file name in folder, temporary ones included. */
    juce::StringArray namesIn(const juce::File& dir) const
    {
        juce::StringArray names;
        for (const auto& f : dir.findChildFiles(juce::File::findFiles, false))
            names.add(f.getFileName());
        // Sorting makes the comparisons with expected arrays independent of directory listing
        // order.
        names.sort(false);
        return names;
    }
};

/** Makes every file write beyond limit bytes fail (EFBIG instead of the signal), for its lifetime. */
class ScopedFileSizeLimit
{
public:
    // SIGXFSZ is ignored so that a write past the limit fails with an error instead of terminating
    // the test process. Only the soft limit is lowered, so restoring the previous values stays
    // permitted.
    explicit ScopedFileSizeLimit(rlim_t limit)
    {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit lowered = previous;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // The size limit is restored before the handler, so no write between these two steps can meet
    // the lowered limit while the signal is still ignored.
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};
} // namespace

TEST_F(PresetFileTest, SaveAsAppendsTheExtensionUnlessTheNameHasItInAnyCase)
{
    const auto dir = folder();
    const struct
    {
        const char* chosen;
        const char* completed;
    } cases[]{{"Bass", "Bass.qvpreset"},
              {"Bass.qvpreset", "Bass.qvpreset"},
              {"Bass.QVPreset", "Bass.QVPreset"},
              {"Bass.txt", "Bass.txt.qvpreset"},
              {"Bass.qvpreset.old", "Bass.qvpreset.old.qvpreset"}};
    // The extension is matched without regard to case, and only as the last extension: "Bass.txt"
    // and "Bass.qvpreset.old" both get ".qvpreset" appended.
    for (const auto& c : cases)
        EXPECT_EQ(QvPresetFile::withPresetExtension(dir.getChildFile(c.chosen)),
                  dir.getChildFile(c.completed))
            << c.chosen;
}

TEST_F(PresetFileTest, ACompletedNameThatExistsAsksBeforeOverwritingWhetherTypedWithItsExtensionOrNot)
{
    ASSERT_TRUE(folder().createDirectory());
    ASSERT_TRUE(folder().getChildFile("Lead.qvpreset").replaceWithText("old"));

    // "Lead" completes to the existing Lead.qvpreset, so the question is asked whether or not the
    // extension was typed.
    EXPECT_TRUE(QvPresetFile::needsOverwriteQuestion(folder().getChildFile("Lead")));
    EXPECT_TRUE(QvPresetFile::needsOverwriteQuestion(folder().getChildFile("Lead.qvpreset")));
    EXPECT_FALSE(QvPresetFile::needsOverwriteQuestion(folder().getChildFile("Pad")));
}

TEST_F(PresetFileTest, AWriteCreatesMissingFoldersAndReplacesTheFileWholeInTheDefaultTextFormat)
{
    // Neither "deep" nor "er" exists yet, and the write must create both.
    const auto target = folder().getChildFile("deep/er/Bass.qvpreset");
    juce::XmlElement first("QVTARVEX");
    first.setAttribute("presetName", "one");
    ASSERT_TRUE(QvPresetFile::write(first, target));

    juce::XmlElement second("QVTARVEX");
    second.setAttribute("presetName", "two");
    ASSERT_TRUE(QvPresetFile::write(second, target));

    const auto text = target.loadFileAsString();
    // The default text format starts with an XML declaration and puts the root element on its own
    // line.
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << text;
    EXPECT_TRUE(text.contains("\n<QVTARVEX")) << text;
    EXPECT_EQ(juce::parseXML(text)->getStringAttribute("presetName"), "two");
    // The second write replaced the first completely, and no temporary file is left next to the
    // target.
    EXPECT_EQ(namesIn(target.getParentDirectory()), juce::StringArray{"Bass.qvpreset"}); // no temporary left
}

TEST_F(PresetFileTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    const auto target = folder().getChildFile("Bass.qvpreset");
    ASSERT_TRUE(folder().createDirectory());
    ASSERT_TRUE(target.replaceWithText("old preset"));

    const auto big = processor.getXmlStateForSaveingPreset();
    {
        // A 64-byte limit is far below the size of the full state, so the write fails partway
        // through. The old content must survive, so the target may only be replaced after a
        // complete write.
        const ScopedFileSizeLimit limit(64); // the disk fills up halfway through the write
        EXPECT_FALSE(QvPresetFile::write(big, target));
    }
    EXPECT_EQ(target.loadFileAsString(), "old preset");
    EXPECT_EQ(namesIn(folder()), juce::StringArray{"Bass.qvpreset"});

    // A folder in the target's place, and a file in place of its folder.
    ASSERT_TRUE(folder().getChildFile("Dir.qvpreset").createDirectory());
    // Both writes fail: one target is a directory, and the other's parent folder is the existing
    // file "Bass.qvpreset".
    EXPECT_FALSE(QvPresetFile::write(big, folder().getChildFile("Dir.qvpreset")));
    EXPECT_FALSE(QvPresetFile::write(big, target.getChildFile("x.qvpreset")));
    EXPECT_EQ(target.loadFileAsString(), "old preset");
}

TEST_F(PresetFileTest, ASavedPresetBecomesCurrentOnlyAfterItsWriteSucceeded)
{
    set("global_transp", 3.0f);
    processor.setPresetName("Before");
    // Known earlier values make any change made by a failed save visible.
    processor.currentPresetPath = "/earlier/Before.qvpreset";
    processor.lastSaveAsPath = "/earlier";

    // Failure: nothing about the current preset changes.
    ASSERT_TRUE(folder().createDirectory());
    const auto blocker = folder().getChildFile("blocker");
    ASSERT_TRUE(blocker.replaceWithText("a file, not a folder"));
    // A file stands where the parent folder should be, so both save and save-as fail.
    for (bool saveAs : {false, true})
        EXPECT_FALSE(QvMainMenuHandler::savePreset(blocker.getChildFile("New.qvpreset"), processor, saveAs));
    EXPECT_EQ(processor.presetName.toString(), "Before");
    EXPECT_EQ(processor.currentPresetPath, "/earlier/Before.qvpreset");
    EXPECT_EQ(processor.lastSaveAsPath, "/earlier");

    // Save over the current file keeps the save-as folder; save as moves it.
    const auto saved = folder().getChildFile("sub/New.qvpreset");
    // A plain save leaves the save-as folder alone. A save-as then moves it to the saved file's
    // folder.
    ASSERT_TRUE(QvMainMenuHandler::savePreset(saved, processor, false));
    EXPECT_EQ(processor.lastSaveAsPath, "/earlier");
    ASSERT_TRUE(QvMainMenuHandler::savePreset(saved, processor, true));
    // The preset name is the file name without its extension.
    EXPECT_EQ(processor.presetName.toString(), "New");
    EXPECT_EQ(processor.currentPresetPath, saved.getFullPathName());
    EXPECT_EQ(processor.lastSaveAsPath, saved.getParentDirectory().getFullPathName());

    // The file holds the state under its own name and loads back.
    auto xml = juce::parseXML(saved);
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getStringAttribute("presetName"), "New");
    set("global_transp", 0.0f);
    processor.loadStateFromXML(xml.get());
    EXPECT_EQ(valueOf("global_transp"), 3.0f);
}
