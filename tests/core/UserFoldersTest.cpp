/*
 * Checks where PluginSettingState puts settings and presets, and how it moves files left at an
 * earlier settings place. The XDG variables count only when set, non-empty and absolute; otherwise
 * the folders fall back to fixed paths under the temporary home. A getSettingsFolder call moves
 * what is at the earlier place into the current folder and keeps whichever copy of a file is
 * newer. A later call removes the earlier folders once they are empty.
 */
#include "TestHome.h"
#include "core/PluginSettingState.h"
#include "core/QvUserFolders.h"
#include <cstdlib>

namespace
{
class UserFoldersTest : public TempHomeTest
{
protected:
    juce::File inHome(const juce::String& relative) const { return home.getFolder().getChildFile(relative); }

    // A null value unsets the variable, so the case table can also cover an absent one; the 1
    // makes setenv overwrite an earlier value.
    static void setVariable(const char* name, const char* value)
    {
        if (value == nullptr)
            unsetenv(name);
        else
            setenv(name, value, 1);
    }

    // Sets the modification time as well, because the move chooses between two copies of a file by
    // which one is newer.
    juce::File write(const juce::File& file, const juce::String& text, juce::Time modified) const
    {
        EXPECT_TRUE(file.getParentDirectory().createDirectory());
        EXPECT_TRUE(file.replaceWithText(text));
        EXPECT_TRUE(file.setLastModificationTime(modified));
        return file;
    }
};
} // namespace

TEST_F(UserFoldersTest, TheFoldersFollowTheXdgVariablesUnlessTheyAreEmptyOrRelative)
{
    const auto config = inHome("cfg").getFullPathName();
    const auto data = inHome("data").getFullPathName();
    const struct
    {
        const char* configValue;
        const char* dataValue;
        juce::String settings, presets;
    } cases[]{
        {nullptr, nullptr, ".config/QV-Plugins", ".local/share/Audio/Presets/QV-Plugins/QV-Tarvex"},
        {"", "", ".config/QV-Plugins", ".local/share/Audio/Presets/QV-Plugins/QV-Tarvex"},
        {"rel/cfg", "rel/data", ".config/QV-Plugins", ".local/share/Audio/Presets/QV-Plugins/QV-Tarvex"},
        {config.toRawUTF8(), data.toRawUTF8(), "cfg/QV-Plugins", "data/Audio/Presets/QV-Plugins/QV-Tarvex"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.configValue == nullptr ? "unset" : c.configValue);
        setVariable("XDG_CONFIG_HOME", c.configValue);
        setVariable("XDG_DATA_HOME", c.dataValue);
        EXPECT_EQ(PluginSettingState::getSettingsFolder(), inHome(c.settings));
        EXPECT_EQ(PluginSettingState::getDefaultPresetFolder(), inHome(c.presets));
        EXPECT_FALSE(inHome(c.presets).exists()); // made by the first save only
    }
}

TEST_F(UserFoldersTest, FilesAtTheEarlierPlaceMoveOnceAndNothingIsLost)
{
    const auto earlier = inHome(".config/Application Support/QV-Plugins");
    const auto now = home.getSettingsFolder();
    // An hour back, so the copies dated five minutes later are still in the past.
    const auto t = juce::Time::getCurrentTime() - juce::RelativeTime::hours(1);
    write(earlier.getChildFile("QV-Tarvex.settings"), "settings", t);
    write(earlier.getChildFile("sub/.hidden"), "hidden", t);
    // Newer at the new place: kept, and the earlier copy stays where it was.
    write(earlier.getChildFile("QV-Tarvex.miditable"), "earlier table", t);
    write(now.getChildFile("QV-Tarvex.miditable"), "newer table", t + juce::RelativeTime::minutes(5));
    // Older at the new place: the earlier, newer file replaces it.
    write(earlier.getChildFile("Other.settings"), "newer other", t + juce::RelativeTime::minutes(5));
    write(now.getChildFile("Other.settings"), "older other", t);

    // This call performs the move; the checks below show its result.
    EXPECT_EQ(PluginSettingState::getSettingsFolder(), now);

    EXPECT_EQ(now.getChildFile("QV-Tarvex.settings").loadFileAsString(), "settings");
    EXPECT_EQ(now.getChildFile("sub/.hidden").loadFileAsString(), "hidden");
    EXPECT_EQ(now.getChildFile("QV-Tarvex.miditable").loadFileAsString(), "newer table");
    EXPECT_EQ(now.getChildFile("Other.settings").loadFileAsString(), "newer other");
    EXPECT_EQ(earlier.getChildFile("QV-Tarvex.miditable").loadFileAsString(), "earlier table");
    EXPECT_FALSE(earlier.getChildFile("QV-Tarvex.settings").exists());
    // The hidden file moved too, and its emptied subfolder was removed.
    EXPECT_FALSE(earlier.getChildFile("sub").exists());

    // Once nothing is left there, the earlier folders go.
    ASSERT_TRUE(earlier.getChildFile("QV-Tarvex.miditable").deleteFile());
    // A second call finds the earlier place empty and removes it up to the Application Support
    // folder, leaving the kept newer copy alone.
    PluginSettingState::getSettingsFolder();
    EXPECT_FALSE(inHome(".config/Application Support").exists());
    EXPECT_EQ(now.getChildFile("QV-Tarvex.miditable").loadFileAsString(), "newer table");
}

TEST_F(UserFoldersTest, AProcessorFindsSettingsLeftAtTheEarlierPlace)
{
    write(inHome(".config/Application Support/QV-Plugins/QV-Tarvex.settings"),
          "<QVTARVEX presetLocation=\"/srv/presets\" window_width=\"1350\" window_height=\"702\"/>",
          juce::Time::getCurrentTime());
    // getSettingFile reads the file from the earlier place, so the preset location and window size
    // written there come back, and the file now exists in the current folder.
    PluginSettingState state;
    state.getSettingFile();
    EXPECT_EQ(state.presetLocation.toString(), "/srv/presets");
    EXPECT_EQ(state.getLastWidthHeight(), juce::Point<int>(1350, 702));
    EXPECT_TRUE(home.getSettingsFolder().getChildFile("QV-Tarvex.settings").existsAsFile());
}
