#include "engine/QvTarvex_SeqUnit_M5816.h"

namespace
{
enum Field
{
    pitchField = 0,
    octField = 16,
    veloField = 32,
    stepCountField = 48,
    gateActionField = 64,
    slideField = 80,
    skipField = 96,
    directionField = 112,
    startField,
    sizeField,
    gateField,
    repeatDivField,
    restartField,
    resyncField
};

using StepSet = QvStepPass::StepSet;

// Repeat count 0..7 modulo divider 1..4: a plain table, so no lookup can miss or divide by zero.
constexpr auto makeCountDivTable()
{
    std::array<std::array<int, QvTarvex_SeqUnit_M5816::maxRepeatDiv>,
               QvTarvex_SeqUnit_M5816::maxStepCount + 1>
        table{};
    for (int count = 0; count <= QvTarvex_SeqUnit_M5816::maxStepCount; ++count)
        for (int div = 1; div <= QvTarvex_SeqUnit_M5816::maxRepeatDiv; ++div)
            table[(size_t)count][(size_t)(div - 1)] = count % div;
    return table;
}
constexpr auto countDivTable = makeCountDivTable();
} // namespace

QvTarvex_SeqUnit_M5816::QvTarvex_SeqUnit_M5816()
{
    initialize();
    calcGatePhaseIncFactor();
}

int QvTarvex_SeqUnit_M5816::countModDivider(int count, int divider) noexcept
{
    return countDivTable[(size_t)juce::jlimit(0, maxStepCount, count)]
                        [(size_t)(juce::jlimit(1, maxRepeatDiv, divider) - 1)];
}

void QvTarvex_SeqUnit_M5816::initialize()
{
    for (auto& p : patterns)
    {
        for (size_t s = 0; s < (size_t)numSteps; ++s)
        {
            p.pitch[s] = 0;
            p.oct[s] = 0;
            p.velo[s] = 0.75f;
            p.stepCount[s] = 0;
            p.gateAction[s] = longNote;
            p.slide[s] = false;
            p.skip[s] = false;
        }
        p.unplayed.restart();
    }
    heldNotes.clear();

    // The lock family matters only to randomize and reset, never to playback.
    paramMap.clear();
    addParamFamily(paramMap, "m5816_pitch_step", pitchField);
    addParamFamily(paramMap, "m5816_oct_step", octField);
    addParamFamily(paramMap, "m5816_velo_step", veloField);
    addParamFamily(paramMap, "m5816_stepcount_step", stepCountField);
    addParamFamily(paramMap, "m5816_gateaction_step", gateActionField);
    addParamFamily(paramMap, "m5816_slide_step", slideField);
    addParamFamily(paramMap, "m5816_skip_step", skipField);
    paramMap["m5816_direction"] = directionField;
    paramMap["m5816_start"] = startField;
    paramMap["m5816_size"] = sizeField;
    paramMap["m5816_gate"] = gateField;
    paramMap["m5816_repeatdiv"] = repeatDivField;
    paramMap["m5816_restart"] = restartField;
    paramMap["m5816_resync"] = resyncField;
}

void QvTarvex_SeqUnit_M5816::decode(PatternStates& p, int field, float x)
{
    if (field < octField)
        p.pitch[(size_t)(field - pitchField)] = qvDecodeInt(x, 0, 12);
    else if (field < veloField)
        p.oct[(size_t)(field - octField)] = qvDecodeInt(12.0f * x - 24.0f, -24, 24);
    else if (field < stepCountField)
        p.velo[(size_t)(field - veloField)] = qvDecodeFloat(x, 0.0f, 1.0f);
    else if (field < gateActionField)
        p.stepCount[(size_t)(field - stepCountField)] = qvDecodeInt(x, 0, maxStepCount);
    else if (field < slideField)
        p.gateAction[(size_t)(field - gateActionField)] = qvDecodeInt(x, longNote, silent);
    else if (field < skipField)
        p.slide[(size_t)(field - slideField)] = x > 0.0f;
    else if (field < directionField)
        p.skip[(size_t)(field - skipField)] = x > 0.0f;
    else if (field == directionField)
        p.direction = qvDecodeInt(x, forward, randomStep);
    else if (field == startField)
        p.start = qvDecodeInt(x, 0, 15);
    else if (field == sizeField)
        p.size = qvDecodeInt(x, 0, 15) + 1;
    else if (field == gateField)
        p.gate = qvDecodeFloat(x, 0.01f, 0.999999f);
    else if (field == repeatDivField)
        p.repeatDiv = qvDecodeInt(x, 0, maxRepeatDiv - 1) + 1;
}

void QvTarvex_SeqUnit_M5816::parameterChanged(const juce::String& id, float value)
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

void QvTarvex_SeqUnit_M5816::updateSnapshotStates(int pattern, const juce::String& id, float value)
{
    const int field = findField(paramMap, id);
    if (field >= 0 && field < restartField && pattern >= 0 && pattern < numPatterns)
        decode(patterns[(size_t)pattern], field, value);
}

void QvTarvex_SeqUnit_M5816::runtimeReset(PatternStates& p)
{
    p.unplayed.restart();
    p.holdNote = false;
    p.restartPending.store(false, std::memory_order_relaxed);
    p.remaining = 0;
}

void QvTarvex_SeqUnit_M5816::reset()
{
    heldNotes.clear();
    lastPattern = -1;
    for (auto& p : patterns)
    {
        runtimeReset(p);
        p.backwardPass = false;
    }
}

void QvTarvex_SeqUnit_M5816::updateDispPatternState(int pattern)
{
    const auto& from = patterns[(size_t)juce::jlimit(0, numPatterns - 1, pattern)];
    auto& disp = patterns[(size_t)displayCopy];
    disp.direction = from.direction;
    disp.start = from.start;
    disp.size = from.size;
    for (size_t s = 0; s < (size_t)numSteps; ++s)
    {
        disp.stepCount[s] = from.stepCount[s];
        disp.gateAction[s] = from.gateAction[s];
        disp.skip[s] = from.skip[s];
    }
}

//==================================================================================================
int QvTarvex_SeqUnit_M5816::selectNextStep(int pattern, int start, int size, bool playing)
{
    const int qi = juce::jlimit(0, displayCopy, pattern);
    auto& q = patterns[(size_t)qi];
    const int s = start, z = juce::jmin(size, numSteps);
    const int direction = juce::jlimit(0, (int)randomStep, q.direction.get());
    const bool forwardAndBack = direction == forwardBackSingleEnds || direction == forwardBackRepeatedEnds;

    if (q.restartPending.load(std::memory_order_relaxed))
        runtimeReset(q);
    if (playing && qi != lastPattern)
    {
        lastPattern = qi;
        runtimeReset(q);
    }

    // Single ends: each pass leaves out the step where the previous one turned.
    if (direction == forwardBackSingleEnds)
    {
        if (q.backwardPass)
            q.unplayed.clear(s);
        else if (s + z - 1 >= 0)
            q.unplayed.clear(s + z - 1);
    }

    StepSet playable = 0;
    for (int e = 0; e < numSteps; ++e)
        if (!q.skip[(size_t)e])
            playable |= QvStepPass::stepBit(e);
    const auto available = [&q, playable] { return q.unplayed.getUnplayed() & playable; };

    if (z <= 0 || QvStepPass::firstInWindow(available(), s, z, false) < 0)
    {
        // The pass is over; the walk goes on with a fresh one.
        q.backwardPass = forwardAndBack && !q.backwardPass;
        runtimeReset(q);
    }

    if (q.remaining > 0)
    {
        // The current step goes on; its flag stays set until its last clock step.
        if (q.remaining-- == 1)
            q.unplayed.clear(q.curStep);
        if (q.gateAction[(size_t)q.curStep] == retrigger && q.divCounter-- <= 1)
        {
            q.divCounter = juce::jlimit(1, maxRepeatDiv, q.repeatDiv.get());
            return q.curStep;
        }
        return -1;
    }

    if (z <= 0)
        return -1;

    int c = -1;
    if (direction == randomStep)
        c = QvStepPass::drawInWindow(available(), s, z, random);
    else
    {
        const bool downward = direction == backward || (forwardAndBack && q.backwardPass);
        c = QvStepPass::firstInWindow(available(), s, z, downward);
    }
    if (c < 0)
        return -1;

    const int count = juce::jlimit(0, maxStepCount, q.stepCount[(size_t)c].get());
    if (count == 0)
        q.unplayed.clear(c);
    else
    {
        const int divider = juce::jlimit(1, maxRepeatDiv, q.repeatDiv.get());
        q.remaining = count;
        q.curStep = c;
        q.divCounter = divider;
        q.lastGroupRemaining = countModDivider(count, divider);
        q.holdNote = false;
    }
    return c;
}

//==================================================================================================
void QvTarvex_SeqUnit_M5816::processBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod,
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

    // Gate end, before this block's note; a note held by slide stays.
    const double g0 = advanceGatePhase(numSamples);
    if (getGatePhase() >= (double)p.playedGate && !p.holdNote && !heldNotes.empty())
        endHeldNotesAtGate(heldNotes, out, sounding, p.playedGate, g0, true);

    if (fired && s >= 0 && p.gateAction[(size_t)s] != silent)
    {
        QvHeldNote held;
        if (heldNotes.size() >= 2 && heldNotes.pop(held))
            makeNoteOff(out, held.note, held.channel, 0, sounding);

        const int action = p.gateAction[(size_t)s];
        const int count = p.stepCount[(size_t)s];
        const bool slide = p.slide[(size_t)s];

        const int pitchMod = hasModTarget(ids, pitchModId) ? handlePitchModSig(mod, ids, offset) : 0;
        const int note = makeNoteNumber(scale, p.pitch[(size_t)s], pitchMod, p.oct[(size_t)s]);
        const float veloMod = hasModTarget(ids, veloModId) ? handleVeloModSig(mod, ids, offset) : 0.0f;
        const float velocity = juce::jlimit(0.01f, 1.0f, p.velo[(size_t)s] + veloMod);
        const float gateMod = hasModTarget(ids, gateModId) ? handleGateModSig(mod, ids, offset) : 0.0f;
        const float gate = juce::jlimit(0.01f, 0.99f, p.gate + gateMod);
        // A long note lasts its further clock steps plus the gate.
        p.playedGate = action == longNote && count > 0 ? gate + (float)count : gate;

        bool started = true;
        if (!heldNotes.empty() && action != retrigger && heldNotes.front().hold &&
            heldNotes.front().note == note && heldNotes.front().channel == channel)
            heldNotes.pop(); // the held note goes on as the new one
        else
            started = makeNoteOn(out, note, velocity, channel, offset, sounding);

        bool hold = false;
        if (action == longNote)
            hold = slide;
        else if (action == retrigger) // only the last retrigger of the step slides
            hold = slide && (count == 0 || p.remaining == p.lastGroupRemaining);
        p.holdNote = hold;
        if (started)
            heldNotes.push({note, hold, channel});
        restartGatePhase(offset, numSamples);
    }

    if (fired)
    {
        if (chainerPattern == -1)
            step = s >= 0 ? s : p.curStep;
        else
            step = shown >= 0 ? shown : patterns[(size_t)displayCopy].curStep;
    }
}
