#include "TestHome.h"
#include <cstdlib>

TestHome::TestHome()
    : folder(juce::File::createTempFile("qvt-home"))
    , previousHome(juce::SystemStats::getEnvironmentVariable("HOME", {}))
{
    folder.createDirectory();
    setenv("HOME", folder.getFullPathName().toRawUTF8(), 1);
}

TestHome::~TestHome()
{
    setenv("HOME", previousHome.toRawUTF8(), 1);
    folder.deleteRecursively();
}

juce::File TestHome::getSettingsFolder() const
{
    return folder.getChildFile(".config").getChildFile("Application Support").getChildFile("QV-Plugins");
}
