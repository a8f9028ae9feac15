#include "core/PluginProcessor.h"
#include "core/QvFileTags.h"
#include "core/QvStateFileReader.h"
#include "core/QvXmlText.h"
#include "core/QvXmlWriter.h"
#include "gui/PluginEditor.h"

namespace
{
// Table indices of the parameters the core itself reacts to.
constexpr int seqTypeParam = 0;
constexpr int darkKnobRangeParam = 157;
constexpr int patternSnapshotParam = 513;
constexpr int midiInputParam = 533;
constexpr int midiLearnParam = 535;
constexpr int midiStepRecParam = 536;
constexpr int stepRecStep1Param = 537;
constexpr int stepRecStep16Param = 552;
constexpr int globalTranspParam = 554;
constexpr int globalRootParam = 556;
constexpr int globalScaleParam = 557;
constexpr int midiOutChParam = 559;
constexpr int midiOutChLockParam = 560;
constexpr int rootTranspParam = 561;
constexpr int customScaleParam = 562;
constexpr int scaleLockParam = 563;
constexpr int customKey1Param = 564;
constexpr int customKey12Param = 575;

constexpr int selfResettingParams[] = {158, 159, 293, 294, 364, 365};

// The reactions that must run on the message thread, each with its slot for the hand-over.
constexpr int deferredReactionParams[] = {darkKnobRangeParam,
                                          158,
                                          159,
                                          293,
                                          294,
                                          364,
                                          365,
                                          patternSnapshotParam,
                                          globalRootParam,
                                          globalScaleParam,
                                          rootTranspParam,
                                          customScaleParam,
                                          564,
                                          565,
                                          566,
                                          567,
                                          568,
                                          569,
                                          570,
                                          571,
                                          572,
                                          573,
                                          574,
                                          575};

int deferredSlotOf(int index)
{
    for (int slot = 0; slot < (int)std::size(deferredReactionParams); ++slot)
        if (deferredReactionParams[slot] == index)
            return slot;
    return -1;
}

bool isSelfResetting(int index)
{
    return std::find(std::begin(selfResettingParams), std::end(selfResettingParams), index) !=
           std::end(selfResettingParams);
}

bool isScaleGroup(int index)
{
    return index == globalRootParam || index == globalScaleParam ||
           (index >= rootTranspParam && index <= customKey12Param);
}

const juce::String stateTag{QvFileTags::root};

// How deep the calling thread is in parameter callbacks: reactions never run inside one.
thread_local int parameterCallbackDepth = 0;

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
    // LV2 hosts send time:beat as a running beat, as the whole beat within the bar, or not at all.
    transportFollower.setChecksHostPositions(wrapperType == wrapperType_LV2);

    startTimer(initialisingTimerId, initialisingSecondMs);
    startTimer(drainTimerId, drainIntervalMs);
    constructing = false;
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
    handlePendingCoreReactions();
    completePendingLearn();

    // Only the last key-control note per parameter is applied: stepping through every pattern of a
    // flood would store and recall whole patterns thousands of times on the message thread, and ends in
    // the same state as going straight to the last one.
    int note = 0;
    std::pair<int, float> lastPattern{-1, 0.0f}, lastTranspose{-1, 0.0f};
    while (keyCtrlNotes.pop(note))
    {
        const auto it = keyCtrlNoteMap.find(note);
        if (it != keyCtrlNoteMap.end())
            (it->second.first == globalTranspParam ? lastTranspose : lastPattern) = it->second;
    }
    for (const auto& entry : {lastPattern, lastTranspose})
        if (entry.first >= 0)
            setValueToValueTree(entry.first, entry.second);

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
    const juce::ScopedValueSetter<int> depth(parameterCallbackDepth, parameterCallbackDepth + 1);
    if (engine != nullptr)
        engine->parameterChanged(parameterID, newValue);

    const int index = paramProfile->indexOf(parameterID);
    const bool on = newValue > 0.0f;
    const int whole = (int)newValue;

    switch (index)
    {
        case seqTypeParam:
            currentSeqType = juce::jlimit(0, numSeqTypes - 1, whole);
            return;
        case midiInputParam:
            midiInputOn = on;
            return;
        case midiLearnParam:
            learnMode = on;
            return;
        case midiStepRecParam:
            stepRecOn = on;
            return;
        case midiOutChLockParam:
            midiOutChLock = on;
            return;
        case scaleLockParam:
            scaleLock = on;
            return;
        default:
            break;
    }

    if (index >= stepRecStep1Param && index <= stepRecStep16Param)
    {
        if (on)
            stepRecPos = index - stepRecStep1Param;
        return;
    }
    if (isSelfResetting(index) && !on)
        return;
    if (index == patternSnapshotParam && isLoadingOnThisThread())
    {
        // A load only moves the current pattern; the loader holds the snapshot lock on this thread.
        changeSnapshot(whole);
        return;
    }
    if (index == patternSnapshotParam && isMessageThread() && undoManager->isPerformingUndoRedo())
    {
        // The undo step brings the live values back itself, so only the current pattern moves (no write).
        // A recall run later would store the restored values into the pattern being left.
        if (!tryChangeSnapshot(whole))
            deferCoreReaction(index);
        return;
    }

    if (deferredSlotOf(index) < 0)
        return;

    // A write from inside this callback would take listener locks while this parameter's are held, an
    // order that a host changing parameters on its own threads can invert: every reaction waits for the
    // drain, outside all listeners.
    if (constructing)
        runCoreReaction(index, newValue);
    else
        deferCoreReaction(index);
}

void QvtarvexAudioProcessor::deferCoreReaction(int index)
{
    const int slot = deferredSlotOf(index);
    jassert(slot >= 0);
    pendingReactionMask.fetch_or(1u << slot, std::memory_order_release);
}

void QvtarvexAudioProcessor::runCoreReaction(int index, float value)
{
    const int whole = (int)value;

    if (index >= customKey1Param && index <= customKey12Param)
    {
        scaleHandler.setCustomKeyState(QvParamBase::paramIDs[index], value);
        updateCurScaleTableString(1);
        return;
    }
    if (isSelfResetting(index))
    {
        initializeResetRestartButtonState(index);
        return;
    }

    switch (index)
    {
        case globalRootParam:
            scaleHandler.setRoot(whole);
            updateCurScaleTableString(0);
            break;
        case globalScaleParam:
            scaleHandler.setScale(whole);
            updateCurScaleTableString(0);
            break;
        case rootTranspParam:
            scaleHandler.setRootTranspFlag(value);
            rootTranspOn = value > 0.0f;
            updateRootAndRootTranspSource();
            break;
        case customScaleParam:
            scaleHandler.setCustomScaleOn(value);
            updateCurScaleTableString(value > 0.0f ? 1 : 0);
            break;
        case patternSnapshotParam:
            // Blocking here could deadlock against a load on another thread: retry on the next drain.
            if (!tryChangeSnapshot(whole))
                deferCoreReaction(index);
            break;
        case darkKnobRangeParam:
            darkKnobRange = whole;
            break;
        default:
            break;
    }
}

void QvtarvexAudioProcessor::runDeferredReactions()
{
    if (parameterCallbackDepth == 0 && isMessageThread())
        handlePendingCoreReactions();
}

void QvtarvexAudioProcessor::handlePendingCoreReactions()
{
    // The reactions' own writes come back here; they are picked up by the next pass instead.
    if (runningReactions || parameterCallbackDepth > 0)
        return;
    const juce::ScopedValueSetter<bool> running(runningReactions, true);

    applyPendingPresetName();

    static_assert(std::size(deferredReactionParams) == numDeferredReactions);
    // A second pass takes the reactions that the first one's writes set off (a recalled pattern that
    // holds a pressed restart button); a pattern recall still refused then waits for the next drain.
    for (int pass = 0; pass < 2; ++pass)
    {
        const auto mask = pendingReactionMask.exchange(0, std::memory_order_acquire);
        for (int slot = 0; slot < numDeferredReactions; ++slot)
        {
            if ((mask & (1u << slot)) == 0)
                continue;
            const int index = deferredReactionParams[slot];
            auto* param = valueTreeState->getParameter(QvParamBase::paramIDs[index]);
            const float value = param->convertFrom0to1(param->getValue());
            if (isSelfResetting(index) && value <= 0.0f)
                continue;
            runCoreReaction(index, value);
        }
    }
}

void QvtarvexAudioProcessor::restartEngine()
{
    const juce::ScopedLock sl(snapshotLock);
    engine = std::make_unique<QvTarvex_MainEngine>();
    if (isCubaseHost())
        engine->setCubaseFlag();
    float v = 0.0f;
    for (int i = 0; i < numParams; ++i)
    {
        getValueFromValueTree(v, i);
        engine->parameterChanged(QvParamBase::paramIDs[i], v * maxValues[(size_t)i]);
    }

    firstBlockDone = false;
    maxBlockSize = unpreparedBlockSize;
    lastSampleRate = unpreparedSampleRate;
    transportFollower = {};
    triggerEvents.clear();
    keyboardState.reset();
    // Only a lit step indicator moves it, and a reset turns every indicator off.
    stepRecPos = 0;
}

void QvtarvexAudioProcessor::sendSnapshotStateToEngine(int type, int pattern, const juce::String& paramID,
                                                       float value)
{
    engine->updateSnapshotStates(type, pattern, paramID, value);
}

void QvtarvexAudioProcessor::sendStoredPatternsToEngine()
{
    for (int type = 0; type < numSeqTypes; ++type)
    {
        const auto& run = getTypeRun(type);
        for (int k = 0; k < numPatterns; ++k)
            for (int i = run.first; i < run.first + run.count; ++i)
                sendSnapshotStateToEngine(type, k, QvParamBase::paramIDs[i],
                                          getStoredValue(type, k, i) * maxValues[(size_t)i]);
    }
}

void QvtarvexAudioProcessor::saveStateToXML(QvXmlWriter& xml)
{
    // A pattern change still waiting for its recall would save its number beside the old pattern's values.
    runDeferredReactions();

    const juce::ScopedLock sl(snapshotLock);
    storeLiveValuesIntoCurrentPattern();

    // Read as a single-precision number, as it always was: "1.3.4" gives 1.3. Never read back; kept in
    // the text XmlElement gives a double.
    const auto versionText =
        juce::var((double)juce::String(JucePlugin_VersionString).getFloatValue()).toString();

    xml.openElement(stateTag);
    xml.writeAttribute(QvFileTags::pluginVersion, versionText);
    xml.writeAttribute(QvFileTags::presetName, getPresetNameText());

    float v = 0.0f;
    for (int i = 0; i < numParams; ++i)
    {
        getValueFromValueTree(v, i);
        xml.writeAttribute(QvParamBase::paramIDs[i], v);
    }

    for (int type = 0; type < numSeqTypes; ++type)
        writeSnapshotXml(type, xml);
    xml.closeElement();
}

juce::XmlElement QvtarvexAudioProcessor::getXmlStateForSaveingPreset()
{
    juce::MemoryOutputStream text;
    {
        QvXmlWriter xml(text);
        saveStateToXML(xml);
    }
    auto element = juce::parseXML(text.toString());
    jassert(element != nullptr);
    return element != nullptr ? std::move(*element) : juce::XmlElement(stateTag);
}

void QvtarvexAudioProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    // The layout copyXmlToBinary gives: a magic number, the text's length, the single-line text and a
    // zero byte.
    {
        juce::MemoryOutputStream out(destData, false);
        out.writeInt((int)QvXmlText::binaryMagic);
        out.writeInt(0);
        QvXmlWriter xml(out);
        xml.writeDeclaration();
        saveStateToXML(xml);
        out.writeByte(0);
    }
    static_cast<juce::uint32*>(destData.getData())[1] =
        juce::ByteOrder::swapIfBigEndian((juce::uint32)destData.getSize() - 9);
}

void QvtarvexAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    // A blob holding some other element still ends the initialising second, as a load does; one holding
    // no element at all is ignored.
    const auto state = QvStateFileReader::readBinary(data, sizeInBytes);
    if (state.wasLoaded() || state.getOutcome() == QvStateFileReader::Outcome::otherRoot)
        loadStateFromXML(state.getState());
}

void QvtarvexAudioProcessor::loadStateFromXML(const juce::XmlElement* xml)
{
    const juce::ScopedLock sl(snapshotLock);

    if (xml != nullptr && xml->hasTagName(stateTag))
    {
        loadingThread = juce::Thread::getCurrentThreadId();
        loadingState = true;

        setPresetName(xml->getStringAttribute(QvFileTags::presetName));

        // Decide every value first, under the locks in force when the load starts.
        const bool scaleLockAtStart = scaleLock;
        const bool channelLockAtStart = midiOutChLock;
        const bool takeScaleLock = initialising;
        const auto texts = paramNames->readAttributes(*xml);
        std::vector<std::pair<int, float>> values;
        values.reserve((size_t)numParams);
        for (int i = 0; i < numParams; ++i)
        {
            if (i == midiOutChParam && channelLockAtStart)
                continue;
            if (isScaleGroup(i) && scaleLockAtStart && !(i == scaleLockParam && takeScaleLock))
                continue;
            const float defaultValue = paramProfile->getDefVal(i) / paramProfile->getMaxVal(i);
            values.emplace_back(i, readNormalised(texts[(size_t)i], defaultValue));
        }

        // The live values of the old pattern are kept in the store, like a pattern change would.
        storeLiveValuesIntoCurrentPattern();

        // The engine switches to the loaded pattern first, so the live values below land in that pattern
        // and never in the one that was current before the load.
        for (const auto& [index, value] : values)
            if (index == patternSnapshotParam)
                setValueToValueTree(index, value);

        xmlToSnapshotValueTree(*xml);
        sendStoredPatternsToEngine();

        for (const auto& [index, value] : values)
            if (index != patternSnapshotParam)
                setValueToValueTree(index, value);
    }

    loadingState = false;
    loadingThread = nullptr;
    initialising = false;
    syncDispValAndEngineSnapshotVal();

    // The loaded scale, knob range and pressed buttons take effect before a message-thread load returns.
    runDeferredReactions();
}

void QvtarvexAudioProcessor::syncDispValAndEngineSnapshotVal()
{
    const juce::ScopedLock sl(snapshotLock);
    const int pattern = getPatternFromParameter();
    if (!juce::isPositiveAndBelow(pattern, numPatterns))
        return;

    // Every engine, not only the active one: a value the load did not change still has to replace the
    // stored copy the engine was just given for this pattern.
    float v = 0.0f;
    forEachStoredParam(
        [&](int type, int i)
        {
            getValueFromValueTree(v, i);
            sendSnapshotStateToEngine(type, pattern, QvParamBase::paramIDs[i], v * maxValues[(size_t)i]);
        });
}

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
