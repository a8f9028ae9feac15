/*
 * Saves HOME, XDG_CONFIG_HOME and XDG_DATA_HOME in the constructor, points HOME at a fresh
 * temporary directory and unsets the other two. The destructor restores each variable to its saved
 * value or unset state, then deletes the directory.
 */
#include "TestHome.h"
#include <cstdlib>

namespace
{
const char* const controlledVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
}

TestHome::TestHome()
    : folder(juce::File::createTempFile("qvt-home"))
{
    for (const auto* name : controlledVariables)
    {
        const char* value = std::getenv(name);
        // wasSet tells an unset variable from one set to an empty string, which previousValues
        // alone cannot do.
        wasSet.add(value != nullptr);
        previousValues.add(value != nullptr ? juce::String::fromUTF8(value) : juce::String());
    }
    folder.createDirectory();
    setenv("HOME", folder.getFullPathName().toRawUTF8(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
}

TestHome::~TestHome()
{
    for (int i = 0; i < (int)std::size(controlledVariables); ++i)
    {
        if (wasSet[i])
            setenv(controlledVariables[i], previousValues[i].toRawUTF8(), 1);
        else
            unsetenv(controlledVariables[i]);
    }
    folder.deleteRecursively();
}

juce::File TestHome::getSettingsFolder() const
{
    return folder.getChildFile(".config").getChildFile("QV-Plugins");
}
