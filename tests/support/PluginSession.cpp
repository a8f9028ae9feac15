#include "support/PluginSession.h"
#include "support/StateInvariants.h"
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace
{
/** What a new plug-in holds, taken once from a plug-in built for the purpose. */
struct NewPlugin
{
    juce::XmlElement state{"QVTARVEX"};
    /** Its content as the loader takes it. */
    QvStateContent content;
    /** The same without its stored patterns: the preset name and every parameter, as the loader takes it. */
    QvStateContent parameters;
    juce::String presetName;
    /** What the save-load-save check says of that state. */
    juce::String roundTripProblem;
    /** Every stored value, type by type, pattern by pattern, in table order. */
    std::vector<float> stored;

    static const NewPlugin& get()
    {
        static const NewPlugin facts = []
        {
            NewPlugin taken;
            QvtarvexAudioProcessor fresh;
            taken.state = fresh.getXmlStateForSaveingPreset();
            taken.content = fresh.readStateElement(taken.state);
            auto parameters = taken.state;
            parameters.deleteAllChildElements();
            taken.parameters = fresh.readStateElement(parameters);
            taken.presetName = fresh.getPresetNameText();
            forEachStoredValue([&](int type, int pattern, int index)
                               { taken.stored.push_back(fresh.getStoredValue(type, pattern, index)); });
            taken.roundTripProblem = StateInvariants::checkStateRoundTrip(fresh);
            return taken;
        }();
        return facts;
    }

    /** Whether processor's stored patterns are still a new plug-in's. */
    bool hasOwnStore(const QvtarvexAudioProcessor& processor) const
    {
        size_t n = 0;
        bool same = true;
        forEachStoredValue([&](int type, int pattern, int index)
                           { same = same && processor.getStoredValue(type, pattern, index) == stored[n++]; });
        return same;
    }

    template <typename Fn> static void forEachStoredValue(Fn&& fn)
    {
        for (int type = 0; type < QvPatternSnapshotHandler::numSeqTypes; ++type)
        {
            const auto& run = QvPatternSnapshotHandler::getTypeRun(type);
            for (int pattern = 0; pattern < QvPatternSnapshotHandler::numPatterns; ++pattern)
                for (int i = run.first; i < run.first + run.count; ++i)
                    fn(type, pattern, i);
        }
    }
};

void mixIntoDigest(juce::uint64& digest, const void* data, size_t size)
{
    // FNV-1a: cheap, and any change of a byte or of the order changes it.
    for (size_t i = 0; i < size; ++i)
        digest = (digest ^ static_cast<const juce::uint8*>(data)[i]) * 0x100000001b3ull;
}

/** A digest of a whole saved state (only ever compared with digests made the same way), by the standard
    library's string hash: it is built without the fuzz build's instrumentation, and a state is 130 KB. */
juce::uint64 digestOfBlock(const void* data, size_t size)
{
    return (juce::uint64)std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), size));
}
} // namespace

PluginSession::PluginSession()
{
    muteValue = processor.getValueTreeState()->getRawParameterValue("midi_mute");
    pinRandomDraws();
    startHost();
}

void PluginSession::pinRandomDraws()
{
    processor.setRandomSeed(1);
    auto& engine = processor.getEngine();
    for (int type = 0; type < 5; ++type)
        engine.getUnit(type).setRandomSeed(2 + type);
    auto& modulation = engine.getModSigGenProc();
    for (int g = 0; g < 2; ++g)
    {
        modulation.getLfo(g).setRandomSeed(10 + g);
        modulation.getStepSeq(g).setRandomSeed(20 + g);
        modulation.getGridSeq(g).setRandomSeed(30 + g);
    }
}

void PluginSession::resetRecords()
{
    invariants = {};
    failures.clear();
    outputDigest = 0xcbf29ce484222325ull;
    checkedState.reset();
}

void PluginSession::startHost()
{
    hostUsed = false;
    host.reset();
    host.emplace(processor, 44100.0, 512);
    host->setTempo(120.0);
    host->setPlaying(false);
    resetRecords();
    playing = false;
    hasPosition = true;
    reportedPlaying = false;
    lastBlockSize = 512;
}

bool PluginSession::holdsNewPluginState()
{
    const auto& newPlugin = NewPlugin::get();
    if (processor.getPresetNameText() != newPlugin.presetName)
        return false;
    for (auto* parameter : processor.getParameters())
        if (parameter->getValue() != parameter->getDefaultValue())
            return false;
    return holdsNewPluginStore();
}

bool PluginSession::holdsNewPluginStore()
{
    // Every change of a stored value changes the store's version: a version seen holding a new plug-in's
    // store still holds it.
    const auto version = processor.getStoreVersion();
    if (newStoreVersion == version)
        return true;
    if (!NewPlugin::get().hasOwnStore(processor))
        return false;
    newStoreVersion = version;
    return true;
}

void PluginSession::restart()
{
    const auto& newPlugin = NewPlugin::get();

    // What the last run left queued or handed over is applied now, so the reset below overrides it.
    processor.drainInputQueues();

    // An input that the plug-in turned away (most fuzzed states and presets) leaves nothing to undo: with
    // no block played and a new plug-in's values and store, the plug-in is one that restarted already, but
    // for the load flag (a preset that is no XML still ends a load).
    auto& undo = processor.getUndoManager();
    if (!hostUsed && processor.getPatternFromParameter() == 0 && processor.getCurrentSnapshot() == 0 &&
        !undo.canUndo() && !undo.canRedo() && holdsNewPluginState())
    {
        processor.initialising = true;
        resetRecords();
        return;
    }

    // A new plug-in loads its first state while still initialising (that load may take the scale lock).
    processor.initialising = true;
    processor.initializeAllParamValues();
    // On the first pattern the values are a new plug-in's already: the store, read from the new plug-in's
    // state when it changed, and the preset name are all that is left. Another pattern goes back to the
    // first as a load moves it, without a recall: by loading the new plug-in's parameters alone (the
    // engine is replaced below, so what the load sends it does not count).
    if (processor.getPatternFromParameter() != 0 || processor.getCurrentSnapshot() != 0)
        processor.loadState(&newPlugin.parameters);
    if (!holdsNewPluginStore())
        processor.setStoredPatterns(newPlugin.content);
    processor.setPresetName(newPlugin.presetName);
    processor.initialising = true;
    processor.handlePendingCoreReactions();
    processor.getUndoManager().clearUndoHistory();

    processor.restartEngine();
    pinRandomDraws();
    startHost();
}

PluginSession::~PluginSession() = default;

void PluginSession::play()
{
    hostUsed = true;
    playing = true;
    host->setPlaying(true);
}

void PluginSession::stop()
{
    hostUsed = true;
    playing = false;
    host->setPlaying(false);
}

void PluginSession::setHasPosition(bool has)
{
    hostUsed = true;
    hasPosition = has;
    host->setHasPosition(has);
}

void PluginSession::jumpTo(double ppq)
{
    hostUsed = true;
    host->setPosition(ppq);
}

void PluginSession::setTempo(double bpm)
{
    hostUsed = true;
    host->setTempo(bpm);
}

bool PluginSession::isMuted() const
{
    return muteValue != nullptr && muteValue->load() > 0.5f;
}

void PluginSession::runBlock(int numSamples)
{
    hostUsed = true;
    numSamples = juce::jlimit(0, maxBlockSize, numSamples);
    if (hasPosition)
        reportedPlaying = playing;
    const bool stopped = !reportedPlaying, muted = isMuted();
    host->runBlock(numSamples);
    invariants.checkLastBlock(*host, numSamples, stopped, muted);
    if (numSamples > 0)
        lastBlockSize = numSamples;
    for (const auto& event : host->getOutput())
    {
        const int where[] = {event.block, event.offset};
        mixIntoDigest(outputDigest, where, sizeof(where));
        mixIntoDigest(outputDigest, event.message.getRawData(), (size_t)event.message.getRawDataSize());
    }
    // The collected output is only needed block by block.
    host->clearOutput();
}

void PluginSession::stopAndSettle()
{
    stop();
    setHasPosition(true);
    runBlock(lastBlockSize);
    runBlock(lastBlockSize);
    if (invariants.getNumSoundingNotes() > 0)
        failures.add(juce::String(invariants.getNumSoundingNotes()) + " notes sound after a stop");
}

void PluginSession::addInput(int offset, const juce::MidiMessage& message)
{
    hostUsed = true;
    host->addInput(host->getSamplePosition() + juce::jmax(0, offset), message);
}

void PluginSession::addNote(int offset, int channel, int note, int velocity)
{
    addInput(offset, juce::MidiMessage::noteOn(juce::jlimit(1, 16, channel), note & 127,
                                               (juce::uint8)juce::jlimit(0, 127, velocity)));
}

void PluginSession::addNoteOff(int offset, int channel, int note)
{
    addInput(offset, juce::MidiMessage::noteOff(juce::jlimit(1, 16, channel), note & 127));
}

void PluginSession::addController(int offset, int channel, int controller, int value)
{
    addInput(offset,
             juce::MidiMessage::controllerEvent(juce::jlimit(1, 16, channel), controller & 127, value & 127));
}

void PluginSession::addFlood(int count, int numSamples, juce::Random& random)
{
    for (int i = 0; i < count; ++i)
    {
        // In time order, as a host delivers them (which also keeps adding them cheap).
        const int offset = (int)((juce::int64)i * juce::jmax(1, numSamples) / juce::jmax(1, count));
        const int channel = 1 + i % 16;
        switch (random.nextInt(3))
        {
            case 0:
            {
                // Draws in statement order: argument order is the compiler's choice.
                const int note = random.nextInt(128);
                addNote(offset, channel, note, 1 + random.nextInt(127));
                break;
            }
            case 1:
                addNoteOff(offset, channel, random.nextInt(128));
                break;
            default:
            {
                const int number = random.nextInt(128);
                addController(offset, channel, number, random.nextInt(128));
                break;
            }
        }
    }
}

void PluginSession::setParameter(int index, float normalised)
{
    const auto& parameters = processor.getParameters();
    if (juce::isPositiveAndBelow(index, parameters.size()))
        parameters[index]->setValueNotifyingHost(normalised);
}

void PluginSession::setParameterValue(const juce::String& id, float value)
{
    if (auto* parameter = processor.getValueTreeState()->getParameter(id))
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

void PluginSession::drainQueues()
{
    processor.drainInputQueues();
}

void PluginSession::saveAndReloadState()
{
    if (const auto problem = StateInvariants::checkStateRoundTrip(processor); problem.isNotEmpty())
        failures.add(problem);
}

juce::String PluginSession::checkStateRoundTrip()
{
    const auto& newPlugin = NewPlugin::get();
    // The new plug-in's state goes by a number of its own, which no digest of saved bytes takes.
    checkedState = processor.initialising ? 1 : 0;
    if (holdsNewPluginState())
        return newPlugin.roundTripProblem;

    // Reloading the same saved bytes gives the same answer, and fuzzed inputs often end in a state seen
    // before: only states that passed are remembered.
    static std::unordered_set<juce::uint64> passed;
    thread_local juce::MemoryBlock saved;
    processor.getStateInformation(saved);
    const auto digest = digestOfBlock(saved.getData(), saved.getSize()) * 2 + (processor.initialising ? 1 : 0);
    checkedState = digest;
    if (passed.count(digest) > 0)
        return {};
    auto problem = StateInvariants::checkSavedStateReloads(processor, saved);
    if (problem.isEmpty())
    {
        if (passed.size() > 1000000)
            passed.clear();
        passed.insert(digest);
    }
    return problem;
}

void PluginSession::playCheckedState(int numBlocks, int blockSize)
{
    const auto play = [&]
    {
        this->play();
        for (int i = 0; i < numBlocks; ++i)
            runBlock(blockSize);
        stopAndSettle();
        checkParameters();
    };
    if (!checkedState.has_value())
    {
        play();
        return;
    }
    juce::uint64 what = 0xcbf29ce484222325ull;
    mixIntoDigest(what, &*checkedState, sizeof(*checkedState));
    mixIntoDigest(what, &numBlocks, sizeof(numBlocks));
    mixIntoDigest(what, &blockSize, sizeof(blockSize));
    runRemembered(what, play);
}

void PluginSession::runRemembered(juce::uint64 what, const std::function<void()>& run)
{
    // A run that went cleanly before, from the same output so far, goes alike: its output digest is taken
    // over instead. Only clean runs are remembered, so a failure shows on every input that has it.
    static std::unordered_map<juce::uint64, juce::uint64> digestAfterRun;
    auto key = outputDigest;
    mixIntoDigest(key, &what, sizeof(what));
    if (remembersPlays && ok())
        if (const auto known = digestAfterRun.find(key); known != digestAfterRun.end())
        {
            outputDigest = known->second;
            return;
        }

    run();

    if (remembersPlays && ok())
    {
        if (digestAfterRun.size() > 1000000)
            digestAfterRun.clear();
        digestAfterRun[key] = outputDigest;
    }
}

void PluginSession::prepare(int blockSize)
{
    hostUsed = true;
    host->prepare(juce::jlimit(1, maxBlockSize, blockSize));
}

void PluginSession::checkParameters()
{
    if (const auto problem = StateInvariants::checkParameterRanges(processor); problem.isNotEmpty())
        failures.add(problem);
}

juce::String PluginSession::describeFailures() const
{
    auto all = failures;
    all.addArray(invariants.getFailures());
    return all.joinIntoString("\n");
}
