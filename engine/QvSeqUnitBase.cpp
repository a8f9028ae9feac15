/*
 * Implements the shared machinery of the sequencer units. runBlock refreshes the gate increment
 * when the clock rate changed, fixes the block length and hands over to the unit's processBlock,
 * which builds its notes from these helpers: direction walking, note-on and note-off kept in step
 * with the engine's sounding list, held notes ended as the gate phase passes the gate, and the
 * modulation readers. Parameter changes take a separate path: an id is looked up in the shared
 * lane table, and its kind decides between a resync request, a restart and a decoded write through
 * laneWriter. Until bindLanes runs the table is empty and every id is ignored.
 */
#include "engine/QvSeqUnitBase.h"

// Computes the increment from the field defaults, so gate timing works before setSampleRate and
// setBpm are first called.
QvSeqUnitBase::QvSeqUnitBase()
{
    calcGatePhaseIncFactor();
}

void QvSeqUnitBase::setSampleRate(float rate)
{
    sampleRate = rate > 0.0f ? rate : 44100.0f;
    invSampleRate = 1.0f / sampleRate;
    calcGatePhaseIncFactor();
}

void QvSeqUnitBase::setBpm(float newBpm)
{
    bpm = newBpm > 0.0f ? newBpm : 120.0f;
    calcGatePhaseIncFactor();
}

void QvSeqUnitBase::calcGatePhaseIncFactor() noexcept
{
    // Records the index the increment was built for; runBlock compares it with clockIndex, which
    // any thread may change, and recomputes on the render thread.
    appliedClockIndex = clockIndex;
    // A step lasts a bar (4 beats of 60 / bpm) times base / 16, divided by factor. Example: 120
    // bpm, base 1 and factor 1 give 0.125 s, so at 44100 Hz the increment is 1 / 5512.5 per
    // sample.
    const auto rate = QvClockRates::get(appliedClockIndex);
    // One step of the current rate at the current tempo, as the master clock's step phase.
    gatePhaseInc = 1.0 / ((60.0 / (double)bpm) * 4.0 * (double)rate.base * 0.0625) * (double)rate.factor /
                   (double)sampleRate;
}

void QvSeqUnitBase::runBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod,
                             const juce::Array<int>& ids, int& step, int offset, bool fired,
                             int chainerPattern, int channel, bool running, QvSoundingNotes& sounding,
                             QvRootScaleHandler& scale, int numSamples)
{
    if (appliedClockIndex != clockIndex.get())
        calcGatePhaseIncFactor();
    // blockSamples must be set before clampOffset on the next line and before processBlock, since
    // both bound offsets by it.
    blockSamples = juce::jmax(0, numSamples);
    processBlock(out, mod, ids, step, clampOffset(offset), fired, chainerPattern,
                 juce::jlimit(1, 16, channel), running, sounding, scale, blockSamples);
}

void QvSeqUnitBase::handleSeqDir(int& step, int direction, int start, int size, int& walkPos)
{
    step = QvDirectionWalker::stepForCount(direction, step, start, size, walkPos, random);
}

void QvSeqUnitBase::getRndWalkVal(int& value, int start, int size, int& walkPos)
{
    value = QvDirectionWalker::randomWalkStep(start, size, walkPos, random);
}

bool QvSeqUnitBase::makeNoteOn(juce::MidiBuffer& out, int note, float velocity, int channel, int offset,
                               QvSoundingNotes& sounding)
{
    // Note and channel are clamped before the push, so the entry in sounding matches the message;
    // the push comes first so that a full list writes no note-on.
    const QvSoundingNote entry{juce::jlimit(0, 127, note), juce::jlimit(1, 16, channel)};
    if (!sounding.push(entry))
        return false;
    out.addEvent(juce::MidiMessage::noteOn(entry.channel, entry.note, juce::jlimit(0.0f, 1.0f, velocity)),
                 clampOffset(offset));
    return true;
}

void QvSeqUnitBase::makeNoteOff(juce::MidiBuffer& out, int note, int channel, int offset,
                                QvSoundingNotes& sounding)
{
    out.addEvent(juce::MidiMessage::noteOff(juce::jlimit(1, 16, channel), juce::jlimit(0, 127, note)),
                 clampOffset(offset));
    sounding.pop();
}

int QvSeqUnitBase::makeNoteNumber(const QvRootScaleHandler& scale, int pitch, int pitchMod,
                                  int octave) const noexcept
{
    // The quantiser sees only the step pitch lifted by 48; octave, global transpose and global
    // octave come after it, so a transpose of 1 moves every note one semitone off its scale
    // degree.
    const int quantised = scale.getScaledPitchForEngine(pitch + pitchMod + 48);
    return juce::jlimit(0, 127, quantised + octave + getGlobalTransp() + getGlobalOct());
}

double QvSeqUnitBase::advanceGatePhase(int numSamples) noexcept
{
    const double g0 = gatePhase;
    gatePhase += (double)numSamples * gatePhaseInc;
    return g0;
}

int QvSeqUnitBase::gateEndOffset(float gate, double g0) const noexcept
{
    // A gate at or below g0 ended before this block; a zero increment would divide by zero below.
    if ((double)gate <= g0 || gatePhaseInc <= 0.0)
        return 0;
    // Samples until the phase climbs from g0 to gate. Example: g0 0.4, gate 0.5 and increment
    // 0.001 give sample 100.
    return clampOffset((int)std::floor(((double)gate - g0) / gatePhaseInc));
}

void QvSeqUnitBase::restartGatePhase(int offset, int numSamples) noexcept
{
    // The note ran from offset to the block's end: block 512, offset 100 and increment 0.001 give
    // phase 0.412.
    gatePhase = gatePhaseInc * (double)(numSamples - offset);
}

float QvSeqUnitBase::sumModAt(const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids, int i, int lo,
                              int hi) noexcept
{
    if (i < 0 || i >= mod.getNumSamples())
        return 0.0f;
    float s = 0.0f;
    // Channel k of mod carries the slot aimed at ids[k]; at most four slots are read, and a slot
    // counts when its id lies in lo..hi.
    for (int k = 0; k < juce::jmin(4, ids.size(), mod.getNumChannels()); ++k)
        if (ids[k] >= lo && ids[k] <= hi)
            s += mod.getSample(k, i);
    return s;
}

int QvSeqUnitBase::handlePitchModSig(const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                                     int i) noexcept
{
    const float s = sumModAt(mod, ids, i, stepPitch, stepPitch);
    // The comparison fails for NaN, so NaN gives -12 as anything below -1 does. The product is
    // truncated: 0.55 gives 6, -0.55 gives -6.
    if (!(s >= -1.0f)) // also NaN
        return -12;
    return (int)(juce::jmin(s, 1.0f) * 12.0f);
}

float QvSeqUnitBase::handleVeloModSig(const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                                      int i) noexcept
{
    return qvDecodeFloat(sumModAt(mod, ids, i, stepVelocity, stepVelocity), -1.0f, 1.0f);
}

float QvSeqUnitBase::handleGateModSig(const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                                      int i) noexcept
{
    return qvDecodeFloat(sumModAt(mod, ids, i, stepGate, stepGate), -1.0f, 1.0f);
}

float QvSeqUnitBase::handleSeqParamModSig(const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                                          int i) noexcept
{
    return qvDecodeFloat(
        sumModAt(mod, ids, i, ModTargetMenus::engineParameterRun[0], ModTargetMenus::engineParameterRun[1]),
        -1.0f, 1.0f);
}

void QvSeqUnitBase::LaneTable::map(int lane, const char* id, int count, int firstNumber, LaneKind kind,
                                   bool plain)
{
    const auto add = [this](const juce::String& name, LaneRef ref)
    {
        // A duplicate id keeps its first index in laneRefs and takes the later lane's place, so
        // numbers handed out by findLaneOf and findStoredLane never shift.
        if (const auto [it, added] = laneMap.emplace(name, (int)laneRefs.size()); added)
            laneRefs.push_back(ref);
        else
            laneRefs[(size_t)it->second] = ref;
    };
    if (count == 0)
    {
        add(id, {lane, 0, kind, plain});
        return;
    }
    // Example: id "x", count 3 and firstNumber 1 map "x1", "x2", "x3" to items 0, 1, 2.
    for (int k = 0; k < count; ++k)
        add(juce::String(id) + juce::String(firstNumber + k), {lane, k, kind, plain});
}

const QvSeqUnitBase::LaneRef* QvSeqUnitBase::findLane(const juce::String& id) const
{
    const auto it = laneTable->laneMap.find(id);
    return it == laneTable->laneMap.end() ? nullptr : &laneTable->laneRefs[(size_t)it->second];
}

int QvSeqUnitBase::findStoredLane(const juce::String& id) const
{
    const auto it = laneTable->laneMap.find(id);
    // The number is the index into laneRefs, the same one findLaneOf returns, not the lane's
    // position in the unit's list.
    return it != laneTable->laneMap.end() && laneTable->laneRefs[(size_t)it->second].kind == LaneKind::stored
               ? it->second
               : -1;
}

void QvSeqUnitBase::updateSnapshotStates(int pattern, int storedLane, float value)
{
    // Only stored patterns 0..11 are written; the display copy at index 12 is never reached from
    // here.
    if (!juce::isPositiveAndBelow(storedLane, (int)laneTable->laneRefs.size()) || pattern < 0 ||
        pattern >= numPatterns)
        return;
    const auto& ref = laneTable->laneRefs[(size_t)storedLane];
    if (ref.kind == LaneKind::stored)
        laneWriter->write(pattern, ref.lane, ref.item, value);
}

bool QvSeqUnitBase::isPlainStoredLane(int storedLane) const
{
    return juce::isPositiveAndBelow(storedLane, (int)laneTable->laneRefs.size()) &&
           laneTable->laneRefs[(size_t)storedLane].kind == LaneKind::stored &&
           laneTable->laneRefs[(size_t)storedLane].plain;
}

void QvSeqUnitBase::parameterChanged(const juce::String& id, float value)
{
    parameterChangedAt(findLaneOf(id), value);
}

int QvSeqUnitBase::findLaneOf(const juce::String& id) const
{
    const auto it = laneTable->laneMap.find(id);
    return it == laneTable->laneMap.end() ? -1 : it->second;
}

void QvSeqUnitBase::parameterChangedAt(int lane, float value)
{
    // Before bindLanes the table is empty, so every lane fails this check and the still-null
    // laneWriter is never reached.
    if (!juce::isPositiveAndBelow(lane, (int)laneTable->laneRefs.size()))
        return;
    const auto* ref = &laneTable->laneRefs[(size_t)lane];
    // A resync lane has no write function, so it must return before the write below.
    if (ref->kind == LaneKind::resync)
    {
        setResyncFlag(value);
        return;
    }
    if (ref->kind == LaneKind::restart)
        restartRequested();
    // Changes go to the selected pattern, not to the one the chainer plays.
    laneWriter->write(getPatternIndex(), ref->lane, ref->item, value);
}

juce::StringArray QvSeqUnitBase::getParameterIds() const
{
    juce::StringArray ids;
    for (const auto& entry : laneTable->laneMap)
        ids.add(entry.first);
    return ids;
}

void QvSeqUnitBase::updateSnapshotStates(int pattern, const juce::String& id, float value)
{
    const auto* ref = findLane(id);
    if (ref != nullptr && ref->kind == LaneKind::stored && pattern >= 0 && pattern < numPatterns)
        laneWriter->write(pattern, ref->lane, ref->item, value);
}

//==================================================================================================
bool QvSeqUnitBase::handleStoppedBlock(bool running, juce::MidiBuffer& out, QvSoundingNotes& sounding,
                                       int& step)
{
    if (running)
    {
        wasRunning = true;
        return false;
    }
    // Held notes end on every stopped block; the unit's reset runs only on the first stopped block
    // after playing.
    endHeldNotes(out, sounding);
    step = 0;
    if (wasRunning)
    {
        wasRunning = false; // once per stop
        reset();
    }
    return true;
}

bool QvSeqUnitBase::takePatternChange(int pattern, bool playing) noexcept
{
    // While stopped, lastPattern is left alone, so a change made then is reported on the first
    // playing block.
    if (!playing || pattern == lastPattern)
        return false;
    lastPattern = pattern;
    return true;
}

int QvSeqUnitBase::modulateSeqParam(int value, int modId, int range, int lo, int hi,
                                    const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                                    int i) noexcept
{
    if (!hasModTarget(ids, modId))
        return value;
    // Example: value 4, range 15 and modulation 0.5 give 4 + 7 (7.5 truncated) = 11, then clamped
    // to lo..hi.
    return juce::jlimit(lo, hi, value + (int)((float)range * handleSeqParamModSig(mod, ids, i)));
}

float QvSeqUnitBase::modulateSeqLevel(float value, int modId, const juce::AudioBuffer<float>& mod,
                                      const juce::Array<int>& ids, int i) noexcept
{
    if (!hasModTarget(ids, modId))
        return value;
    return juce::jlimit(0.0f, 1.0f, value + handleSeqParamModSig(mod, ids, i));
}

float QvSeqUnitBase::modulatedVelocity(float base, const juce::AudioBuffer<float>& mod,
                                       const juce::Array<int>& ids, int i) noexcept
{
    // The 0.01 floor keeps every note-on velocity above 0.
    return juce::jlimit(0.01f, 1.0f, base + handleVeloModSig(mod, ids, i));
}

float QvSeqUnitBase::modulatedGate(float base, const juce::AudioBuffer<float>& mod,
                                   const juce::Array<int>& ids, int i, float minGate) noexcept
{
    return juce::jlimit(minGate, 0.99f, base + handleGateModSig(mod, ids, i));
}

void QvSeqUnitBase::endHeldNotes(juce::MidiBuffer& out, QvSoundingNotes& sounding)
{
    QvHeldNote n;
    while (heldNotes.pop(n))
        makeNoteOff(out, n.note, n.channel, 0, sounding);
}

void QvSeqUnitBase::endHeldNotesAtGate(juce::MidiBuffer& out, QvSoundingNotes& sounding, float gate,
                                       double g0, bool keepHeldLast)
{
    QvHeldNote n;
    // Older held notes end at once; only the newest waits for its gate.
    while (heldNotes.size() > 1 && heldNotes.pop(n))
        makeNoteOff(out, n.note, n.channel, 0, sounding);
    if (heldNotes.empty() || (keepHeldLast && heldNotes.front().hold))
        return;
    heldNotes.pop(n);
    makeNoteOff(out, n.note, n.channel, gateEndOffset(gate, g0), sounding);
}

void QvSeqUnitBase::handleGateEnd(juce::MidiBuffer& out, QvSoundingNotes& sounding, float gate,
                                  int numSamples, bool sliding, bool keepHeldLast)
{
    const double g0 = advanceGatePhase(numSamples);
    // The check uses the phase at the block's end, so a gate ending anywhere inside this block is
    // handled now, at its own sample.
    if (getGatePhase() >= (double)gate && !sliding)
        endHeldNotesAtGate(out, sounding, gate, g0, keepHeldLast);
}

void QvSeqUnitBase::makeRoomForNote(juce::MidiBuffer& out, QvSoundingNotes& sounding)
{
    QvHeldNote n;
    if (heldNotes.size() >= 2 && heldNotes.pop(n))
        makeNoteOff(out, n.note, n.channel, 0, sounding);
}

void QvSeqUnitBase::startHeldNote(juce::MidiBuffer& out, int note, float velocity, int channel, int offset,
                                  QvSoundingNotes& sounding, int numSamples, bool hold, bool tie)
{
    bool started = true;
    // A tie reuses the held note's sounding entry: no note-on is written, and the entry is pushed
    // again with the new hold flag.
    if (tie && !heldNotes.empty() && heldNotes.front().hold && heldNotes.front().note == note &&
        heldNotes.front().channel == channel)
        heldNotes.pop(); // the sliding note goes on as the new one
    else
        started = makeNoteOn(out, note, velocity, channel, offset, sounding);
    // With sounding full nothing started, so nothing is held and no note-off will follow for it;
    // the gate phase still restarts.
    if (started)
        heldNotes.push({note, hold, channel});
    restartGatePhase(offset, numSamples);
}
