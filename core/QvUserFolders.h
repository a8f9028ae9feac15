#pragma once

#include <JuceHeader.h>

/** Where the plug-in keeps its per-user files.

    On Linux the folders follow the XDG base directories: settings and MIDI-table files under
    $XDG_CONFIG_HOME (else ~/.config) + "/QV-Plugins", presets under $XDG_DATA_HOME (else ~/.local/share)
    + "/Audio/Presets/QV-Plugins/QV-Tarvex". The framework reads only HOME, so the variables are read here;
    an empty or relative value is ignored. Other systems keep the framework's folders.

    Message thread (the settings folder may move files).
*/
class QvUserFolders
{
public:
    /** The folder of the settings and MIDI-table files (not created here). On Linux, files still lying at
        the earlier place (~/.config/Application Support/QV-Plugins) are moved here first. */
    static juce::File getSettingsFolder();
    /** The preset folder used until the user chooses one (not created here). */
    static juce::File getDefaultPresetFolder();
    /** Whether a stored preset folder is the one earlier versions stored by default (a system folder on
        Linux that users cannot write), which counts as no choice at all. */
    static bool isEarlierDefaultPresetFolder(const juce::String& stored);

    /** The XDG base folder named by variable, or fallback when the variable is unset, empty or relative. */
    static juce::File getXdgFolder(const char* variable, const juce::File& fallback);

    /** Moves every file below from to the same place below to, creating folders as needed. A file already
        at its new place is replaced only when the one being moved is newer; otherwise the moved one stays
        where it was, so nothing is lost. Empty folders left behind in from are removed, from included. */
    static void moveFilesInto(const juce::File& from, const juce::File& to);

    /** The settings folder of earlier versions on Linux. */
    static juce::File getEarlierSettingsFolder();
};
