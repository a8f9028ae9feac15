#pragma once

#include <JuceHeader.h>
#include <gtest/gtest.h>

/** Points HOME at a fresh temporary folder for the life of a test and clears XDG_CONFIG_HOME and
    XDG_DATA_HOME, so that settings, MIDI-table and preset files land there and never in a real user's
    folders, whatever the user's environment says. */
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
    juce::StringArray previousValues;
    juce::Array<bool> wasSet;
};

/** Base fixture for every test that builds a processor. */
class TempHomeTest : public ::testing::Test
{
protected:
    TestHome home;
};
