/*
 * Runs the five sequencer units, the modulation processor and the MIDI modulation handler once per
 * render block, turning host transport, queued trigger events and decoded parameters into MIDI
 * output. Parameter changes are resolved by id into a ParameterRoute, then land in atomics, the
 * clock, the chainer or unit lanes, which processBlock reads at its next block. A unit switch, a
 * stop and a trigger start only raise pendingUnitReset, and that reset is applied at the next
 * fired step. Notes the engine ends itself go through endNotes or muteOutput, and both empty the
 * sounding-note list together with the unit's held notes.
 */
#include "engine/QvTarvex_MainEngine.h"

QvTarvex_MainEngine::QvTarvex_MainEngine()
{
    // Must come first, because makeChildUnits hands sampleRate to the master clock.
    initialize();
    makeChildUnits();
}

QvTarvex_MainEngine::~QvTarvex_MainEngine() = default;

void QvTarvex_MainEngine::initialize()
{
    sampleRate = getMySamplerate();
    // Only ever grows after this, through jmax in prepareToPlay and processBlock.
    maxBlockSize = 512;
    soundingNotes.clear();
}

void QvTarvex_MainEngine::makeChildUnits()
{
    modSigGenProc = std::make_unique<QvModSigGenProc>();
    rootScaleHandler = std::make_unique<QvRootScaleHandler>();
    // Zeroed as it is allocated, which for a block this large touches no page until it is written.
    modBuffer.setSize(4, minModBufferSamples, false, true);
    // The clock uses block size 128 until prepareToPlay gives the real one.
    masterClock.setSampleRate(sampleRate, 128);
    liveStep = 0;
    masterClockSource = 0;
    // Four ids, all 0, as many as modBuffer has channels; clearQuick keeps the allocation, and
    // their raw pointer goes to the modulation processor every block.
    modTargetIds.clearQuick();
    for (int k = 0; k < 4; ++k)
        modTargetIds.add(0);
}

void QvTarvex_MainEngine::prepareToPlay(double rate, int blockSize)
{
    sampleRate = rate > 0.0 ? (float)rate : 44100.0f;
    masterClock.setSampleRate(sampleRate, blockSize);
    for (auto* unit : units)
        unit->setSampleRate(sampleRate);
    // A host announcing 512 still gets 8192 samples, so a later ensureCapacity in processBlock
    // only allocates for a block longer than both.
    ensureCapacity(juce::jmax(blockSize, minModBufferSamples));
    maxBlockSize = juce::jmax(maxBlockSize, blockSize);
    modSigGenProc->prepareToPlay(rate, blockSize);
}

void QvTarvex_MainEngine::ensureCapacity(int numSamples)
{
    // Never shrinks. A growth does not keep the old samples, so they are cleared to leave no
    // undefined data.
    if (numSamples <= modBuffer.getNumSamples())
        return;
    modBuffer.setSize(4, numSamples);
    modBuffer.clear();
}

void QvTarvex_MainEngine::setCubaseFlag()
{
    startOnBeat.store(true, std::memory_order_relaxed);
    modSigGenProc->setStartOnBeat();
}

//==================================================================================================
void QvTarvex_MainEngine::processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer& midiOut, int numSamples,
                                       QvTriggerQueue& triggerEvents)
{
    // A zero or negative count returns before midiOut is even cleared.
    if (numSamples <= 0)
        return;

    // Only a host that breaks its announced block size makes this allocate.
    ensureCapacity(numSamples);
    maxBlockSize = juce::jmax(maxBlockSize, numSamples);
    midiOut.clear();

    // Read once, so a change from another thread mid-block cannot mute half of it.
    const bool muted = midiMute;
    // muteOutput needs to know which notes were already sounding before this block's events, and
    // soundingNotes changes while the unit runs.
    if (muted)
        notesAtBlockStart = soundingNotes;

    // The play head is passed to the modulation processor only once, in the first block.
    if (!firstBlockDone)
    {
        firstBlockDone = true;
        modSigGenProc->setPlayHead(getPlayHead());
    }

    // Without a play head, position stays empty and updateTransport treats the block as stopped.
    juce::Optional<juce::AudioPlayHead::PositionInfo> position;
    if (auto* playHead = getPlayHead())
        position = playHead->getPosition();

    if (position.hasValue())
        if (const auto hostBpm = position->getBpm(); hostBpm.hasValue())
        {
            const auto t = (float)*hostBpm;
            // A tempo of 0 or less is ignored and keeps the previous bpm; an unchanged tempo makes
            // no calls, so the units are only told about real changes.
            if (t > 0.0f && t != bpm)
            {
                bpm = t;
                masterClock.setBpm(t);
                for (auto* unit : units)
                    unit->setBpm(t);
                modSigGenProc->setBpm(t);
            }
        }

    const bool running = updateTransport(position);

    // Modulation runs even while stopped, and before the clock and the unit, so both see this
    // block's modulation values.
    modSigGenProc->processBlock(modBuffer, modTargetIds.getRawDataPointer(), numSamples);

    // When stopped these stay at step 0, offset 0, not fired.
    int step = 0, offset = 0, chainerCount = 0;
    bool fired = false;
    if (running)
        fired = masterClock.processBlock(step, offset, chainerCount, modBuffer, modTargetIds, numSamples);

    // Trigger modes work on the unit active before any switch below, because endNotes must reach
    // the unit that holds the notes.
    if (running && midiTrigOn)
        applyTriggerModes(triggerEvents, step, offset, fired, midiOut, *units[(size_t)activeSeqType]);
    // A trigger offset may be left from a longer block.
    offset = juce::jlimit(0, numSamples - 1, offset);

    const int chainerPattern = patternChainer.processBlock(chainerCount);

    const int type = juce::jlimit(0, 4, seqType.load(std::memory_order_relaxed));
    // Types only change at a block boundary; the old unit's held notes are dropped here, while the
    // sounding notes stay tracked.
    if (type != activeSeqType)
    {
        // Stale held notes must not end the next unit's notes when this unit plays again.
        units[(size_t)activeSeqType]->dropHeldNotes();
        activeSeqType = type;
    }
    auto& unit = *units[(size_t)activeSeqType];

    // The reset waits for a fired step so that it lands on the clock grid; exchange consumes the
    // request exactly once. Its note-offs go out at offset 0, before the unit writes this block's
    // notes.
    if (fired && pendingUnitReset.exchange(false, std::memory_order_relaxed))
    {
        unit.applyPendingReset();
        endNotes(midiOut, unit);
    }

    // Compared first so that unchanged values cost no setter call on each block.
    if (rootScaleHandler->getRoot() != globalRoot.get())
        rootScaleHandler->setRoot(globalRoot);
    if (rootScaleHandler->getScale() != globalScale.get())
        rootScaleHandler->setScale(globalScale);

    // Read once, so the unit, the MIDI modulation and the stop note-offs all use the same channel,
    // 1..16.
    const int channel = midiOutChannel;
    unit.runBlock(midiOut, modBuffer, modTargetIds, step, offset, fired, chainerPattern, channel, running,
                  soundingNotes, *rootScaleHandler, numSamples);

    midiModHandler.processBlock(midiOut, modBuffer, modTargetIds, channel, running, numSamples);

    // The displayed step only changes on a fired step.
    if (fired)
        liveStep.store(step, std::memory_order_relaxed);

    if (!running)
    {
        liveStep.store(-1, std::memory_order_relaxed);
        endNotes(midiOut, unit);
        // Trace: updateTransport leaves the countdown at 2; the first stopped block tests 2 <= 1,
        // fails and leaves 1, and the second tests 1 <= 1 and sends note-offs for all 128 keys on
        // the current channel.
        if (stopNoteOffsArmed && stopNoteOffCountdown-- <= 1)
        {
            // Once, on the second stopped block after a running one.
            stopNoteOffsArmed = false;
            for (int note = 0; note < 128; ++note)
                midiOut.addEvent(juce::MidiMessage::noteOff(channel, note), 0);
        }
    }

    // Last, so that it filters everything the earlier stages wrote into midiOut.
    if (muted)
        muteOutput(midiOut, unit);
}

bool QvTarvex_MainEngine::updateTransport(const juce::Optional<juce::AudioPlayHead::PositionInfo>& position)
{
    // A playing host without a quarter-note position counts as stopped.
    const bool playing =
        position.hasValue() && position->getIsPlaying() && position->getPpqPosition().hasValue();
    if (!playing)
    {
        // Stopping clears the toggle and the per-note step count, arms a clock reset and the
        // start-on-beat wait, and asks the unit for a reset at the next fired step.
        trigToggleOn = false;
        trigStepCount = -1;
        clockResetPending = true;
        firstPlayingBlock = true;
        pendingUnitReset.store(true, std::memory_order_relaxed);
        return false;
    }

    const double p = *position->getPpqPosition();
    if (p < 0.0) // pre-roll: waits, and changes nothing else
        return false;

    // The clock is reset once, on the first playing block after a stop that is not pre-roll.
    if (clockResetPending)
    {
        clockResetPending = false;
        masterClock.reset();
    }

    // Example: a start at ppq 8.2 (fraction 0.2 < 0.3) runs at once; a start at 4.5 waits until a
    // block begins with fraction below 0.1, such as 5.05. Once startOnBeatDone is set, later
    // blocks skip the test. Before any stopped block firstPlayingBlock is false, so a transport
    // already playing in the first block waits with the 0.1 bound.
    if (startOnBeat.load(std::memory_order_relaxed))
    {
        const double fraction = p - std::floor(p);
        bool waitOver = true;
        if (firstPlayingBlock)
        {
            firstPlayingBlock = false;
            startOnBeatDone = false;
            waitOver = fraction < 0.3;
        }
        else if (!startOnBeatDone)
        {
            waitOver = fraction < 0.1;
        }
        if (!waitOver)
            return false;
        startOnBeatDone = true;
    }

    // Every running block re-locks the clock to the host position, and re-arms the stop note-offs
    // with a fresh countdown.
    masterClock.relock(p);
    stopNoteOffsArmed = true;
    stopNoteOffCountdown = 2;
    return true;
}

void QvTarvex_MainEngine::applyTriggerModes(QvTriggerQueue& triggerEvents, int& step, int& offset,
                                            bool& fired, juce::MidiBuffer& out, QvSeqUnitBase& unit)
{
    const int mode = midiTrigMode;
    // Any other mode leaves step, offset and fired as the clock set them.
    if (mode < 0 || mode > 2)
        return;

    // Each mode takes entries up to and including the first note-on; the rest wait for a later block.
    bool sawNoteOff = false, sawNoteOn = false;
    int noteOnOffset = 0, entry = 0;
    // Example: a queue of -1, 120, -1 gives sawNoteOff, a note-on at 120, and leaves the last -1
    // queued for a later block.
    while (triggerEvents.pop(entry))
    {
        if (entry >= 0)
        {
            sawNoteOn = true;
            noteOnOffset = entry;
            break;
        }
        sawNoteOff = true;
    }

    switch (mode)
    {
        case 0: // toggle
            // Without a note-on, clock steps pass only while toggled on; toggle mode ignores
            // note-offs.
            if (!sawNoteOn)
                fired = fired && trigToggleOn;
            else if (trigToggleOn)
            {
                trigToggleOn = false;
                liveStep.store(0, std::memory_order_relaxed);
                endNotes(out, unit);
                fired = false;
            }
            else
            {
                // Setting fired makes processBlock apply the pending reset in this same block, so
                // the unit restarts at the note-on's offset.
                trigToggleOn = true;
                offset = noteOnOffset;
                pendingUnitReset.store(true, std::memory_order_relaxed);
                fired = true;
            }
            break;

        case 1: // gate
            // A note-on while the gate is already open changes nothing, and any note-off taken
            // before that note-on in the same block is ignored.
            if (sawNoteOn)
            {
                if (!trigGateOpen)
                {
                    trigGateOpen = true;
                    offset = noteOnOffset;
                    pendingUnitReset.store(true, std::memory_order_relaxed);
                    fired = true;
                }
            }
            else if (sawNoteOff)
            {
                trigGateOpen = false;
                liveStep.store(0, std::memory_order_relaxed);
                endNotes(out, unit);
                fired = false;
            }
            else
            {
                fired = fired && trigGateOpen;
            }
            break;

        case 2: // one step per note
        default:
            // Clock steps never fire here. Each note-on plays the next step: trigStepCount starts
            // at -1 after a stop, so the first note plays step 0 and the second plays step 1.
            if (sawNoteOn)
            {
                offset = noteOnOffset;
                ++trigStepCount;
                step = juce::jmax(0, trigStepCount);
                fired = true;
            }
            else
            {
                fired = false;
            }
            break;
    }
}

void QvTarvex_MainEngine::endNotes(juce::MidiBuffer& out, QvSeqUnitBase& unit)
{
    QvSoundingNote entry;
    // Every popped note gets its note-off at offset 0, so it comes before any note-on the unit
    // writes later in this block.
    while (soundingNotes.pop(entry))
        out.addEvent(juce::MidiMessage::noteOff(entry.channel, entry.note), 0);
    forgetNotes(unit);
}

void QvTarvex_MainEngine::forgetNotes(QvSeqUnitBase& unit)
{
    soundingNotes.clear();
    unit.dropHeldNotes();
}

void QvTarvex_MainEngine::muteOutput(juce::MidiBuffer& out, QvSeqUnitBase& unit)
{
    // Only the notes that were sounding when the block began get a note-off, each exactly one: the first
    // note-off of its key written in this block keeps its offset, the others end at offset 0. Note-ons of
    // this block never went out, so their notes need none; nor do notes an earlier muted block ended.
    const int numAtStart = notesAtBlockStart.size();
    std::array<QvSoundingNote, (size_t)QvSoundingNotes::capacity()> startNotes{};
    std::array<bool, (size_t)QvSoundingNotes::capacity()> ended{};
    // Popping also empties notesAtBlockStart; the array copy lets each start note be matched and
    // marked at most once.
    for (int k = 0; k < numAtStart; ++k)
        notesAtBlockStart.pop(startNotes[(size_t)k]);

    size_t kept = 0;
    for (const auto metadata : out)
    {
        const auto* data = metadata.data;
        // A note-on with velocity 0 counts as a note-off.
        const bool noteOff = metadata.numBytes == 3 &&
                             ((data[0] & 0xf0) == 0x80 || ((data[0] & 0xf0) == 0x90 && data[2] == 0));
        if (!noteOff)
            continue;
        // The status byte's low nibble 0..15 becomes channel 1..16, the numbering the sounding
        // notes use.
        const int channel = (data[0] & 0x0f) + 1;
        for (int k = 0; k < numAtStart; ++k)
            if (!ended[(size_t)k] && startNotes[(size_t)k].note == data[1] &&
                startNotes[(size_t)k].channel == channel)
            {
                ended[(size_t)k] = true;
                // kept can never exceed numAtStart, since each start note is marked at most once,
                // so keptNoteOffs always has room.
                keptNoteOffs[kept++] = {metadata.samplePosition, {data[0], data[1], data[2]}};
                break;
            }
    }

    // Everything else written this block is dropped here as well: note-ons, other events and
    // note-offs of notes that had not been sounding.
    out.clear();
    for (size_t k = 0; k < kept; ++k)
        out.addEvent(keptNoteOffs[k].bytes, 3, keptNoteOffs[k].offset);
    for (int k = 0; k < numAtStart; ++k)
        if (!ended[(size_t)k])
            out.addEvent(
                juce::MidiMessage::noteOff(startNotes[(size_t)k].channel, startNotes[(size_t)k].note), 0);

    // Every note is ended now; the unit must not end its notes again later, when it may be unmuted and its
    // note-off would take another note's place in the sounding notes.
    forgetNotes(unit);
}

//==================================================================================================
void QvTarvex_MainEngine::parameterChanged(const juce::String& id, float value)
{
    parameterChanged(findRoute(id), value);
}

QvTarvex_MainEngine::ParameterRoute QvTarvex_MainEngine::findRoute(const juce::String& id) const
{
    using Reaction = ParameterRoute::Reaction;
    // The route keeps the id, because custom scale keys are set by id rather than by a decoded
    // index.
    ParameterRoute route;
    route.id = id;
    static constexpr std::pair<const char*, Reaction> byName[] = {
        {"seqtype", Reaction::seqType},          {"pattern_snapshot", Reaction::patternSnapshot},
        {"global_goct", Reaction::globalOct},    {"global_transp", Reaction::globalTransp},
        {"global_swing", Reaction::globalSwing}, {"global_root", Reaction::globalRoot},
        {"global_scale", Reaction::globalScale}, {"chainer_onoff", Reaction::chainerOnOff},
        {"chainer_size", Reaction::chainerSize}, {"chainer_speed", Reaction::chainerSpeed},
    };
    static constexpr std::pair<const char*, Reaction> laterByName[] = {
        {"midi_mute", Reaction::midiMute},
        {"global_clock", Reaction::globalClock},
        {"midiout_ch", Reaction::midiOutChannel},
    };
    static constexpr std::pair<const char*, Reaction> lastByName[] = {
        {"customscale_onoff", Reaction::customScaleOn},
        {"roottransp_onoff", Reaction::rootTransp},
        {"miditrig_onoff", Reaction::midiTrigOn},
        {"miditrig_mode", Reaction::midiTrigMode},
    };
    // In the order the names were always tested, prefixes included, so an id takes the reaction it took.
    const auto find = [&id](const auto& table, Reaction& reaction)
    {
        for (const auto& [name, r] : table)
            if (id == name)
            {
                reaction = r;
                return true;
            }
        return false;
    };
    if (!find(byName, route.reaction))
    {
        if (id.startsWith("chainer_step"))
        {
            route.reaction = Reaction::chainerStep;
            // Example: "chainer_step1" gives slot 0 and "chainer_step16" gives slot 15.
            route.chainerStep = id.getTrailingIntValue() - 1;
        }
        else if (!find(laterByName, route.reaction))
        {
            if (id.startsWith("customscale_button"))
                route.reaction = Reaction::customScaleKey;
            else
                find(lastByName, route.reaction);
        }
    }

    // Each unit is asked independently, so one id can reach several units; a lane below 0 means
    // that unit ignores the id.
    for (size_t u = 0; u < units.size(); ++u)
        route.unitLanes[u] = units[u]->findLaneOf(id);
    if (modSigGenProc != nullptr)
        route.modulation = modSigGenProc->findDecoder(id);
    return route;
}

void QvTarvex_MainEngine::parameterChanged(const ParameterRoute& route, float value)
{
    using Reaction = ParameterRoute::Reaction;
    switch (route.reaction)
    {
        case Reaction::seqType:
        {
            // A reset is requested only when the type really changes, and processBlock applies it
            // at the next fired step.
            const int type = qvDecodeInt(value, 0, 4);
            if (seqType.exchange(type, std::memory_order_relaxed) != type)
                pendingUnitReset.store(true, std::memory_order_relaxed);
            break;
        }
        case Reaction::patternSnapshot:
            for (auto* unit : units)
                unit->setPatternIndex(value);
            break;
        case Reaction::globalOct:
            for (auto* unit : units)
                unit->setGlobalOct(value);
            break;
        case Reaction::globalTransp:
            for (auto* unit : units)
                unit->setGlobalTransp(value);
            break;
        case Reaction::globalSwing:
            masterClock.setSwingAmount(value);
            break;
        case Reaction::globalRoot:
            // Root is 0..11; processBlock pushes it into the root and scale handler only when it
            // differs.
            globalRoot = qvDecodeInt(value, 0, 11);
            break;
        case Reaction::globalScale:
            globalScale = qvDecodeInt(value, 0, QvRootScaleBase::numScales - 1);
            break;
        case Reaction::chainerOnOff:
            patternChainer.setChainerOnOff(value);
            break;
        case Reaction::chainerSize:
            patternChainer.setChainerStepSize(value);
            break;
        case Reaction::chainerSpeed:
            masterClock.setChainerIncControl(value);
            break;
        case Reaction::chainerStep:
            patternChainer.setChainerStepValue(route.chainerStep, value);
            break;
        case Reaction::midiMute:
            // Any value above 0 mutes; processBlock reads this once per block.
            midiMute = value > 0.0f;
            break;
        case Reaction::globalClock:
            masterClock.setClock(value);
            for (auto* unit : units)
                unit->setClock(value);
            break;
        case Reaction::midiOutChannel:
            // Example: a decoded 0 gives MIDI channel 1, and 15 gives channel 16.
            midiOutChannel = qvDecodeInt(value, 0, 15) + 1;
            break;
        case Reaction::customScaleKey:
            rootScaleHandler->setCustomKeyState(route.id, value);
            break;
        case Reaction::customScaleOn:
            rootScaleHandler->setCustomScaleOn(value);
            break;
        case Reaction::rootTransp:
            rootScaleHandler->setRootTranspFlag(value);
            break;
        case Reaction::midiTrigOn:
            midiTrigOn = value > 0.0f;
            break;
        case Reaction::midiTrigMode:
            midiTrigMode = qvDecodeInt(value, 0, 2);
            break;
        case Reaction::none:
            break;
    }

    // Most parameters belong to one unit or to none: a new engine is handed all of them.
    for (size_t u = 0; u < units.size(); ++u)
        if (route.unitLanes[u] >= 0)
            units[u]->parameterChangedAt(route.unitLanes[u], value);
    // A decoder field below 0 means the modulation processor does not take this id.
    if (modSigGenProc != nullptr && route.modulation.first >= 0)
        modSigGenProc->parameterChanged(route.modulation, value);
}

void QvTarvex_MainEngine::updateSnapshotStates(int type, int pattern, const juce::String& id, float value)
{
    // A type outside 0..4 is ignored, just as findStoredLane returns -1 and isPlainStoredLane
    // false for one.
    if (type >= 0 && type < (int)units.size())
        units[(size_t)type]->updateSnapshotStates(pattern, id, value);
}

int QvTarvex_MainEngine::findStoredLane(int type, const juce::String& id) const
{
    return type >= 0 && type < (int)units.size() ? units[(size_t)type]->findStoredLane(id) : -1;
}

void QvTarvex_MainEngine::updateSnapshotStates(int type, int pattern, int storedLane, float value)
{
    if (type >= 0 && type < (int)units.size())
        units[(size_t)type]->updateSnapshotStates(pattern, storedLane, value);
}

bool QvTarvex_MainEngine::isPlainStoredLane(int type, int storedLane) const
{
    return type >= 0 && type < (int)units.size() && units[(size_t)type]->isPlainStoredLane(storedLane);
}

void QvTarvex_MainEngine::publishLiveValues()
{
    const int step = liveStep.load(std::memory_order_relaxed);
    // The Value is written only when the step differs, so the editor sees only real changes,
    // including the -1 the render thread stores while stopped.
    if ((int)masterClockSource.getValue() != step)
        masterClockSource = step;
    patternChainer.publish();
}
