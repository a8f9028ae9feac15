/*
 * Plays the Step16 pattern. selectNextStep advances one pattern state by one clock step. It reads
 * the actions in the window, wrapped around the 16 steps, to find a reverse step, which makes the
 * walk ping-pong, or a return step, which ends the pass. Played steps are marked in QvStepPass,
 * and x2..x4 steps are held for their further clock steps. processBlock takes the played step from
 * walkWindowPasses, ends the previous gate and sounds the step unless it is muted; a repeat sounds
 * only by the repeat probability.
 */
#include "engine/QvTarvex_SeqUnit_Step16.h"

QvTarvex_SeqUnit_Step16::QvTarvex_SeqUnit_Step16()
{
    initialize();
    // The lock family matters only to randomize and reset, never to playback.
    using P = PatternStates;
    static const Lane<P> lanes[] = {
        lane<&P::pitch, decodePitch>("step16_pitch_step"),
        lane<&P::oct, decodeOctave>("step16_oct_step"),
        lane<&P::action, decodeAction>("step16_action_step"),
        lane<&P::start, decodeStart>("step16_start"),
        lane<&P::size, decodeSize>("step16_size"),
        lane<&P::velo, decodeLevel>("step16_velo"),
        lane<&P::gate, decodeGate>("step16_gate"),
        lane<&P::repeatProb, decodeLevel>("step16_repeatprob"),
        restartLane<P>("step16_restart"),
        resyncLane<P>("step16_resync"),
    };
    bindLanes(patterns, lanes);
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
}

void QvTarvex_SeqUnit_Step16::runtimeReset(PatternStates& p)
{
    // Setting remaining to 0 drops any repeat in progress. reversed is kept, so a pass end can
    // choose the next direction just before this reset.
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
        // Unlike runtimeReset, reset also sets the walk to run forward again.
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
    const auto actionAt = [&q](int e) { return q.action[(size_t)QvDirectionWalker::wrapStep(e)].get(); };

    if (q.restartPending.load(std::memory_order_relaxed))
        runtimeReset(q);
    // A pattern change also drops the backward run, so the walk starts forward.
    if (takePatternChange(qi, playing))
    {
        q.reversed = false;
        runtimeReset(q);
    }

    // Captured before the scan below may clear reversed, so the pass-end check still scans in the
    // direction that was running.
    const bool wasReversed = q.reversed;

    // The first reverse or return step in the window decides: a reverse step is a turning point and the
    // window ends just before it.
    bool turning = false;
    // Example: with s = 0, size 16 and a reverse step at 5, z becomes 5. The window is then 0..4
    // and step 5 is the turning point.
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
    // While reversed, the scan runs from s + z down to s + 1, which is 5 down to 1 in the example
    // above. Reverse and skip steps never keep a pass open.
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
    // Only a window with a reverse step flips the direction at a pass end. Without one, the walk
    // stays forward.
    if (z <= 0 || !left)
    {
        q.reversed = turning && !q.reversed;
        runtimeReset(q);
    }

    // The backward run never plays the start step, the forward run never the reverse step.
    if (turning)
        q.unplayed.clear(q.reversed ? s : s + z);

    // processBlock reads repeating to decide whether the repeat probability applies.
    q.repeating = false;
    if (q.remaining > 0)
    {
        q.repeating = true;
        // Example with x3: remaining is 2, so the next two clock steps return curStep again, and
        // the second of them clears its flag.
        if (q.remaining-- == 1)
            q.unplayed.clear(q.curStep);
        return q.curStep;
    }

    // The reverse step itself opens a backward run. Without one the candidates stay in the window (an
    // empty window still plays its start step).
    const int numCandidates = turning || z <= 0 ? z + 1 : z;
    // In a backward run, the candidates go from the reverse step s + z down to s, which was
    // cleared above. In a forward run, s + z is the cleared one.
    int c = -1;
    for (int j = 0; j < numCandidates; ++j)
    {
        const int e = QvDirectionWalker::wrapStep(q.reversed ? s + z - j : s + j);
        if (q.unplayed.isUnplayed(e) && actionAt(e) != skipStep)
        {
            c = e;
            break;
        }
    }
    if (c < 0)
        return -1;

    const int a = actionAt(c);
    // Each action's value equals its further clock steps: x2 gives 1 and x4 gives 3. Every other
    // action is marked played at once.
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
    if (handleStoppedBlock(running, out, sounding, step))
        return;

    const auto steps =
        walkWindowPasses(*this, step16Start, step16Size, mod, ids, offset, fired, step, chainerPattern,
                         [this](int pattern) { runtimeReset(patterns[(size_t)pattern]); });
    auto& p = patterns[(size_t)steps.pattern];
    const int s = steps.played;

    // No hold is passed here, so every note ends at its gate.
    handleGateEnd(out, sounding, p.playedGate, numSamples);

    // A mute step is still walked and shown, but it starts no note.
    if (fired && s >= 0 && p.action[(size_t)s] != mute)
    {
        makeRoomForNote(out, sounding);

        // With q at 1 or above, or on a step's first clock step, the short-circuit draws no random
        // number, so the seeded sequence is left untouched.
        const float q = modulateSeqLevel(p.repeatProb, step16RepeatProbability, mod, ids, offset);
        // The first clock step of a step always sounds; a repeat by chance.
        const bool sounds = !(q < 1.0f && p.repeating) || random.nextFloat() < q;

        if (sounds)
        {
            const int note = makeNoteNumber(scale, p.pitch[(size_t)s], handlePitchModSig(mod, ids, offset),
                                            p.oct[(size_t)s]);
            const float velocity = modulatedVelocity(p.velo, mod, ids, offset);
            // The gate length changes only when a note sounds, so a skipped repeat keeps the
            // previous gate.
            p.playedGate = modulatedGate(p.gate, mod, ids, offset);
            startHeldNote(out, note, velocity, channel, offset, sounding, numSamples);
        }
    }

    // With the chainer, steps.shown is passed on as is, even when it is -1.
    if (fired)
        step = chainerPattern == -1 ? (s >= 0 ? s : p.curStep) : steps.shown;
}
