/*
 * Runs the dark unit, whose steps come from its own walk over per-pattern pass state rather than
 * from the clock count. The constructor binds the lanes, and a button1 write of Skip also removes
 * that step from the current pass. processBlock handles a stopped transport and the held Stop
 * step, then walkPasses calls handleDarkSeqDir. That method reads both button rows, trims the
 * ready set around Jump and skipped steps, and renews the pass when nothing playable remains. It
 * then picks a half and lets selectInHalf choose the step. Index 12 of patterns is the display
 * copy.
 */
#include "engine/QvTarvex_SeqUnit_Dark.h"

namespace
{
using StepSet = QvStepPass::StepSet;
} // namespace

QvTarvex_SeqUnit_Dark::QvTarvex_SeqUnit_Dark()
{
    initialize();
    using P = PatternStates;
    static const Lane<P> lanes[] = {
        lane<&P::pitch, decodeKnob>("dark_pitch_step"),
        lane<P>("dark_button1_step", numSteps,
                [](P& p, int step, float x)
                {
                    const int value = qvDecodeInt(x, on, skip);
                    p.button1[(size_t)step] = value;
                    if (value == skip) // a skipped step has no turn left in this pass
                        p.stepReady.clear(step);
                }),
        lane<&P::button2, decodeButton2>("dark_button2_step"),
        lane<&P::direction1, decodeHalfDirection>("dark_direction1"),
        lane<&P::direction2, decodeHalfDirection>("dark_direction2"),
        lane<&P::transp1, decodeTranspose>("dark_transp1"),
        lane<&P::transp2, decodeTranspose>("dark_transp2"),
        lane<&P::velo, decodeLevel>("dark_velo"),
        lane<&P::gate, decodeGate>("dark_gate"),
        lane<&P::knobRange, decodeKnobRange>("dark_knobrange"),
        restartLane<P>("dark_restart"),
        resyncLane<P>("dark_resync"),
    };
    bindLanes(patterns, lanes);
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
        // Every step starts ready again, so the first pass can reach any of them.
        p.stepReady.restart();
    }
    heldNotes.clear();
}

void QvTarvex_SeqUnit_Dark::restartRequested()
{
    // Clearing the stop lets processBlock walk again from the next block.
    stopped.store(false, std::memory_order_relaxed);
}

void QvTarvex_SeqUnit_Dark::setSeqDirection1(float x, int pattern)
{
    // The index is clamped to 0..12, so the display copy's direction can be set as well.
    patterns[(size_t)juce::jlimit(0, displayCopy, pattern)].direction1 = decodeHalfDirection(x);
}

void QvTarvex_SeqUnit_Dark::setSeqDirection2(float x, int pattern)
{
    patterns[(size_t)juce::jlimit(0, displayCopy, pattern)].direction2 = decodeHalfDirection(x);
}

void QvTarvex_SeqUnit_Dark::reset()
{
    stopped.store(false, std::memory_order_relaxed);
    lastPattern = -1;
    heldNotes.clear();
    // Covers the 12 patterns and the display copy.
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
    // Only the directions and buttons are copied. Those are the fields the walk reads besides the
    // display copy's own pass state, which is kept.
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

    // A new playing pattern or a pending restart begins a fresh pass before anything is trimmed or
    // chosen.
    const bool patternChanged = takePatternChange(qi, playing);
    if (patternChanged || q.restartPending.load(std::memory_order_relaxed))
        resetStepReadyStates(qi);

    // The buttons as they stand for this step; a change made meanwhile counts from the next one.
    std::array<int, numSteps> b1{}, b2{};
    // playable has a bit for each step whose button1 is not Skip. a and b are the first and last
    // Jump steps, so Jumps at 3 and 10 give a = 3, b = 10 and numJumps = 2.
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
        // A skipped first Jump drops steps 0..a. A skipped last Jump drops itself and every later
        // step, plus the second half when b lies in the first half.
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

    // When no ready, playable step is left, a new pass starts. The loop bounds below are then
    // applied to that fresh pass.
    if ((ready.getUnplayed() & playable) == 0)
        resetStepReadyStates(qi);

    // Two or more Jumps loop the pass between the first and the last.
    if (numJumps >= 2)
    {
        // A loop spanning both halves keeps only steps a..b.
        if (a <= 7 && b > 7)
        {
            ready.clearRange(0, a - 1);
            ready.clearRange(b + 1, 15);
        }
        else if (b <= 7)
        {
            // For a loop inside the first half, steps before a go, and steps after b go too unless
            // the first half runs forward.
            ready.clearRange(0, a - 1);
            if (dir1 != halfForward)
                ready.clearRange(b + 1, 7);
        }
        else
        {
            // For a loop inside the second half, the first half is dropped, and direction2 decides
            // which sides of the loop are trimmed.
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
    // k0 is the first available step of the first half, else of the second. With none in either,
    // it falls back to step 0 with the first half.
    int k0 = QvStepPass::firstInWindow(available, 0, 8, false);
    if (k0 < 0)
    {
        k0 = QvStepPass::firstInWindow(available, 8, 8, false);
        secondHalf = k0 >= 0;
        k0 = juce::jmax(0, k0);
    }

    // The chosen step leaves the pass, so it cannot repeat before the pass is renewed.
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

    // The Stop step itself still plays in this block. From the next block, processBlock holds at
    // stopStep.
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
            // Forward returns the first available step. Reaching step 15 in the second half also
            // empties the pass, so the next call renews it.
            if (secondHalf && k0 == 15)
                ready.clearSteps(QvStepPass::allSteps);
            return k0;

        case halfBackward:
            // Backward takes the highest ready, non-skipped step of the half. Skipped steps met in
            // the second half are removed on the way. With none found it returns 0.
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
            // With a single Jump, only steps in rangeSet(0, firstJump) can be drawn.
            if (numJumps == 1)
                candidates &= QvStepPass::rangeSet(0, firstJump);
            // Steps of the half that are not candidates leave the pass. A negative draw result
            // becomes step 0.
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
    // Returns early once handleStoppedBlock has dealt with a stopped transport.
    if (handleStoppedBlock(running, out, sounding, step))
        return;

    const int selectedIndex = getPatternIndex();
    // On each fired step while the chainer runs, the display copy takes the selected pattern's
    // current buttons and directions, so its walk follows edits.
    if (chainerPattern >= 0 && fired)
        updateDispPatternState(selectedIndex);

    if (stopped.load(std::memory_order_relaxed))
    {
        // Held at the Stop step; a pending resync waits for the restart.
        step = stopStep;
        advanceGatePhase(numSamples);
        // While held, the note still ends once the gate phase reaches the selected pattern's gate.
        if (getGatePhase() >= (double)patterns[(size_t)selectedIndex].gate.get())
            endHeldNotes(out, sounding);
        return;
    }

    const int playing = getPlayingPattern(chainerPattern);
    auto& p = patterns[(size_t)playing];

    // The first lambda yields each next step from handleDarkSeqDir, and the second renews a
    // pattern's pass. steps.played sounds and steps.shown goes to the editor.
    const auto steps = walkPasses(
        fired, step, playing, chainerPattern,
        [this](int pattern, bool isPlaying)
        {
            int s = 0;
            handleDarkSeqDir(s, pattern, isPlaying);
            return s;
        },
        [this](int pattern) { resetStepReadyStates(pattern); });
    const int s = steps.played;

    advanceGatePhase(numSamples);
    // Ends the previous note at its gate before a new one may start in this block.
    if (getGatePhase() >= (double)p.playedGate)
        endHeldNotes(out, sounding);

    if (fired && p.button1[(size_t)s] == on)
    {
        // A held note is cut before the new one starts, so dark notes never overlap.
        endHeldNotes(out, sounding);

        const int pitchMod = handlePitchModSig(mod, ids, offset);

        // Transposes move by whole octaves once the modulation passes one half.
        int t1 = p.transp1, t2 = p.transp2;
        if (hasModTarget(ids, darkTranspose1to8))
            t1 = juce::jlimit(-12, 12, t1 + 12 * (int)std::rint(handleSeqParamModSig(mod, ids, offset)));
        if (hasModTarget(ids, darkTranspose9to16))
            t2 = juce::jlimit(-12, 12, t2 + 12 * (int)std::rint(handleSeqParamModSig(mod, ids, offset)));
        const int transp = s >= 8 ? t2 : t1;

        int octaves = p.knobRange + 1;
        if (hasModTarget(ids, darkKnobRange))
        {
            // A signal of ±1 shifts the range by up to four octaves. For example, knobRange 1 with
            // a signal of 0.5 gives x = 3 and 4 octaves. Any x below 0 gives 1 octave and the
            // result caps at 5.
            const float x = 4.0f * handleSeqParamModSig(mod, ids, offset) + (float)p.knobRange.get();
            octaves = (int)(x < 0.0f ? 1.0f : juce::jmin(4.0f, x) + 1.0f);
        }

        // The knob spans 0..59 over 12 * octaves - 1 semitones.
        const int pitch = p.pitch[(size_t)s] * (12 * octaves - 1) / 59;
        const int note = makeNoteNumber(scale, pitch, pitchMod, transp);

        const float velocity = modulatedVelocity(p.velo, mod, ids, offset);
        p.playedGate = modulatedGate(p.gate, mod, ids, offset, 0.03f);
        startHeldNote(out, note, velocity, channel, offset, sounding, numSamples);
    }

    if (fired)
        step = chainerPattern == -1 ? s : steps.shown;
}
