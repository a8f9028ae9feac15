#include "core/PluginProcessor.h"
#include "gui/PluginEditor.h"

namespace
{
constexpr int patternSnapshotParam = 513;
constexpr int globalTranspParam = 554;

bool isCubaseHost()
{
    using HT = juce::PluginHostType;
    switch (HT().type)
    {
        case HT::SteinbergCubase4:
        case HT::SteinbergCubase5:
        case HT::SteinbergCubase5Bridged:
        case HT::SteinbergCubase6:
        case HT::SteinbergCubase7:
        case HT::SteinbergCubase8:
        case HT::SteinbergCubase8_5:
        case HT::SteinbergCubase9:
        case HT::SteinbergCubase9_5:
        case HT::SteinbergCubase10:
        case HT::SteinbergCubase10_5:
        case HT::SteinbergCubaseGeneric:
            return true;
        default:
            return false;
    }
}
} // namespace

QvtarvexAudioProcessor::QvtarvexAudioProcessor()
    : juce::AudioProcessor(BusesProperties())
{
    for (int k = 0; k < 12; ++k)
        keyCtrlNoteMap[36 + k] = {patternSnapshotParam, (float)k / 11.0f};
    for (int k = 0; k <= 24; ++k)
        keyCtrlNoteMap[60 + k] = {globalTranspParam, (float)k / 24.0f};

    engine = std::make_unique<QvTarvex_MainEngine>();
    keyboardState.reset();
    engineOutput.ensureSize((size_t)outputEventCapacity * 4);

    valueTreeState = std::make_unique<juce::AudioProcessorValueTreeState>(*this, undoManager.get());
    makeMyParamState();

    getSettingFile();
    getMidiTableSetting();

    if (isCubaseHost())
        engine->setCubaseFlag();

    startTimer(initialisingTimerId, initialisingSecondMs);
    startTimer(drainTimerId, drainIntervalMs);
}

QvtarvexAudioProcessor::~QvtarvexAudioProcessor()
{
    stopTimer(drainTimerId);
    stopTimer(initialisingTimerId);
    updateSettingFile();
    // Parameter changes from the tree's teardown must not reach a destroyed engine.
    for (const auto& id : QvParamBase::paramIDs)
        valueTreeState->removeParameterListener(id, this);
    engine.reset();
}

const juce::String QvtarvexAudioProcessor::getName() const
{
    return "QV-Tarvex";
}

void QvtarvexAudioProcessor::prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock)
{
    transportFollower.prepare(sampleRate);
    if ((unsigned int)maxBlockSize < (unsigned int)maximumExpectedSamplesPerBlock)
    {
        lastSampleRate = sampleRate;
        maxBlockSize = maximumExpectedSamplesPerBlock;
        engine->prepareToPlay(sampleRate, maxBlockSize);
    }
    else if (sampleRate != lastSampleRate)
    {
        lastSampleRate = sampleRate;
        engine->prepareToPlay(sampleRate, maxBlockSize);
    }
}

void QvtarvexAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    const int n = buffer.getNumSamples();

    if (!firstBlockDone)
    {
        firstBlockDone = true;
        engine->setPlayHead(&transportFollower);
    }
    transportFollower.beginBlock(getPlayHead(), n);

    keyboardState.processNextMidiBuffer(midiMessages, 0, n, true);

    if (!midiMessages.isEmpty())
    {
        triggerEvents.clear();
        // Events are in time order; one at a negative position counts at 0, one at n or later is lost.
        for (const auto metadata : midiMessages)
        {
            if (metadata.samplePosition >= n)
                break;
            routeMidiInput(metadata.getMessage(), juce::jmax(0, metadata.samplePosition));
        }
    }

    if (n <= 0)
        return;

    engineOutput.clear();
    engine->processBlock(buffer, engineOutput, n, triggerEvents);

    // An LV2 host gets the raw bytes of every event, and a meta event's 0xFF is a System Reset there.
    if (engineOutput.isEmpty() && wrapperType != wrapperType_LV2)
        engineOutput.addEvent(juce::MidiMessage::textMetaEvent(1, "d"), n - 1);

    // Incoming MIDI never passes through: the host receives only what the engine produced.
    midiMessages.clear();
    midiMessages.addEvents(engineOutput, 0, -1, 0);
}

void QvtarvexAudioProcessor::routeMidiInput(const juce::MidiMessage& message, int samplePos)
{
    if (message.isController())
    {
        if (learnArmed.load(std::memory_order_acquire))
            assignMidiCcToParam(message.getControllerNumber());
        else
            queueMidiCc(message.getControllerNumber(), message.getControllerValue());
        return;
    }

    const bool stepRec = stepRecOn.load(std::memory_order_relaxed);

    if (message.isNoteOn()) // velocity above 0
    {
        const int note = message.getNoteNumber();
        if (stepRec)
        {
            stepRecNotes.push(note);
            return;
        }
        if (midiInputOn.load(std::memory_order_relaxed))
            keyCtrlNotes.push(note);
        if (note == triggerNote)
            triggerEvents.push(samplePos);
        return;
    }

    if (message.isNoteOff(true) && !stepRec && message.getNoteNumber() == triggerNote)
        triggerEvents.push(-1);
}

void QvtarvexAudioProcessor::drainInputQueues()
{
    completePendingLearn();

    int note = 0;
    while (keyCtrlNotes.pop(note))
    {
        const auto it = keyCtrlNoteMap.find(note);
        if (it != keyCtrlNoteMap.end())
            setValueToValueTree(it->second.first, it->second.second);
    }

    while (stepRecNotes.pop(note))
        handleStepRecNoteIn(note);

    handleMidiCcIn();
}

void QvtarvexAudioProcessor::timerCallback(int timerID)
{
    if (timerID == drainTimerId)
    {
        drainInputQueues();
    }
    else if (timerID == initialisingTimerId)
    {
        stopTimer(initialisingTimerId);
        initialising = false;
    }
}

void QvtarvexAudioProcessor::parameterChanged(const juce::String& parameterID, float newValue)
{
    if (engine != nullptr)
        engine->parameterChanged(parameterID, newValue);

    if (parameterID == "seqtype")
        currentSeqType = juce::jlimit(0, 4, (int)newValue);
    else if (parameterID == "midiinput_input")
        midiInputOn = newValue > 0.5f;
    else if (parameterID == "midi_steprec")
        stepRecOn = newValue > 0.5f;
    else if (parameterID == "midi_learn")
        learnMode = newValue > 0.5f;
    else if (parameterID == "scalelock")
        scaleLock = newValue > 0.5f;
    else if (parameterID == "midiout_chlock")
        midiOutChLock = newValue > 0.5f;
}

void QvtarvexAudioProcessor::getStateInformation(juce::MemoryBlock&) {}

void QvtarvexAudioProcessor::setStateInformation(const void*, int) {}

juce::AudioProcessorEditor* QvtarvexAudioProcessor::createEditor()
{
    return new QvtarvexAudioProcessorEditor(*this);
}

juce::Value QvtarvexAudioProcessor::getMasterClockSource()
{
    return engine->getMasterClockSource();
}
juce::Value QvtarvexAudioProcessor::getChainerClockSource()
{
    return engine->getChainerClockSource();
}
juce::Value QvtarvexAudioProcessor::getLfoPhaseInfoValue(int i)
{
    return engine->getLfoPhaseInfoValue(i);
}
juce::Value QvtarvexAudioProcessor::getLfoOutValInfoValue(int i)
{
    return engine->getLfoOutValInfoValue(i);
}
juce::Value QvtarvexAudioProcessor::getStepSeqPosSource(int i)
{
    return engine->getStepSeqPosSource(i);
}
juce::Value QvtarvexAudioProcessor::getGridSeqPosSource(int i)
{
    return engine->getGridSeqPosSource(i);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QvtarvexAudioProcessor();
}
