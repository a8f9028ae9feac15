#include <JuceHeader.h>
#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char** argv)
{
    // Nothing in this binary may touch the real user's files, even outside a TempHomeTest.
    const auto home = juce::File::createTempFile("qvt-tests-home");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    // A user's own XDG folders would otherwise win over HOME.
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    home.deleteRecursively();
    return result;
}
