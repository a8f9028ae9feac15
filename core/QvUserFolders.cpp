/*
 * Works out the per-user folders. On Linux and BSD they come from the XDG variables, with
 * fallbacks below the home folder; other systems use the framework's special locations.
 * getSettingsFolder first moves files from the earlier settings folder with moveFilesInto, which
 * then prunes the empty folders it left behind.
 */
#include "core/QvUserFolders.h"

namespace
{
const juce::String makerFolder{"QV-Plugins"};
const juce::String presetSubPath{"Audio/Presets/QV-Plugins/QV-Tarvex"};

[[maybe_unused]] juce::File homeFolder()
{
    return juce::File::getSpecialLocation(juce::File::userHomeDirectory);
}

/** Removes folder and the empty folders below it, leaving any folder that still holds something. */
void removeEmptyFolders(const juce::File& folder)
{
    // Folder symlinks are neither followed nor entered, so the pruning stays inside from's own
    // tree and deletes nothing a link points to.
    for (const auto& sub :
         folder.findChildFiles(juce::File::findDirectories, false, "*", juce::File::FollowSymlinks::no))
        if (!sub.isSymbolicLink())
            removeEmptyFolders(sub);
    // This runs after the subfolders are pruned, so a folder whose subfolders all became empty is
    // removed as well.
    if (folder.findChildFiles(juce::File::findFilesAndDirectories, false).isEmpty())
        folder.deleteFile();
}
} // namespace

juce::File QvUserFolders::getXdgFolder(const char* variable, const juce::File& fallback)
{
    const auto value = juce::SystemStats::getEnvironmentVariable(variable, {});
    // The XDG rules: a relative path is invalid and must be ignored, like an empty one.
    if (value.isEmpty() || !juce::File::isAbsolutePath(value))
        return fallback;
    return juce::File(value);
}

juce::File QvUserFolders::getEarlierSettingsFolder()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile("Application Support")
        .getChildFile(makerFolder);
}

juce::File QvUserFolders::getSettingsFolder()
{
#if JUCE_LINUX || JUCE_BSD
    const auto folder =
        getXdgFolder("XDG_CONFIG_HOME", homeFolder().getChildFile(".config")).getChildFile(makerFolder);
    const auto earlier = getEarlierSettingsFolder();
    // The migration is skipped when both paths name the same folder (XDG_CONFIG_HOME set to the
    // earlier parent), so files are never moved onto themselves.
    if (earlier.isDirectory() && earlier != folder)
    {
        moveFilesInto(earlier, folder);
        // The parent is removed only when the move left it empty, so anything else stored there
        // stays.
        if (earlier.getParentDirectory().findChildFiles(juce::File::findFilesAndDirectories, false).isEmpty())
            earlier.getParentDirectory().deleteFile(); // "Application Support", made only for us
    }
    return folder;
#else
    return getEarlierSettingsFolder();
#endif
}

juce::File QvUserFolders::getDefaultPresetFolder()
{
#if JUCE_LINUX || JUCE_BSD
    return getXdgFolder("XDG_DATA_HOME", homeFolder().getChildFile(".local/share"))
        .getChildFile(presetSubPath);
#else
    return juce::File::getSpecialLocation(juce::File::commonApplicationDataDirectory)
        .getChildFile(presetSubPath);
#endif
}

bool QvUserFolders::isEarlierDefaultPresetFolder(const juce::String& stored)
{
#if JUCE_LINUX || JUCE_BSD
    const auto earlier = juce::File::getSpecialLocation(juce::File::commonApplicationDataDirectory)
                             .getChildFile(presetSubPath);
    // A relative stored string never counts as a match and is never turned into a File.
    return juce::File::isAbsolutePath(stored) && juce::File(stored) == earlier;
#else
    juce::ignoreUnused(stored);
    return false;
#endif
}

void QvUserFolders::moveFilesInto(const juce::File& from, const juce::File& to)
{
    for (const auto& file :
         from.findChildFiles(juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
    {
        const auto target = to.getChildFile(file.getRelativePathFrom(from));
        // If the folder cannot be made, the file stays in from, and so does its folder when
        // pruning.
        if (!target.getParentDirectory().createDirectory())
            continue;
        // An existing target that is newer or the same age wins, and the file being moved stays
        // where it was.
        if (!target.exists())
            file.moveFileTo(target);
        else if (target.existsAsFile() && file.getLastModificationTime() > target.getLastModificationTime())
            file.replaceFileIn(target); // a rename over it: the target is never missing meanwhile
    }
    removeEmptyFolders(from);
}
