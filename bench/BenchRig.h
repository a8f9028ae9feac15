#pragma once

#include <JuceHeader.h>
#include "core/PluginProcessor.h"
#include "host/QvHeadlessHost.h"

/** A processor in the shared headless host, prepared at 44100 Hz on a playing transport at 120 bpm, and
    the setups the benchmarks measure it in. Output is dropped after every block, so a long run keeps no
    events and allocates nothing once the host's buffers have grown.

    Call it from one thread; changes made through it are the editor's (message-thread) kind.
*/
class BenchRig
{
public:
    static constexpr double sampleRate = 44100.0;
    static constexpr int numEngines = 5;

    /** Prepares a fresh processor for blocks of blockSize samples, transport playing at 120 bpm. */
    explicit BenchRig(int blockSize);

    /** Sets a parameter to a value in its own range. */
    void set(const juce::String& id, float value);

    /** Fills the steps of every engine's pattern with random values from a fixed seed. */
    void randomisePatterns(juce::int64 seed);

    /** Selects the engine (0 Acid .. 4 Hexa). */
    void selectEngine(int seqType);

    enum class Modulation
    {
        off,      // both generators off, no slot active
        defaults, // as a new instance plays: both generators running as LFOs, no slot active
        fourSlots // all four slots active on two smoothed LFOs
    };

    /** Sets up the modulation section. fourSlots aims the slots at pitch, pitch bend, a controller and
        an engine target that the engine seqType reads. */
    void setModulation(Modulation mode, int seqType);

    /** Runs one block and advances the transport by its length. */
    void runBlock();

    /** The real-time budget of one block of numSamples samples, in seconds. */
    static double budgetSeconds(int numSamples) { return numSamples / sampleRate; }

    static const char* engineName(int seqType);

    QvtarvexAudioProcessor processor;

private:
    const int blockSize;
    QvHeadlessHost host;

    JUCE_DECLARE_NON_COPYABLE(BenchRig)
};
