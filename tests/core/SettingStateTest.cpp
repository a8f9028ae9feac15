/*
 * Checks how the per-user settings file is created, read, defaulted and rewritten. The fixture
 * points at one file under the temporary home and reads or writes it as raw text. Each case can
 * plant a file, build a PluginSettingState or a whole processor, call getSettingFile to read it,
 * and then inspect both the object's fields and what is on disk. Reading and writing are checked
 * together because the state writes back what it settles on, so the in-memory value and the file
 * must agree after each step.
 */
#include "TestHome.h"
#include "core/PluginProcessor.h"

namespace
{
// Every helper resolves through home.getSettingsFolder(), so reads and writes follow whichever
// folder the temporary home gives.
class SettingStateTest : public TempHomeTest
{
protected:
    // The single path that every read and write in these tests goes to.
    juce::File settingsFile() const { return home.getSettingsFolder().getChildFile("QV-Tarvex.settings"); }

    void writeSettings(const juce::String& text) const
    {
        // The folder is created first so a file can be planted before any settings state or
        // processor has run in this home.
        home.getSettingsFolder().createDirectory();
        // A fatal gtest assertion here only returns from this helper, not from the calling test.
        ASSERT_TRUE(settingsFile().replaceWithText(text));
    }

    std::unique_ptr<juce::XmlElement> readSettings() const
    {
        // parseXML gives nullptr for empty or non-XML text, which is why callers check the result
        // with ASSERT_NE before using it.
        return juce::parseXML(settingsFile().loadFileAsString());
    }
};

/** The per-user default under the test's HOME, with no XDG variable set. */
juce::String defaultPresetPath()
{
    return juce::File::getSpecialLocation(juce::File::userHomeDirectory)
        .getChildFile(".local/share/Audio/Presets/QV-Plugins/QV-Tarvex")
        .getFullPathName();
}
} // namespace

// Constructing the processor is enough to write the file; attribute names and values are checked
// by position, so their order is part of the expected layout.
TEST_F(SettingStateTest, FirstStartCreatesTheFolderAndAFileWithTheDefaultsInOrder)
{
    QvtarvexAudioProcessor processor;

    auto xml = readSettings();
    ASSERT_NE(xml, nullptr);
    EXPECT_TRUE(xml->hasTagName("QVTARVEX"));
    // Checking exactly four attributes first means an extra one fails here instead of shifting the
    // positional checks below.
    ASSERT_EQ(xml->getNumAttributes(), 4);
    const juce::StringArray names{"presetLocation", "window_width", "window_height", "openglonoff"};
    const juce::StringArray values{defaultPresetPath(), "900", "468", "0"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(xml->getAttributeName(i), names[i]);
        EXPECT_EQ(xml->getAttributeValue(i), values[i]);
    }

    EXPECT_EQ(processor.presetLocation.toString(), defaultPresetPath());
    EXPECT_EQ(processor.getLastWidthHeight(), juce::Point<int>(900, 468));
    EXPECT_FALSE(juce::File(defaultPresetPath()).exists()); // computed, never created
}

TEST_F(SettingStateTest, StoredSizesAreReadAndUnusableOnesFallBackToTheDefault)
{
    struct Case
    {
        const char* file;
        juce::Point<int> size;
    };
    // Width and height fall back as a pair. In the second case the height 702 is usable, yet the
    // zero width sends both to 900x468; a negative height, missing size attributes or non-numeric
    // text do the same.
    const Case cases[] = {
        {R"(<QVTARVEX presetLocation="/p" window_width="1350" window_height="702" openglonoff="1"/>)",
         {1350, 702}},
        {R"(<QVTARVEX presetLocation="/p" window_width="0" window_height="702" openglonoff="0"/>)",
         {900, 468}},
        {R"(<QVTARVEX presetLocation="/p" window_width="1350" window_height="-5" openglonoff="0"/>)",
         {900, 468}},
        {R"(<QVTARVEX presetLocation="/p" openglonoff="0"/>)", {900, 468}},
        {R"(<QVTARVEX presetLocation="/p" window_width="abc" window_height="702"/>)", {900, 468}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        writeSettings(c.file);
        {
            // The inner scope ends the state's life before the file is read back, so whatever it
            // writes while reading or on destruction is on disk by then.
            PluginSettingState state;
            state.getSettingFile();
            EXPECT_EQ(state.getLastWidthHeight(), c.size);
            // The folder is judged apart from the size: "/p" is kept even in the cases where the
            // size falls back.
            EXPECT_EQ(state.presetLocation.toString(), "/p");
        }
        auto xml = readSettings();
        ASSERT_NE(xml, nullptr);
        // The file ends up holding the size the getter reports, so a fallback size is also written
        // back to disk.
        EXPECT_EQ(xml->getIntAttribute("window_width"), c.size.x);
        EXPECT_EQ(xml->getIntAttribute("window_height"), c.size.y);
        EXPECT_EQ(xml->getStringAttribute("presetLocation"), "/p");
    }
}

TEST_F(SettingStateTest, AnUnreadableFileGivesTheDefaultsAndIsReplacedOnTheNextWrite)
{
    // Empty text, non-XML text and well-formed XML with another root tag all count as unreadable,
    // even though the third holds a usable width of 1350.
    for (const juce::String text : {"", "not xml at all <<<", "<Other window_width=\"1350\"/>"})
    {
        SCOPED_TRACE(text);
        writeSettings(text);
        PluginSettingState state;
        state.getSettingFile();
        EXPECT_EQ(state.getLastWidthHeight(), juce::Point<int>(900, 468));
        EXPECT_EQ(state.presetLocation.toString(), defaultPresetPath());

        // 1000x520 keeps the 900:468 proportion (1000*468 = 520*900), as every size these tests
        // expect to be stored does.
        state.setLastWidthHeight({1000, 520});
        auto xml = readSettings();
        ASSERT_NE(xml, nullptr);
        EXPECT_TRUE(xml->hasTagName("QVTARVEX"));
        EXPECT_EQ(xml->getIntAttribute("window_width"), 1000);
        // The replacement file takes the default folder, not anything from the unreadable text.
        EXPECT_EQ(xml->getStringAttribute("presetLocation"), defaultPresetPath());
    }
}

TEST_F(SettingStateTest, ExternalEntitiesInTheFileAreNotResolved)
{
    const auto secret = home.getFolder().getChildFile("secret.txt");
    secret.replaceWithText("SECRET");
    // The DOCTYPE declares an external entity that points at the secret file; resolving it would
    // put "SECRET" into presetLocation.
    writeSettings("<!DOCTYPE QVTARVEX [<!ENTITY x SYSTEM \"" + secret.getFullPathName() +
                  "\">]><QVTARVEX presetLocation=\"&x;\" window_width=\"1350\" window_height=\"702\"/>");
    PluginSettingState state;
    state.getSettingFile();
    EXPECT_FALSE(state.presetLocation.toString().contains("SECRET"));
}

// An attribute the program never writes ("extra") must survive a read and a rewrite. openglonoff
// is read as true from "1" and written back as 1 without the test touching it.
TEST_F(SettingStateTest, RewritesKeepAttributesTheProgramDoesNotWrite)
{
    writeSettings(
        R"(<QVTARVEX presetLocation="/p" window_width="1350" window_height="702" openglonoff="1" extra="keep"/>)");
    PluginSettingState state;
    state.getSettingFile();
    EXPECT_TRUE(state.openglonoff);

    state.setLastWidthHeight({1200, 624});
    state.presetLocation = "/q";
    // presetLocation is assigned directly after the size was set, so this explicit write is what
    // puts "/q" into the file.
    state.updateSettingFile();

    auto xml = readSettings();
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getStringAttribute("extra"), "keep");
    EXPECT_EQ(xml->getStringAttribute("presetLocation"), "/q");
    EXPECT_EQ(xml->getIntAttribute("window_width"), 1200);
    EXPECT_EQ(xml->getIntAttribute("window_height"), 624);
    EXPECT_EQ(xml->getIntAttribute("openglonoff"), 1);
}

TEST_F(SettingStateTest, ANewHeightAloneIsNotStoredAndDoesNotTouchTheFile)
{
    PluginSettingState state;
    state.getSettingFile();
    // The marker is planted after getSettingFile has read the file, so any write the state makes
    // afterwards would replace it.
    const juce::String marker =
        R"(<QVTARVEX presetLocation="/marker" window_width="900" window_height="468"/>)";
    writeSettings(marker);

    // Only the height differs from the stored 900x468. The getter keeps 468, and the byte-for-byte
    // comparison shows no write happened at all.
    state.setLastWidthHeight({900, 600});
    EXPECT_EQ(state.getLastWidthHeight(), juce::Point<int>(900, 468));
    EXPECT_EQ(settingsFile().loadFileAsString(), marker);
}

TEST_F(SettingStateTest, TheEarlierSystemDefaultCountsAsUnsetAndAnyOtherStoredFolderIsKept)
{
    // Every first start of an earlier version stored this folder, which users cannot write.
    const auto earlierDefault = juce::File::getSpecialLocation(juce::File::commonApplicationDataDirectory)
                                    .getChildFile("Audio/Presets/QV-Plugins/QV-Tarvex")
                                    .getFullPathName();
    // The earlier default, with or without a trailing slash, is replaced by the per-user default;
    // any other stored folder is kept exactly as written.
    for (const auto& [stored, expected] :
         {std::pair{earlierDefault, defaultPresetPath()},
          std::pair{earlierDefault + "/", defaultPresetPath()},
          std::pair{juce::String("/opt/Audio/Presets/Mine"), juce::String("/opt/Audio/Presets/Mine")}})
    {
        SCOPED_TRACE(stored);
        writeSettings("<QVTARVEX presetLocation=\"" + stored +
                      "\" window_width=\"900\" window_height=\"468\"/>");
        PluginSettingState state;
        state.getSettingFile();
        EXPECT_EQ(state.presetLocation.toString(), expected);
        // Reading the file right after getSettingFile shows that the replacement folder is also
        // written back, not only held in memory.
        EXPECT_EQ(readSettings()->getStringAttribute("presetLocation"), expected);
    }
}

TEST_F(SettingStateTest, AChosenPresetFolderIsStoredAndACancelChangesNothing)
{
    PluginSettingState state;
    state.getSettingFile();
    const auto chosen = home.getFolder().getChildFile("MyPresets");
    juce::File answer, askedStart;
    // The injected chooser opens no dialog. It records the folder it was started from and answers
    // at once with whatever `answer` holds.
    state.setPresetFolderChooser(
        [&](const juce::File& start, std::function<void(const juce::File&)> onChosen)
        {
            askedStart = start;
            onChosen(answer);
        });

    // An empty File acts as a cancel: the location stays at the default, and the file keeps the
    // default that getSettingFile wrote.
    answer = juce::File();
    state.selectPresetFolderLocation();
    // The chooser starts at the parent of the current preset folder.
    EXPECT_EQ(askedStart, juce::File(defaultPresetPath()).getParentDirectory());
    EXPECT_EQ(state.presetLocation.toString(), defaultPresetPath());
    EXPECT_EQ(readSettings()->getStringAttribute("presetLocation"), defaultPresetPath());

    answer = chosen;
    state.selectPresetFolderLocation();
    EXPECT_EQ(state.presetLocation.toString(), chosen.getFullPathName());
    EXPECT_EQ(readSettings()->getStringAttribute("presetLocation"), chosen.getFullPathName());
}

TEST_F(SettingStateTest, TheProcessorRewritesTheFileWhenItIsDestroyed)
{
    {
        QvtarvexAudioProcessor processor;
        // The file is replaced after the processor has written its own, so what is read afterwards
        // comes from the rewrite at destruction. That rewrite keeps "other", stores the changed
        // openglonoff and fills in the default width.
        writeSettings(R"(<QVTARVEX other="1"/>)");
        processor.openglonoff = true;
    }
    auto xml = readSettings();
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getIntAttribute("other"), 1);
    EXPECT_EQ(xml->getIntAttribute("openglonoff"), 1);
    EXPECT_EQ(xml->getIntAttribute("window_width"), 900);
}
