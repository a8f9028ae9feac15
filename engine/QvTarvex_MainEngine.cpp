#include "engine/QvTarvex_MainEngine.h"

QvTarvex_MainEngine::QvTarvex_MainEngine()
{
    initialize();
    makeChildUnits();
}

QvTarvex_MainEngine::~QvTarvex_MainEngine() = default;

void QvTarvex_MainEngine::initialize()
{
    sampleRate = getMySamplerate();
    maxBlockSize = 512;
}

void QvTarvex_MainEngine::makeChildUnits()
{
    modSigGenProc = std::make_unique<QvModSigGenProc>();
    modBuffer.setSize(4, 8192);
    modBuffer.clear();
    masterClockSource = 0;
    modTargetIds.clearQuick();
    for (int k = 0; k < 4; ++k)
        modTargetIds.add(0);
}

void QvTarvex_MainEngine::prepareToPlay(double rate, int blockSize)
{
    sampleRate = (float)rate;
    if (blockSize > modBuffer.getNumSamples())
    {
        modBuffer.setSize(4, blockSize);
        modBuffer.clear();
        midiModHandler.setBufSize(blockSize);
    }
    maxBlockSize = juce::jmax(maxBlockSize, blockSize);
    modSigGenProc->prepareToPlay(rate, blockSize);
}

void QvTarvex_MainEngine::processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer& midiOut, int numSamples,
                                       QvTriggerQueue&)
{
    midiOut.clear();
    if (numSamples > modBuffer.getNumSamples())
    {
        // Only a host that breaks its announced block size gets here.
        modBuffer.setSize(4, numSamples);
        midiModHandler.setBufSize(numSamples);
    }
    modSigGenProc->processBlock(modBuffer, modTargetIds.getRawDataPointer(), numSamples);
}

void QvTarvex_MainEngine::parameterChanged(const juce::String& id, float value)
{
    if (modSigGenProc != nullptr)
        modSigGenProc->parameterChanged(id, value);
}

void QvTarvex_MainEngine::updateSnapshotStates(int, int, const juce::String&, float) {}

void QvTarvex_MainEngine::setCubaseFlag()
{
    startOnBeat.store(true, std::memory_order_relaxed);
    modSigGenProc->setStartOnBeat();
}
