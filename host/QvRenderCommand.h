#pragma once

#include <JuceHeader.h>
#include <ostream>
#include "core/QvStateFileReader.h"

class QvtarvexAudioProcessor;

/** The qvtarvex-render command: plays the plug-in in the headless host from a preset, parameter overrides
    and a file of input events, and writes what the plug-in sends as a standard MIDI file (--out) and as one
    text line per event ("block offset absolute_sample hexbytes", --events). It writes only the files it is
    asked for.

    run() takes the arguments without the program name, writes results to `out` and every message to `err`,
    and returns the exit code. Outside input never asserts or crashes: a bad argument, an unknown parameter
    or a file that cannot be read or written gives a message and a non-zero code. Call it on the message
    thread of a program that holds a juce::ScopedJuceInitialiser_GUI.
*/
class QvRenderCommand
{
public:
    enum ExitCode
    {
        exitOk = 0,
        exitFailed = 1,       // a file could not be read or written, or holds bad data
        exitBadArguments = 2, // the command line itself is wrong
    };

    static constexpr double sampleRate = 44100.0;
    /** Upper bound of played plus stopped blocks, so that a typo cannot fill the memory. */
    static constexpr juce::int64 maxBlocks = 1000000;

    QvRenderCommand(std::ostream& out, std::ostream& err);

    int run(const juce::StringArray& args);

    static juce::String getHelpText();

    /** Shortest decimal text that reads back as the same float ("0.63", not "0.629999995"). */
    static juce::String formatNumber(float value);

private:
    struct InputEvent
    {
        juce::int64 sample = 0;
        juce::MidiMessage message;
    };

    struct Options
    {
        juce::File preset;
        juce::StringArray overrides; // "ID=VALUE", checked against the processor's parameters
        double bpm = 120.0;
        int bars = 1;
        int blocks = 0; // 0: play --bars instead
        int blockSize = 512;
        double startPpq = 0.0;
        int stopBlocks = 2;
        juce::File input;
        juce::File out;      // none: no MIDI file
        juce::String events; // empty: none; "-": standard output
        bool help = false;
        bool listParams = false;
    };

    juce::Result parseArguments(const juce::StringArray& args);
    // Both succeed with nothing read when no file was given.
    juce::Result readPreset(QvStateFileReader::Result& preset) const;
    juce::Result readInputEvents(std::vector<InputEvent>& events) const;
    juce::Result applyOverrides(QvtarvexAudioProcessor& processor) const;
    void listParameters(QvtarvexAudioProcessor& processor) const;
    juce::int64 getNumPlayedSamples() const;
    int fail(const juce::Result& result, int exitCode) const;

    std::ostream& out;
    std::ostream& err;
    Options options;

    JUCE_DECLARE_NON_COPYABLE(QvRenderCommand)
};
