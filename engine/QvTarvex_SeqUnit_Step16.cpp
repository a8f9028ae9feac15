#include "engine/QvTarvex_SeqUnit_Step16.h"

namespace
{
enum Field
{
    pitchField = 0,
    octField = 16,
    actionField = 32,
    startField = 48,
    sizeField,
    veloField,
    gateField,
    repeatProbField,
    restartField,
    resyncField
};
} // namespace

QvTarvex_SeqUnit_Step16::QvTarvex_SeqUnit_Step16()
{
    initialize();
    calcGatePhaseIncFactor();
}

void QvTarvex_SeqUnit_Step16::initialize()
{
    for (auto& p : patterns)
    {
        for (size_t s = 0; s < (size_t)numSteps; ++s)
        {
            p.pitch[s] = 0;
            p.oct[s] = 0;
            p.action[s] = x1;
        }
        p.unplayed.restart();
    }
    heldNotes.clear();

    // The lock family matters only to randomize and reset, never to playback.
    paramMap.clear();
    addParamFamily(paramMap, "step16_pitch_step", pitchField);
    addParamFamily(paramMap, "step16_oct_step", octField);
    addParamFamily(paramMap, "step16_action_step", actionField);
    paramMap["step16_start"] = startField;
    paramMap["step16_size"] = sizeField;
    paramMap["step16_velo"] = veloField;
    paramMap["step16_gate"] = gateField;
    paramMap["step16_repeatprob"] = repeatProbField;
    paramMap["step16_restart"] = restartField;
    paramMap["step16_resync"] = resyncField;
}

void QvTarvex_SeqUnit_Step16::decode(PatternStates& p, int field, float x)
{
    if (field < octField)
        p.pitch[(size_t)(field - pitchField)] = qvDecodeInt(x, 0, 12);
    else if (field < actionField)
        p.oct[(size_t)(field - octField)] = qvDecodeInt(12.0f * x - 24.0f, -24, 24);
    else if (field < startField)
        p.action[(size_t)(field - actionField)] = qvDecodeInt(x, x1, returnToStart);
    else if (field == startField)
        p.start = qvDecodeInt(x, 0, 15);
    else if (field == sizeField)
        p.size = qvDecodeInt(x, 0, 15) + 1;
    else if (field == veloField)
        p.velo = qvDecodeFloat(x, 0.0f, 1.0f);
    else if (field == gateField)
        p.gate = qvDecodeFloat(x, 0.01f, 0.999999f);
    else if (field == repeatProbField)
        p.repeatProb = qvDecodeFloat(x, 0.0f, 1.0f);
}

void QvTarvex_SeqUnit_Step16::parameterChanged(const juce::String& id, float value)
{
    const int field = findField(paramMap, id);
    if (field < 0)
        return;
    auto& selected = patterns[(size_t)getPatternIndex()];
    if (field == restartField) // the button resets itself, so every change of it counts
        selected.restartPending.store(true, std::memory_order_relaxed);
    else if (field == resyncField)
        setResyncFlag(value);
    else
        decode(selected, field, value);
}

void QvTarvex_SeqUnit_Step16::updateSnapshotStates(int pattern, const juce::String& id, float value)
{
    const int field = findField(paramMap, id);
    if (field >= 0 && field < restartField && pattern >= 0 && pattern < numPatterns)
        decode(patterns[(size_t)pattern], field, value);
}

void QvTarvex_SeqUnit_Step16::runtimeReset(PatternStates& p)
{
    p.unplayed.restart();
    p.remaining = 0;
    p.restartPending.store(false, std::memory_order_relaxed);
}

void QvTarvex_SeqUnit_Step16::reset()
{
    heldNotes.clear();
    lastPattern = -1;
    for (auto& p : patterns)
    {
        runtimeReset(p);
        p.reversed = false;
    }
}

void QvTarvex_SeqUnit_Step16::updateDispPatternState(int pattern)
{
    const auto& from = patterns[(size_t)juce::jlimit(0, numPatterns - 1, pattern)];
    auto& disp = patterns[(size_t)displayCopy];
    disp.start = from.start;
    disp.size = from.size;
    for (size_t s = 0; s < (size_t)numSteps; ++s)
        disp.action[s] = from.action[s];
}

//==================================================================================================
int QvTarvex_SeqUnit_Step16::selectNextStep(int pattern, int start, int size, bool playing)
{
    const int qi = juce::jlimit(0, displayCopy, pattern);
    auto& q = patterns[(size_t)qi];
    const int s = start;
    int z = juce::jmin(size, numSteps);
    const auto actionAt = [&q](int e) { return q.action[(size_t)wrapStep(e)].get(); };

    if (q.restartPending.load(std::memory_order_relaxed))
        runtimeReset(q);
    if (playing && qi != lastPattern)
    {
        lastPattern = qi;
        q.reversed = false;
        runtimeReset(q);
    }

    const bool wasReversed = q.reversed;

    // The first reverse or return step in the window decides: a reverse step is a turning point and the
    // window ends just before it.
    bool turning = false;
    for (int k = 0; k < z; ++k)
    {
        const int a = actionAt(s + k);
        if (a == reverse)
        {
            turning = true;
            z = k;
            break;
        }
        if (a == returnToStart)
            break;
    }
    if (!turning)
        q.reversed = false;

    // Pass end: nothing left before a return step.
    bool left = false;
    for (int j = 0; j < z && !left; ++j)
    {
        const int e = wasReversed ? s + z - j : s + j;
        const int a = actionAt(e);
        if (!q.unplayed.isUnplayed(e) || a == skipStep || a == reverse)
            continue;
        if (a == returnToStart)
            break;
        left = true;
    }
    if (z <= 0 || !left)
    {
        q.reversed = turning && !q.reversed;
        runtimeReset(q);
    }

    // The backward run never plays the start step, the forward run never the reverse step.
    if (turning)
        q.unplayed.clear(q.reversed ? s : s + z);

    q.repeating = false;
    if (q.remaining > 0)
    {
        q.repeating = true;
        if (q.remaining-- == 1)
            q.unplayed.clear(q.curStep);
        return q.curStep;
    }

    // The reverse step itself opens a backward run. Without one the candidates stay in the window (an
    // empty window still plays its start step).
    const int numCandidates = turning || z <= 0 ? z + 1 : z;
    int c = -1;
    for (int j = 0; j < numCandidates; ++j)
    {
        const int e = wrapStep(q.reversed ? s + z - j : s + j);
        if (q.unplayed.isUnplayed(e) && actionAt(e) != skipStep)
        {
            c = e;
            break;
        }
    }
    if (c < 0)
        return -1;

    const int a = actionAt(c);
    if (a >= x2 && a <= x4)
    {
        q.remaining = a; // the step keeps its flag until its last repeat
        q.curStep = c;
    }
    else
        q.unplayed.clear(c);
    return c;
}

//==================================================================================================
void QvTarvex_SeqUnit_Step16::processBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod,
                                           const juce::Array<int>& ids, int& step, int offset, bool fired,
                                           int chainerPattern, int channel, bool running,
                                           QvSoundingNotes& sounding, QvRootScaleHandler& scale,
                                           int numSamples)
{
    if (!running)
    {
        endHeldNotes(heldNotes, out, sounding);
        step = 0;
        if (wasRunning)
        {
            wasRunning = false; // once per stop
            reset();
        }
        return;
    }

    wasRunning = true;
    if (chainerPattern >= 0 && fired)
        updateDispPatternState(getPatternIndex());

    const int playing = getPlayingPattern(chainerPattern);
    auto& p = patterns[(size_t)playing];
    int start = p.start, size = p.size;
    if (hasModTarget(ids, startModId))
        start = juce::jlimit(0, 15, start + (int)(15.0f * handleSeqParamModSig(mod, ids, offset)));
    if (hasModTarget(ids, sizeModId)) // a slot on the size caps the window at 15 steps
        size = juce::jlimit(0, 15, size + (int)(15.0f * handleSeqParamModSig(mod, ids, offset)));

    if (const int walk = takeResyncWalk(fired, step); walk >= 0)
    {
        for (int k = 0; k < numPatterns; ++k)
            runtimeReset(patterns[(size_t)k]);
        for (int k = 0; k < walk; ++k)
            selectNextStep(playing, start, size, true);
    }

    int s = -1, shown = -1;
    if (fired)
    {
        s = selectNextStep(playing, start, size, true);
        if (chainerPattern != -1)
        {
            const auto& disp = patterns[(size_t)displayCopy];
            shown = selectNextStep(displayCopy, disp.start, disp.size, false);
        }
    }

    const double g0 = advanceGatePhase(numSamples);
    if (getGatePhase() >= (double)p.playedGate && !heldNotes.empty())
        endHeldNotesAtGate(heldNotes, out, sounding, p.playedGate, g0);

    if (fired && s >= 0 && p.action[(size_t)s] != mute)
    {
        QvHeldNote held;
        if (heldNotes.size() >= 2 && heldNotes.pop(held))
            makeNoteOff(out, held.note, held.channel, 0, sounding);

        float q = p.repeatProb;
        if (hasModTarget(ids, repeatProbModId))
            q = juce::jlimit(0.0f, 1.0f, q + handleSeqParamModSig(mod, ids, offset));
        // The first clock step of a step always sounds; a repeat by chance.
        const bool sounds = !(q < 1.0f && p.repeating) || random.nextFloat() < q;

        if (sounds)
        {
            const int pitchMod = hasModTarget(ids, pitchModId) ? handlePitchModSig(mod, ids, offset) : 0;
            const int note = makeNoteNumber(scale, p.pitch[(size_t)s], pitchMod, p.oct[(size_t)s]);
            const float veloMod = hasModTarget(ids, veloModId) ? handleVeloModSig(mod, ids, offset) : 0.0f;
            const float velocity = juce::jlimit(0.01f, 1.0f, p.velo + veloMod);
            const float gateMod = hasModTarget(ids, gateModId) ? handleGateModSig(mod, ids, offset) : 0.0f;
            p.playedGate = juce::jlimit(0.01f, 0.99f, p.gate + gateMod);

            if (makeNoteOn(out, note, velocity, channel, offset, sounding))
                heldNotes.push({note, false, channel});
            restartGatePhase(offset, numSamples);
        }
    }

    if (fired)
        step = chainerPattern == -1 ? (s >= 0 ? s : p.curStep) : shown;
}
