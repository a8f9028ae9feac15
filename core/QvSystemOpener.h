#pragma once

#include <JuceHeader.h>
#include <functional>

/** Hands folders and web links to the system's opener without a shell.

    The framework's own calls (File::startAsProcess, revealToUser, URL::launchInDefaultBrowser) run
    "/bin/sh -c" on Linux with the path merely quoted, so a folder name holding shell characters would run
    commands. Here the opener is started with the path or link as an argument of its own.

    Message thread.
*/
class QvSystemOpener
{
public:
    /** Starts a program with these arguments (the first names the program); returns whether it started. */
    using Launcher = std::function<bool(const juce::StringArray& command)>;

    /** Opens folder in the system's file browser; false when it is not an existing folder or nothing could
        be started. */
    static bool openFolder(const juce::File& folder);
    /** Opens an https link in the system's browser; false for any other kind of link or when nothing
        could be started. */
    static bool openLink(const juce::URL& link);

    /** Replaces the system launcher (tests, which must never start anything); an empty function restores
        it. */
    static void setLauncher(Launcher launcher);

private:
    static bool launch(const juce::StringArray& command);
};
