#include "engine/QvTarvex_SeqUnit_Dark.h"

namespace
{
enum Field
{
    pitchField = 0,
    button1Field = 16,
    button2Field = 32,
    direction1Field = 48,
    direction2Field,
    transp1Field,
    transp2Field,
    veloField,
    gateField,
    knobRangeField,
    restartField,
    resyncField
};

using StepSet = QvStepPass::StepSet;
} // namespace

QvTarvex_SeqUnit_Dark::QvTarvex_SeqUnit_Dark()
{
    initialize();
    calcGatePhaseIncFactor();
}

void QvTarvex_SeqUnit_Dark::initialize()
{
    for (auto& p : patterns)
    {
        for (int s = 0; s < numSteps; ++s)
        {
            p.pitch[(size_t)s] = 0;
            p.button1[(size_t)s] = on;
        }
        p.stepReady.restart();
    }
    heldNotes.clear();

    paramMap.clear();
    addParamFamily(paramMap, "dark_pitch_step", pitchField);
    addParamFamily(paramMap, "dark_button1_step", button1Field);
    addParamFamily(paramMap, "dark_button2_step", button2Field);
    paramMap["dark_direction1"] = direction1Field;
    paramMap["dark_direction2"] = direction2Field;
    paramMap["dark_transp1"] = transp1Field;
    paramMap["dark_transp2"] = transp2Field;
    paramMap["dark_velo"] = veloField;
    paramMap["dark_gate"] = gateField;
    paramMap["dark_knobrange"] = knobRangeField;
    paramMap["dark_restart"] = restartField;
    paramMap["dark_resync"] = resyncField;
}

void QvTarvex_SeqUnit_Dark::decode(PatternStates& p, int field, float x)
{
    if (field < button1Field)
        p.pitch[(size_t)(field - pitchField)] = qvDecodeInt(x, 0, 60);
    else if (field < button2Field)
    {
        const int step = field - button1Field;
        const int value = qvDecodeInt(x, on, skip);
        p.button1[(size_t)step] = value;
        if (value == skip) // a skipped step has no turn left in this pass
            p.stepReady.clear(step);
    }
    else if (field < direction1Field)
        p.button2[(size_t)(field - button2Field)] = qvDecodeInt(x, cont, stop);
    else if (field == direction1Field)
        p.direction1 = qvDecodeInt(x, halfForward, halfRandom);
    else if (field == direction2Field)
        p.direction2 = qvDecodeInt(x, halfForward, halfRandom);
    else if (field == transp1Field)
        p.transp1 = 12 * qvDecodeInt(x, 0, 2) - 12;
    else if (field == transp2Field)
        p.transp2 = 12 * qvDecodeInt(x, 0, 2) - 12;
    else if (field == veloField)
        p.velo = qvDecodeFloat(x, 0.0f, 1.0f);
    else if (field == gateField)
        p.gate = qvDecodeFloat(x, 0.01f, 0.999999f);
    else if (field == knobRangeField)
        p.knobRange = qvDecodeInt(x, 0, 4);
}

void QvTarvex_SeqUnit_Dark::parameterChanged(const juce::String& id, float value)
{
    const int field = findField(paramMap, id);
    if (field < 0)
        return;
    auto& selected = patterns[(size_t)getPatternIndex()];
    if (field == restartField)
    {
        // The button resets itself, so every change of it counts.
        stopped.store(false, std::memory_order_relaxed);
        selected.restartPending.store(true, std::memory_order_relaxed);
    }
    else if (field == resyncField)
        setResyncFlag(value);
    else
        decode(selected, field, value);
}

void QvTarvex_SeqUnit_Dark::updateSnapshotStates(int pattern, const juce::String& id, float value)
{
    const int field = findField(paramMap, id);
    if (field >= 0 && field < restartField && pattern >= 0 && pattern < numPatterns)
        decode(patterns[(size_t)pattern], field, value);
}

void QvTarvex_SeqUnit_Dark::setSeqDirection1(float x, int pattern)
{
    decode(patterns[(size_t)juce::jlimit(0, displayCopy, pattern)], direction1Field, x);
}

void QvTarvex_SeqUnit_Dark::setSeqDirection2(float x, int pattern)
{
    decode(patterns[(size_t)juce::jlimit(0, displayCopy, pattern)], direction2Field, x);
}

void QvTarvex_SeqUnit_Dark::reset()
{
    stopped.store(false, std::memory_order_relaxed);
    lastPattern = -1;
    heldNotes.clear();
    for (int p = 0; p <= displayCopy; ++p)
        resetStepReadyStates(p);
}

void QvTarvex_SeqUnit_Dark::resetStepReadyStates(int pattern)
{
    auto& p = patterns[(size_t)juce::jlimit(0, displayCopy, pattern)];
    p.stepReady.restart();
    p.restartPending.store(false, std::memory_order_relaxed);
}

void QvTarvex_SeqUnit_Dark::updateDispPatternState(int pattern)
{
    const auto& from = patterns[(size_t)juce::jlimit(0, numPatterns - 1, pattern)];
    auto& disp = patterns[(size_t)displayCopy];
    disp.direction1 = from.direction1;
    disp.direction2 = from.direction2;
    for (size_t s = 0; s < (size_t)numSteps; ++s)
    {
        disp.button1[s] = from.button1[s];
        disp.button2[s] = from.button2[s];
    }
}

//==================================================================================================
void QvTarvex_SeqUnit_Dark::handleDarkSeqDir(int& step, int pattern, bool playing)
{
    const int qi = juce::jlimit(0, displayCopy, pattern);
    auto& q = patterns[(size_t)qi];
    auto& ready = q.stepReady;

    if (q.restartPending.load(std::memory_order_relaxed))
        resetStepReadyStates(qi);
    if (playing && qi != lastPattern)
    {
        lastPattern = qi;
        resetStepReadyStates(qi);
    }

    // The buttons as they stand for this step; a change made meanwhile counts from the next one.
    std::array<int, numSteps> b1{}, b2{};
    StepSet playable = 0;
    int numJumps = 0, a = -1, b = -1;
    for (int s = 0; s < numSteps; ++s)
    {
        b1[(size_t)s] = q.button1[(size_t)s];
        b2[(size_t)s] = q.button2[(size_t)s];
        if (b1[(size_t)s] != skip)
            playable |= QvStepPass::stepBit(s);
        if (b2[(size_t)s] == jump)
        {
            if (a < 0)
                a = s;
            b = s;
            ++numJumps;
        }
    }
    const int dir1 = juce::jlimit(0, 2, q.direction1.get());
    const int dir2 = juce::jlimit(0, 2, q.direction2.get());

    // A Jump step that is also skipped acts before selection: the walk never lands on it.
    if (numJumps == 1 && b1[(size_t)a] == skip)
    {
        if (a <= 7)
        {
            ready.clearRange(8, 15);
            if (dir1 == halfBackward)
                ready.clearRange(0, a - 1);
            else
                ready.clearRange(a + 1, 7);
        }
        else if (dir2 == halfBackward)
            ready.clearRange(8, a - 1);
        else
            ready.clearRange(a + 1, 15);
    }
    else if (numJumps >= 2)
    {
        if (b1[(size_t)a] == skip)
            ready.clearRange(0, a);
        if (b1[(size_t)b] == skip)
        {
            ready.clear(b);
            if (b <= 7)
            {
                ready.clearRange(8, 15);
                ready.clearRange(b + 1, 7);
            }
            else
                ready.clearRange(b + 1, 15);
        }
    }

    if ((ready.getUnplayed() & playable) == 0)
        resetStepReadyStates(qi);

    // Two or more Jumps loop the pass between the first and the last.
    if (numJumps >= 2)
    {
        if (a <= 7 && b > 7)
        {
            ready.clearRange(0, a - 1);
            ready.clearRange(b + 1, 15);
        }
        else if (b <= 7)
        {
            ready.clearRange(0, a - 1);
            if (dir1 != halfForward)
                ready.clearRange(b + 1, 7);
        }
        else
        {
            ready.clearRange(0, 7);
            if (dir2 != halfBackward)
                ready.clearRange(8, a - 1);
            if (dir2 != halfForward)
                ready.clearRange(b + 1, 15);
        }
    }

    // The first half plays while it has a ready playable step, then the second.
    const StepSet available = ready.getUnplayed() & playable;
    bool secondHalf = false;
    int k0 = QvStepPass::firstInWindow(available, 0, 8, false);
    if (k0 < 0)
    {
        k0 = QvStepPass::firstInWindow(available, 8, 8, false);
        secondHalf = k0 >= 0;
        k0 = juce::jmax(0, k0);
    }

    const int o = selectInHalf(q, secondHalf, k0, numJumps, a);
    ready.clear(o);

    // Leaving a Jump step ends the pass, or turns the loop.
    if (b2[(size_t)o] == jump && numJumps == 1)
    {
        ready.clearRange(8, 15);
        if (o <= 7)
        {
            if (dir1 == halfForward)
                ready.clearRange(o + 1, 7);
            else
                ready.clearRange(0, o);
        }
    }
    else if (b2[(size_t)o] == jump && numJumps >= 2 && o == b)
    {
        if (b <= 7)
        {
            ready.clearRange(8, 15);
            ready.clearRange(b + 1, 7);
        }
        else if (a >= 8 && dir2 == halfBackward)
            ready.clearRange(8, a - 1);
        else
            ready.clearRange(b + 1, 15);
    }

    if (b2[(size_t)o] == stop)
    {
        stopped.store(true, std::memory_order_relaxed);
        stopStep = o;
    }
    step = o;
}

int QvTarvex_SeqUnit_Dark::selectInHalf(PatternStates& q, bool secondHalf, int k0, int numJumps,
                                        int firstJump)
{
    auto& ready = q.stepReady;
    const int first = secondHalf ? 8 : 0;
    const int direction = juce::jlimit(0, 2, (secondHalf ? q.direction2 : q.direction1).get());

    switch (direction)
    {
        case halfForward:
            if (secondHalf && k0 == 15)
                ready.clearSteps(QvStepPass::allSteps);
            return k0;

        case halfBackward:
            for (int s = first + 7; s >= first; --s)
            {
                if (!ready.isUnplayed(s))
                    continue;
                if (q.button1[(size_t)s] != skip)
                    return s;
                if (secondHalf)
                    ready.clear(s);
            }
            return 0;

        case halfRandom:
        default:
        {
            StepSet playable = 0;
            for (int s = first; s < first + 8; ++s)
                if (q.button1[(size_t)s] != skip)
                    playable |= QvStepPass::stepBit(s);
            StepSet candidates = ready.getUnplayed() & playable & QvStepPass::windowSet(first, 8);
            if (numJumps == 1)
                candidates &= QvStepPass::rangeSet(0, firstJump);
            ready.clearSteps(QvStepPass::windowSet(first, 8) & ~candidates);
            return juce::jmax(0, QvStepPass::drawInWindow(candidates, first, 8, random));
        }
    }
}

//==================================================================================================
void QvTarvex_SeqUnit_Dark::processBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod,
                                         const juce::Array<int>& ids, int& step, int offset, bool fired,
                                         int chainerPattern, int channel, bool running,
                                         QvSoundingNotes& sounding, QvRootScaleHandler& scale, int numSamples)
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
    const int selectedIndex = getPatternIndex();
    if (chainerPattern >= 0 && fired)
        updateDispPatternState(selectedIndex);

    if (stopped.load(std::memory_order_relaxed))
    {
        // Held at the Stop step; a pending resync waits for the restart.
        step = stopStep;
        advanceGatePhase(numSamples);
        if (getGatePhase() >= (double)patterns[(size_t)selectedIndex].gate.get())
            endHeldNotes(heldNotes, out, sounding);
        return;
    }

    const int playing = getPlayingPattern(chainerPattern);
    auto& p = patterns[(size_t)playing];

    if (const int walk = takeResyncWalk(fired, step); walk >= 0)
    {
        for (int k = 0; k < numPatterns; ++k)
            resetStepReadyStates(k);
        for (int k = 0, s = 0; k < walk; ++k)
            handleDarkSeqDir(s, playing, true);
    }

    int s = 0, shown = 0;
    if (fired)
    {
        handleDarkSeqDir(s, playing, true);
        shown = s;
        if (chainerPattern != -1)
            handleDarkSeqDir(shown, displayCopy, false);
    }

    advanceGatePhase(numSamples);
    if (getGatePhase() >= (double)p.playedGate)
        endHeldNotes(heldNotes, out, sounding);

    if (fired && p.button1[(size_t)s] == on)
    {
        endHeldNotes(heldNotes, out, sounding);

        const int pitchMod = hasModTarget(ids, pitchModId) ? handlePitchModSig(mod, ids, offset) : 0;

        // Transposes move by whole octaves once the modulation passes one half.
        int t1 = p.transp1, t2 = p.transp2;
        if (hasModTarget(ids, transp1ModId))
            t1 = juce::jlimit(-12, 12, t1 + 12 * (int)std::rint(handleSeqParamModSig(mod, ids, offset)));
        if (hasModTarget(ids, transp2ModId))
            t2 = juce::jlimit(-12, 12, t2 + 12 * (int)std::rint(handleSeqParamModSig(mod, ids, offset)));
        const int transp = s >= 8 ? t2 : t1;

        int octaves = p.knobRange + 1;
        if (hasModTarget(ids, knobRangeModId))
        {
            const float x = 4.0f * handleSeqParamModSig(mod, ids, offset) + (float)p.knobRange.get();
            octaves = (int)(x < 0.0f ? 1.0f : juce::jmin(4.0f, x) + 1.0f);
        }

        // The knob spans 0..59 over 12 * octaves - 1 semitones.
        const int pitch = p.pitch[(size_t)s] * (12 * octaves - 1) / 59;
        const int note = makeNoteNumber(scale, pitch, pitchMod, transp);

        const float veloMod = hasModTarget(ids, veloModId) ? handleVeloModSig(mod, ids, offset) : 0.0f;
        const float velocity = juce::jlimit(0.01f, 1.0f, p.velo + veloMod);
        const float gateMod = hasModTarget(ids, gateModId) ? handleGateModSig(mod, ids, offset) : 0.0f;
        p.playedGate = juce::jlimit(0.03f, 0.99f, p.gate + gateMod);

        if (makeNoteOn(out, note, velocity, channel, offset, sounding))
            heldNotes.push({note, false, channel});
        restartGatePhase(offset, numSamples);
    }

    if (fired)
        step = chainerPattern == -1 ? s : shown;
}
