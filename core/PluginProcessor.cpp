#include "core/PluginProcessor.h"
#include "core/QvFileTags.h"
#include "core/QvStateFileReader.h"
#include "core/QvStateTextReader.h"
#include "core/QvWrapperListenerLock.h"
#include "core/QvXmlText.h"
#include "core/QvXmlWriter.h"
#include "gui/PluginEditor.h"

namespace
{
namespace P = QvParamIndex;

// The reactions that must run on the message thread, each with its slot for the hand-over.
constexpr int deferredReactionParams[] = {
    P::darkKnobRange,  P::darkRestart,     P::darkResync,     P::m5816Restart,   P::m5816Resync,
    P::step16Restart,  P::step16Resync,    P::globalRoot,     P::globalScale,    P::rootTransp,
    P::customScale,    P::customKey1,      P::customKey1 + 1, P::customKey1 + 2, P::customKey1 + 3,
    P::customKey1 + 4, P::customKey1 + 5,  P::customKey1 + 6, P::customKey1 + 7, P::customKey1 + 8,
    P::customKey1 + 9, P::customKey1 + 10, P::customKey12};
static_assert(P::customKey12 == P::customKey1 + 11, "every custom key has its slot");

// The text event that marks a block with no output; made once, as building it costs more than the rest of
// a quiet block's output handling.
const juce::uint8 emptyBlockMarker[] = {0xff, 0x01, 0x01, 'd'};

int deferredSlotOf(int index)
{
    for (int slot = 0; slot < (int)std::size(deferredReactionParams); ++slot)
        if (deferredReactionParams[slot] == index)
            return slot;
    return -1;
}

bool isSelfResetting(int index)
{
    return std::find(std::begin(P::selfResetting), std::end(P::selfResetting), index) !=
           std::end(P::selfResetting);
}

bool isScaleGroup(int index)
{
    return index == P::globalRoot || index == P::globalScale ||
           (index >= P::rootTransp && index <= P::customKey12);
}

const juce::String stateTag{QvFileTags::root};

// How deep the calling thread is in parameter callbacks: reactions never run inside one.
thread_local int parameterCallbackDepth = 0;

bool isCubaseHostType()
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

/** Runs fn on JUCE's message thread and returns once it has run.

    Hosts make and free instances on threads of their own while the instance's timers, Value notifications
    and the parameter tree's flush run on the message thread (in LV2 a thread the plug-in runs itself), and
    a timer stopped from another thread may still be inside its callback: whatever calls back there is set
    up and torn down there. fn runs at once where there is no message manager, on the message thread, and
    on a thread that holds the message manager's lock (the message thread is parked then); otherwise it is
    posted and this thread waits, so the caller holds no lock that a message-thread callback takes. */
void runOnMessageThreadAndWait(const std::function<void()>& fn)
{
    struct PostedCall final : juce::CallbackMessage
    {
        explicit PostedCall(const std::function<void()>& f)
            : fn(f)
        {
        }
        void messageCallback() override
        {
            fn();
            done.signal();
        }
        const std::function<void()>& fn;
        juce::WaitableEvent done;
    };

    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    if (mm == nullptr || mm->isThisTheMessageThread() || mm->currentThreadHasLockedMessageManager())
    {
        fn();
        return;
    }
    const juce::ReferenceCountedObjectPtr<PostedCall> call(new PostedCall(fn));
    if (!call->post())
    {
        // No queue to post to: no message-thread callback can run either.
        fn();
        return;
    }
    call->done.wait();
}

bool isCubaseHost()
{
    // The host is found from the executable's path; it cannot change while the process runs.
    static const bool cubase = isCubaseHostType();
    return cubase;
}
} // namespace

QvtarvexAudioProcessor::QvtarvexAudioProcessor()
    : juce::AudioProcessor(BusesProperties())
{
    for (int k = 0; k < 12; ++k)
        keyCtrlNoteMap[36 + k] = {P::patternSnapshot, (float)k / 11.0f};
    for (int k = 0; k <= 24; ++k)
        keyCtrlNoteMap[60 + k] = {P::globalTransp, (float)k / 24.0f};

    engine = std::make_unique<QvTarvex_MainEngine>();
    takeNewEngine();
    engineOutput.ensureSize((size_t)outputEventCapacity * 4);

    // The tree's flush timer starts with the tree and reads its parameters on the message thread: they are
    // added there.
    runOnMessageThreadAndWait(
        [this]
        {
            valueTreeState = std::make_unique<juce::AudioProcessorValueTreeState>(*this, undoManager.get());
            makeMyParamState();
        });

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
    // Everything that calls back on the message thread stops and goes there, before anything it uses
    // goes; a second visit lets a Value notification posted meanwhile pass before the Values go.
    runOnMessageThreadAndWait(
        [this]
        {
            stopTimer(drainTimerId);
            stopTimer(initialisingTimerId);
            learnWindowEnded();
            updateSettingFile();
            // Parameter changes from the tree's teardown must not reach a destroyed engine.
            for (const auto& id : QvParamBase::paramIDs)
                valueTreeState->removeParameterListener(id, this);
            engine.reset();
            // The tree (with its flush timer) refers to the undo manager: the tree goes first.
            valueTreeState.reset();
            undoManager.reset();
        });
    runOnMessageThreadAndWait([] {});
}

const juce::String QvtarvexAudioProcessor::getName() const
{
    return "QV-Tarvex";
}

void QvtarvexAudioProcessor::prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock)
{
    transportFollower.prepare(sampleRate);
    keyboardBridge.reset();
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

    keyboardBridge.processBlock(midiMessages, n);

    // The drain polls quickly while blocks play or bring input, the on-screen keyboard's notes too; an
    // atomic tells it, since the render thread wakes nobody.
    if (!midiMessages.isEmpty())
        renderActivity.store(true, std::memory_order_relaxed);
    else if (const auto position = transportFollower.getPosition();
             position.hasValue() && position->getIsPlaying())
        renderActivity.store(true, std::memory_order_relaxed);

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
        engineOutput.addEvent(emptyBlockMarker, (int)sizeof(emptyBlockMarker), n - 1);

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
            stepRecNotes.push({note, takeInputOrder()});
            return;
        }
        if (midiInputOn.load(std::memory_order_relaxed))
            keyCtrlNotes.push({note, takeInputOrder()});
        if (note == triggerNote)
            triggerEvents.push(samplePos);
        return;
    }

    if (message.isNoteOff(true) && !stepRec && message.getNoteNumber() == triggerNote)
        triggerEvents.push(-1);
}

void QvtarvexAudioProcessor::drainInputQueues()
{
    // A wrapper freed on a host thread meanwhile waits until the drain's parameter changes have passed it.
    const QvWrapperListenerLock wrapperListeners(*this);
    handlePendingCoreReactions();
    completePendingLearn();

    applyQueuedInputs();
    handlePendingCoreReactions();

    keyboardBridge.drainToDisplay();
}

void QvtarvexAudioProcessor::applyQueuedInputs()
{
    // Controllers, key-control and step-record notes take effect in the order they arrived, across their
    // queues: a pattern note between two controllers comes between their writes. Only what was queued when
    // the drain began is taken; a flood arriving meanwhile waits for the next drain.
    int ccLeft = ccQueue.getNumReady(), keyLeft = keyCtrlNotes.getNumReady(),
        stepLeft = stepRecNotes.getNumReady();
    const auto before = [](juce::uint32 a, juce::uint32 b) { return (juce::int32)(a - b) < 0; };
    // The store follows every input in order; the live parameters catch up with the last recall once, at
    // the end, rather than with every pattern note of a flood.
    const juce::ScopedValueSetter<bool> hold(holdingLiveBehind, true);
    for (;;)
    {
        CcEvent cc;
        QueuedNote key, step;
        const bool hasCc = ccLeft > 0 && ccQueue.peek(cc);
        const bool hasKey = keyLeft > 0 && keyCtrlNotes.peek(key);
        const bool hasStep = stepLeft > 0 && stepRecNotes.peek(step);
        if (!hasCc && !hasKey && !hasStep)
            break;

        if (hasKey && (!hasCc || before(key.order, cc.order)) && (!hasStep || before(key.order, step.order)))
        {
            // Of a run of key-control notes, only the last per parameter is applied: stepping through
            // every pattern of a flood would store and recall whole patterns thousands of times on the
            // message thread, and ends in the same state as going straight to the last one.
            std::pair<int, float> lastPattern{-1, 0.0f}, lastTranspose{-1, 0.0f};
            while (keyLeft > 0 && keyCtrlNotes.peek(key) && (!hasCc || before(key.order, cc.order)) &&
                   (!hasStep || before(key.order, step.order)))
            {
                keyCtrlNotes.pop(key);
                --keyLeft;
                const auto it = keyCtrlNoteMap.find(key.note);
                if (it != keyCtrlNoteMap.end())
                    (it->second.first == P::globalTransp ? lastTranspose : lastPattern) = it->second;
            }
            for (const auto& entry : {lastPattern, lastTranspose})
                if (entry.first >= 0)
                    setValueToValueTree(entry.first, entry.second);
        }
        else if (hasStep && (!hasCc || before(step.order, cc.order)))
        {
            stepRecNotes.pop(step);
            --stepLeft;
            // Step record reads the live window and position.
            holdingLiveBehind = false;
            handlePendingCoreReactions();
            holdingLiveBehind = true;
            handleStepRecNoteIn(step.note);
        }
        else
        {
            ccQueue.pop(cc);
            --ccLeft;
            applyQueuedMidiCc(cc);
        }
    }
}

void QvtarvexAudioProcessor::timerCallback(int timerID)
{
    if (timerID == drainTimerId)
    {
        pollInputs();
    }
    else if (timerID == initialisingTimerId)
    {
        stopTimer(initialisingTimerId);
        initialising = false;
    }
}

void QvtarvexAudioProcessor::pollInputs()
{
    const int interval = juce::jmax(1, getTimerInterval(drainTimerId));
    const bool active = renderActivity.exchange(false, std::memory_order_relaxed) ||
                        pendingReactionMask.load(std::memory_order_relaxed) != 0;
    drainInputQueues();
    quietPolls = active ? 0 : juce::jmin(quietPolls + 1, fastPollsAfterActivity);

    // The live values change only while blocks play or parameters move; with the editor closed nobody
    // listens, and publishing a value that did not change notifies nobody.
    msSinceLivePublish += interval;
    msSinceModulationPublish += interval;
    if (msSinceLivePublish >= QvTarvex_MainEngine::publishIntervalMs)
    {
        msSinceLivePublish = 0;
        engine->publishLiveValues();
    }
    if (msSinceModulationPublish >= QvModSigGenProc::publishIntervalMs)
    {
        msSinceModulationPublish = 0;
        engine->publishModulationValues();
    }

    const int next = quietPolls < fastPollsAfterActivity ? drainIntervalMs
                     : getActiveEditor() != nullptr      ? editorPollIntervalMs
                                                         : idlePollIntervalMs;
    if (next != interval)
        startTimer(drainTimerId, next);
}

void QvtarvexAudioProcessor::parameterChanged(const juce::String& parameterID, float newValue)
{
    const juce::ScopedValueSetter<int> depth(parameterCallbackDepth, parameterCallbackDepth + 1);
    const int index = paramProfile->indexOf(parameterID);
    if (engine != nullptr)
    {
        // A stored parameter's change lands in the engine's copy of the selected pattern (read on both
        // sides of the change, in case another thread moves the pattern meanwhile).
        const bool stored = juce::isPositiveAndBelow(index, numParams) && engineLanes[(size_t)index] >= 0;
        const int selectedBefore = engine->getUnit(0).getPatternIndex();
        if (juce::isPositiveAndBelow(index, numParams))
            engine->parameterChanged(engineRoutes[(size_t)index], newValue);
        else
            engine->parameterChanged(parameterID, newValue);
        if (stored)
            touchedEnginePatterns.fetch_or((1u << selectedBefore) |
                                           (1u << engine->getUnit(0).getPatternIndex()));
    }

    // The store learns of the change in the order of the callbacks, whatever the thread; the drain replays
    // them. An undo step or a load brings the live values itself: its pattern change only moves the
    // current pattern, as a recall would store the restored values into the pattern being left.
    const bool moveOnly =
        index == P::patternSnapshot &&
        (isLoadingOnThisThread() || (isMessageThread() && undoManager->isPerformingUndoRedo()));
    logPatternChange(index, newValue, moveOnly);

    const bool on = newValue > 0.0f;
    const int whole = (int)newValue;

    switch (index)
    {
        case P::seqType:
            currentSeqType = juce::jlimit(0, numSeqTypes - 1, whole);
            return;
        case P::midiInput:
            midiInputOn = on;
            return;
        case P::midiLearn:
            learnMode = on;
            return;
        case P::midiStepRec:
            stepRecOn = on;
            return;
        case P::midiOutChLock:
            midiOutChLock = on;
            return;
        case P::scaleLock:
            scaleLock = on;
            return;
        default:
            break;
    }

    if (index >= P::stepRecStep1 && index <= P::stepRecStep16)
    {
        if (on)
            stepRecorder.setPosition(index - P::stepRecStep1);
        return;
    }
    if (isSelfResetting(index) && !on)
        return;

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

    if (index >= P::customKey1 && index <= P::customKey12)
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
        case P::globalRoot:
            scaleHandler.setRoot(whole);
            updateCurScaleTableString(0);
            break;
        case P::globalScale:
            scaleHandler.setScale(whole);
            updateCurScaleTableString(0);
            break;
        case P::rootTransp:
            scaleHandler.setRootTranspFlag(value);
            rootTranspOn = value > 0.0f;
            updateRootAndRootTranspSource();
            break;
        case P::customScale:
            scaleHandler.setCustomScaleOn(value);
            updateCurScaleTableString(value > 0.0f ? 1 : 0);
            break;
        case P::darkKnobRange:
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
    // holds another scale switch, a pressed button).
    for (int pass = 0; pass < 2; ++pass)
    {
        // Pattern changes and the edits around them, in the order they were made.
        settlePatternChanges(!holdingLiveBehind);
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
    takeNewEngine();
    if (isCubaseHost())
        engine->setCubaseFlag();
    float v = 0.0f;
    for (int i = 0; i < numParams; ++i)
    {
        getValueFromValueTree(v, i);
        engine->parameterChanged(engineRoutes[(size_t)i], v * maxValues[(size_t)i]);
    }

    firstBlockDone = false;
    maxBlockSize = unpreparedBlockSize;
    lastSampleRate = unpreparedSampleRate;
    transportFollower = {};
    triggerEvents.clear();
    keyboardBridge.reset();
    // Only a lit step indicator moves it, and a reset turns every indicator off.
    stepRecorder.setPosition(0);
}

void QvtarvexAudioProcessor::takeNewEngine()
{
    // Every engine has the same lanes and routes: they are found with the first.
    if (!engineRoutesFound)
    {
        engineLanes.fill(-1);
        plainEngineLanes.fill(false);
        forEachStoredParam(
            [this](int type, int i)
            {
                engineLanes[(size_t)i] = engine->findStoredLane(type, paramProfile->getParamID(i));
                plainEngineLanes[(size_t)i] = engine->isPlainStoredLane(type, engineLanes[(size_t)i]);
            });
        for (int i = 0; i < numParams; ++i)
            engineRoutes[(size_t)i] = engine->findRoute(paramProfile->getParamID(i));
        engineRoutesFound = true;
    }
    sentToEngine.assign((size_t)(numPatterns * numParams), std::numeric_limits<float>::quiet_NaN());
    touchedEnginePatterns = ~0u;
}

void QvtarvexAudioProcessor::sendSnapshotStateToEngine(int type, int pattern, int index, float value)
{
    engine->updateSnapshotStates(type, pattern, engineLanes[(size_t)index], value);
    if (juce::isPositiveAndBelow(pattern, numPatterns))
        sentToEngine[(size_t)(pattern * numParams + index)] = value;
}

void QvtarvexAudioProcessor::sendStoredPatternsToEngine()
{
    const juce::ScopedLock sl(snapshotLock);
    // A value the engine was sent last and has kept needs no second send; a write with more to it than
    // setting its field (a skipped Dark step also ends that step's turn) always goes.
    const auto touched = touchedEnginePatterns.exchange(0);
    for (int type = 0; type < numSeqTypes; ++type)
    {
        const auto& run = getTypeRun(type);
        for (int k = 0; k < numPatterns; ++k)
        {
            const bool whole = (touched & (1u << k)) != 0;
            const auto* stored = getStoredRun(type, k);
            for (int i = run.first; i < run.first + run.count; ++i)
            {
                const float value = (stored != nullptr ? stored[i - run.first] : 0.0f) * maxValues[(size_t)i];
                if (!whole && plainEngineLanes[(size_t)i] &&
                    sentToEngine[(size_t)(k * numParams + i)] == value)
                    continue;
                sendSnapshotStateToEngine(type, k, i, value);
            }
        }
    }
}

void QvtarvexAudioProcessor::saveStateToXML(QvXmlWriter& xml)
{
    // A pattern change still waiting for its recall would save its number beside the old pattern's values.
    runDeferredReactions();

    // The state holds the pattern that the changes made so far selected, with the values they gave it, even
    // while the live parameters still wait for the message thread to catch up with them.
    const juce::ScopedLock sl(snapshotLock);
    storeCurrentPattern();

    // Read as a single-precision number, as it always was: "1.3.4" gives 1.3. Never read back; kept in
    // the text XmlElement gives a double.
    const auto versionText =
        juce::var((double)juce::String(JucePlugin_VersionString).getFloatValue()).toString();

    xml.openElement(stateTag);
    xml.writeAttribute(QvFileTags::pluginVersion, versionText);
    xml.writeAttribute(QvFileTags::presetName, getPresetNameText());

    for (int i = 0; i < numParams; ++i)
        xml.writeAttribute(QvParamBase::paramIDs[i], getSettledValue(i));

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
    // zero byte. Hosts may save from more than one thread.
    const juce::ScopedLock sl(savedStateLock);
    savedState.reset();
    savedState.writeInt((int)QvXmlText::binaryMagic);
    savedState.writeInt(0);
    {
        QvXmlWriter xml(savedState);
        xml.writeDeclaration();
        saveStateToXML(xml);
    }
    savedState.writeByte(0);
    destData.replaceAll(savedState.getData(), savedState.getDataSize());
    static_cast<juce::uint32*>(destData.getData())[1] =
        juce::ByteOrder::swapIfBigEndian((juce::uint32)destData.getSize() - 9);
}

void QvtarvexAudioProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    // The plug-in's own saves, which hosts hand back on every reload, are read without parsing XML.
    if (QvStateContent content; QvStateTextReader::readBinary(data, sizeInBytes, *paramNames, content))
    {
        loadState(&content);
        return;
    }

    // A blob holding some other element still ends the initialising second, as a load does; one holding
    // no element at all is ignored.
    const auto state = QvStateFileReader::readBinary(data, sizeInBytes);
    if (state.wasLoaded() || state.getOutcome() == QvStateFileReader::Outcome::otherRoot)
        loadStateFromXML(state.getState());
}

void QvtarvexAudioProcessor::loadStateFromXML(const juce::XmlElement* xml)
{
    if (xml != nullptr && xml->hasTagName(stateTag))
    {
        const auto content = readStateElement(*xml);
        loadState(&content);
    }
    else
    {
        loadState(nullptr);
    }
}

void QvtarvexAudioProcessor::loadState(const QvStateContent* content)
{
    const juce::ScopedLock sl(snapshotLock);

    if (content != nullptr)
    {
        loadingThread = juce::Thread::getCurrentThreadId();
        loadingState = true;

        setPresetName(content->presetName);

        // Decide every value first, under the locks in force when the load starts.
        const bool scaleLockAtStart = scaleLock;
        const bool channelLockAtStart = midiOutChLock;
        const bool takeScaleLock = initialising;
        std::vector<std::pair<int, float>> values;
        values.reserve((size_t)numParams);
        for (int i = 0; i < numParams; ++i)
        {
            if (i == P::midiOutCh && channelLockAtStart)
                continue;
            if (isScaleGroup(i) && scaleLockAtStart && !(i == P::scaleLock && takeScaleLock))
                continue;
            const float read = content->values[(size_t)i];
            values.emplace_back(i, std::isnan(read) ? paramProfile->getDefVal(i) / paramProfile->getMaxVal(i)
                                                    : read);
        }

        // The values of the old pattern are kept in the store, like a pattern change would.
        storeCurrentPattern();

        // The engine switches to the loaded pattern first, so the live values below land in that pattern
        // and never in the one that was current before the load.
        for (const auto& [index, value] : values)
            if (index == P::patternSnapshot)
                setValueToValueTree(index, value);

        setStoredPatterns(*content);
        sendStoredPatternsToEngine();

        for (const auto& [index, value] : values)
            if (index != P::patternSnapshot)
                setValueToValueTree(index, value);
    }

    // The loaded values are the current pattern's from here on.
    if (content != nullptr)
        takeLiveValues();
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
            sendSnapshotStateToEngine(type, pattern, i, v * maxValues[(size_t)i]);
        });
}

juce::AudioProcessorEditor* QvtarvexAudioProcessor::createEditor()
{
    quietPolls = 0;
    startTimer(drainTimerId, drainIntervalMs);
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
