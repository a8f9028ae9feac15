#pragma once

#include <JuceHeader.h>
#include <gtest/gtest.h>

/** Points HOME at a fresh temporary folder for the life of a test, so that settings and MIDI-table files
    are written there and never into a real user's folders. */
class TestHome
{
public:
    TestHome();
    ~TestHome();

    juce::File getFolder() const { return folder; }
    /** The folder that holds the plug-in's settings and MIDI-table files under this HOME. */
    juce::File getSettingsFolder() const;

private:
    juce::File folder;
    juce::String previousHome;
};

/** Base fixture for every test that builds a processor. */
class TempHomeTest : public ::testing::Test
{
protected:
    TestHome home;
};
