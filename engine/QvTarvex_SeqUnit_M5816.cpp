/*
 * Plays the M5816 pattern. selectNextStep advances one pattern state by one clock step. It walks
 * the window in passes kept in a QvStepPass set of unplayed steps, limited to steps without skip
 * and ordered by the direction. A step with a repeat count holds the walk for its further clock
 * steps and may be retriggered by the divider. processBlock takes the played and shown steps from
 * walkWindowPasses, ends the previous gate and starts the note of the returned step by its gate
 * action and slide. runtimeReset, reset and initialize clear the walk state at their different
 * scopes.
 */
#include "engine/QvTarvex_SeqUnit_M5816.h"

namespace
{
using StepSet = QvStepPass::StepSet;

// Repeat count 0..7 modulo divider 1..4: a plain table, so no lookup can miss or divide by zero.
constexpr auto makeCountDivTable()
{
    std::array<std::array<int, QvTarvex_SeqUnit_M5816::maxRepeatDiv>,
               QvTarvex_SeqUnit_M5816::maxStepCount + 1>
        table{};
    // Each entry is count % div, so countDivTable[7][2] holds 7 % 3 = 1.
    for (int count = 0; count <= QvTarvex_SeqUnit_M5816::maxStepCount; ++count)
        for (int div = 1; div <= QvTarvex_SeqUnit_M5816::maxRepeatDiv; ++div)
            table[(size_t)count][(size_t)(div - 1)] = count % div;
    return table;
}
// Built by a constexpr function, so the table is filled at compile time.
constexpr auto countDivTable = makeCountDivTable();
} // namespace

QvTarvex_SeqUnit_M5816::QvTarvex_SeqUnit_M5816()
{
    initialize();
    // The lock family matters only to randomize and reset, never to playback.
    using P = PatternStates;
    // Static, so the lane table is built once and shared by every instance.
    static const Lane<P> lanes[] = {
        lane<&P::pitch, decodePitch>("m5816_pitch_step"),
        lane<&P::oct, decodeOctave>("m5816_oct_step"),
        lane<&P::velo, decodeLevel>("m5816_velo_step"),
        lane<&P::stepCount, decodeStepCount>("m5816_stepcount_step"),
        lane<&P::gateAction, decodeGateAction>("m5816_gateaction_step"),
        lane<&P::slide, decodeSwitch>("m5816_slide_step"),
        lane<&P::skip, decodeSwitch>("m5816_skip_step"),
        lane<&P::direction, decodeDirection>("m5816_direction"),
        lane<&P::start, decodeStart>("m5816_start"),
        lane<&P::size, decodeSize>("m5816_size"),
        lane<&P::gate, decodeGate>("m5816_gate"),
        lane<&P::repeatDiv, decodeRepeatDiv>("m5816_repeatdiv"),
        restartLane<P>("m5816_restart"),
        resyncLane<P>("m5816_resync"),
    };
    bindLanes(patterns, lanes);
    calcGatePhaseIncFactor();
}

int QvTarvex_SeqUnit_M5816::countModDivider(int count, int divider) noexcept
{
    // Both arguments are clamped before the lookup: a count of -3 reads row 0 and a divider of 9
    // reads column 3. countModDivider(5, 2) reads table[5][1], which is 1.
    return countDivTable[(size_t)juce::jlimit(0, maxStepCount, count)]
                        [(size_t)(juce::jlimit(1, maxRepeatDiv, divider) - 1)];
}

void QvTarvex_SeqUnit_M5816::initialize()
{
    for (auto& p : patterns)
    {
        // Every step starts as a long note of pitch 0 and octave 0, at velocity 0.75, with no
        // repeats, slide or skip.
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
}

void QvTarvex_SeqUnit_M5816::runtimeReset(PatternStates& p)
{
    // Setting remaining to 0 makes the next advance pick a new step instead of going on with a
    // held one. backwardPass is left alone, so the direction chosen at a pass end survives the
    // reset that follows it.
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
        // Unlike runtimeReset, reset also sets the next pass to run forward.
        p.backwardPass = false;
    }
}

void QvTarvex_SeqUnit_M5816::updateDispPatternState(int pattern)
{
    // The source is clamped into 0..11, so the display copy is never copied onto itself.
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
    // Index 12 is the display copy, which walks with the same code. A size above 16 is capped, and
    // a size of 0 or less is handled at the pass end and before a new pick.
    const int qi = juce::jlimit(0, displayCopy, pattern);
    auto& q = patterns[(size_t)qi];
    const int s = start, z = juce::jmin(size, numSteps);
    const int direction = juce::jlimit(0, (int)QvDirectionWalker::randomStep, q.direction.get());
    const bool forwardAndBack = direction == QvDirectionWalker::forwardBackSingleEnds ||
                                direction == QvDirectionWalker::forwardBackRepeatedEnds;

    // Called before the ||, so a pending pattern change is taken even when a restart is also
    // pending.
    const bool patternChanged = takePatternChange(qi, playing);
    if (patternChanged || q.restartPending.load(std::memory_order_relaxed))
        runtimeReset(q);

    // Single ends: each pass leaves out the step where the previous one turned.
    if (direction == QvDirectionWalker::forwardBackSingleEnds)
    {
        if (q.backwardPass)
            q.unplayed.clear(s);
        else if (s + z - 1 >= 0)
            q.unplayed.clear(s + z - 1);
    }

    // One bit per step whose skip flag is off. The lambda reads unplayed afresh on each call, so
    // it sees the set that runtimeReset restarts.
    StepSet playable = 0;
    for (int e = 0; e < numSteps; ++e)
        if (!q.skip[(size_t)e])
            playable |= QvStepPass::stepBit(e);
    const auto available = [&q, playable] { return q.unplayed.getUnplayed() & playable; };

    // The pass is over when no unplayed, playable step is left in the window. backwardPass flips
    // only for the two forward-and-back directions and is false for every other direction.
    if (z <= 0 || QvStepPass::firstInWindow(available(), s, z, false) < 0)
    {
        // The pass is over; the walk goes on with a fresh one.
        q.backwardPass = forwardAndBack && !q.backwardPass;
        runtimeReset(q);
    }

    // Example with count 3: remaining goes 3→2, 2→1, 1→0 over three clock steps, and the step's
    // flag is cleared on the last of them. With divider 2, divCounter goes 2→1 and then 1→0. At
    // that point divCounter is set back to 2 and curStep is returned, so every second clock step
    // retriggers.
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

    // Random picks by the base's generator among the available steps in the window. The other
    // directions take the first available step, scanning up or down.
    int c = -1;
    if (direction == QvDirectionWalker::randomStep)
        c = QvStepPass::drawInWindow(available(), s, z, random);
    else
    {
        const bool downward = direction == QvDirectionWalker::backward || (forwardAndBack && q.backwardPass);
        c = QvStepPass::firstInWindow(available(), s, z, downward);
    }
    if (c < 0)
        return -1;

    const int count = juce::jlimit(0, maxStepCount, q.stepCount[(size_t)c].get());
    // A step with count 0 lasts one clock step, so its flag is cleared at once. Otherwise the hold
    // state is set up for the counts above.
    if (count == 0)
        q.unplayed.clear(c);
    else
    {
        const int divider = juce::jlimit(1, maxRepeatDiv, q.repeatDiv.get());
        q.remaining = count;
        q.curStep = c;
        q.divCounter = divider;
        // Example with count 5 and divider 2: the retriggers come when remaining has dropped to 3
        // and to 1, and 5 % 2 = 1 marks the last of them.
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
    if (handleStoppedBlock(running, out, sounding, step))
        return;

    // The lambda restarts a single pattern's runtime state, including its pending restart and note
    // hold.
    const auto steps =
        walkWindowPasses(*this, m5816Start, m5816Size, mod, ids, offset, fired, step, chainerPattern,
                         [this](int pattern) { runtimeReset(patterns[(size_t)pattern]); });
    auto& p = patterns[(size_t)steps.pattern];
    const int s = steps.played;

    // Gate end, before this block's note; a note held by slide stays.
    handleGateEnd(out, sounding, p.playedGate, numSamples, p.holdNote, true);

    // s is either a newly picked step or a retrigger of the held one. A silent step starts no
    // note, but it still ends the previous gate above.
    if (fired && s >= 0 && p.gateAction[(size_t)s] != silent)
    {
        makeRoomForNote(out, sounding);

        const int action = p.gateAction[(size_t)s];
        const int count = p.stepCount[(size_t)s];
        const bool slide = p.slide[(size_t)s];

        const int note =
            makeNoteNumber(scale, p.pitch[(size_t)s], handlePitchModSig(mod, ids, offset), p.oct[(size_t)s]);
        const float velocity = modulatedVelocity(p.velo[(size_t)s], mod, ids, offset);
        // Example: a long note with count 2 and gate 0.5 lasts 2.5 clock steps.
        const float gate = modulatedGate(p.gate, mod, ids, offset);
        // A long note lasts its further clock steps plus the gate.
        p.playedGate = action == longNote && count > 0 ? gate + (float)count : gate;

        // Only long notes and retriggers can hold. A single note never slides.
        bool hold = false;
        if (action == longNote)
            hold = slide;
        else if (action == retrigger) // only the last retrigger of the step slides
            hold = slide && (count == 0 || p.remaining == p.lastGroupRemaining);
        p.holdNote = hold;
        startHeldNote(out, note, velocity, channel, offset, sounding, numSamples, hold, action != retrigger);
    }

    if (fired)
    {
        // Without the chainer, the played step is shown, or the held step while no note starts.
        // With the chainer, the display copy's walk is shown instead.
        if (chainerPattern == -1)
            step = s >= 0 ? s : p.curStep;
        else
            step = steps.shown >= 0 ? steps.shown : patterns[(size_t)displayCopy].curStep;
    }
}
