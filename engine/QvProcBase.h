#pragma once

#include <JuceHeader.h>
#include "engine/QvFixedQueue.h"

/** Trigger-note events of one block: the note-on's sample offset, or -1 for a note-off. Filled by the
    processor and taken by the engine, both on the render thread. */
using QvTriggerQueue = QvFixedQueue<int, 2048>;

/** Base of the engine and the modulation processor: an internal juce::AudioProcessor that no host ever
    sees, so its host-facing answers are fixed and trivial. */
class QvProcBase : public juce::AudioProcessor
{
public:
    QvProcBase();
    ~QvProcBase() override = default;

    virtual void initialize() = 0;
    /** The engine's block (render thread). */
    virtual void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiOut, int numSamples,
                              QvTriggerQueue& triggerEvents);
    virtual void setBpm(float newBpm);
    /** A parameter change, value in the parameter's own range; any thread. */
    virtual void parameterChanged(const juce::String& id, float value);
    virtual void makeChildUnits() {}

    /** The framework's current sample rate when it is above 0, else 44100. */
    float getMySamplerate() const;

    // juce::AudioProcessor
    const juce::String getName() const override { return "QV-Tarvex"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}
    bool isBusesLayoutSupported(const BusesLayout&) const override { return true; }

protected:
    float sampleRate = 44100.0f;
    float bpm = 1.0f;
    int maxBlockSize = 0;
    bool firstBlockDone = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvProcBase)
};
