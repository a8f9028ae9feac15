/*
 * Runs the hexa unit as a random walk over knob 0 and the ring of knobs 1..6, driven by weighted
 * draws. From knob 0, the step-0 weights pick the next knob. From a ring knob, the behaviour
 * weights choose forward, backward, stay, a random ring knob or a return to 0. The probability
 * lane then decides whether the step sounds. processBlock walks the playing pattern, catching up
 * after a resync. While the chainer plays another pattern, it walks the selected one separately
 * for the editor. Each sounded note draws its octave from weights, and its velocity and gate from
 * their ranges.
 */
#include "engine/QvTarvex_SeqUnit_Hexa.h"

namespace
{
constexpr int maxWeight = 100;

int decodeWeight(float x)
{
    // Maps a level of 0..1 to a weight of 0..100.
    return qvDecodeInt(100.0f * QvSeqUnitBase::decodeLevel(x), 0, maxWeight);
}
} // namespace

QvTarvex_SeqUnit_Hexa::QvTarvex_SeqUnit_Hexa()
{
    initialize();
    using P = PatternStates;
    static const Lane<P> lanes[] = {
        lane<&P::pitch, decodePitch>("hexa_pitch_step", 0),
        lane<&P::stepBehave, decodeWeight>("hexa_stepbehave"),
        lane<&P::step0Behave, decodeWeight>("hexa_step0behave"),
        lane<&P::knobRangeWeights, decodeWeight>("hexa_knobrange"),
        lane<&P::veloRange1, decodeLevel>("hexa_velorange1"),
        lane<&P::veloRange2, decodeLevel>("hexa_velorange2"),
        lane<&P::gateRange1, decodeGate>("hexa_gaterange1"),
        lane<&P::gateRange2, decodeGate>("hexa_gaterange2"),
        lane<&P::prob, decodeLevel>("hexa_prob1"),
    };
    bindLanes(patterns, lanes);
    calcGatePhaseIncFactor();
}

void QvTarvex_SeqUnit_Hexa::initialize()
{
    for (auto& p : patterns)
    {
        for (auto& pitch : p.pitch)
            pitch = 0;
        for (auto& w : p.stepBehave)
            w = 50;
        for (auto& w : p.step0Behave)
            w = 50;
        for (size_t o = 0; o < p.knobRangeWeights.size(); ++o)
            p.knobRangeWeights[o] = o == 2 ? 100 : 0;
    }
    heldNotes.clear();
}

void QvTarvex_SeqUnit_Hexa::reset()
{
    heldNotes.clear();
    lastPattern = -1;
    for (auto& p : patterns)
        p.knob = -1;
}

//==================================================================================================
void QvTarvex_SeqUnit_Hexa::weightRandomNumber(int& out, int type, int pattern)
{
    const auto& p = patterns[(size_t)juce::jlimit(0, numPatterns - 1, pattern)];
    std::array<int, numKnobs> weights{};
    int n = 0;
    const auto take = [&weights, &n](const auto& set)
    {
        for (const auto& w : set)
            weights[(size_t)n++] = juce::jlimit(0, maxWeight, w.get()); // a sum of at most 700
    };
    if (type == stepBehaveWeights)
        take(p.stepBehave);
    else if (type == step0Weights)
        take(p.step0Behave);
    else if (type == octaveWeights)
        take(p.knobRangeWeights);
    else
    {
        out = 0;
        return;
    }

    int sum = 0;
    for (int i = 0; i < n; ++i)
        sum += weights[(size_t)i];
    // When all weights are zero, every entry is equally likely.
    if (sum <= 0)
    {
        out = random.nextInt(n);
        return;
    }

    // Draws r in 0..sum-1 and takes the first index whose running total exceeds r. For example,
    // weights 50, 0, 50 with r = 60 give totals 50, 50, 100, so the index is 2.
    const int r = random.nextInt(sum);
    int upTo = 0;
    out = n - 1;
    for (int i = 0; i < n; ++i)
    {
        upTo += weights[(size_t)i];
        if (r < upTo)
        {
            out = i;
            return;
        }
    }
}

int QvTarvex_SeqUnit_Hexa::walkKnob(int pattern, bool playing)
{
    auto& q = patterns[(size_t)pattern];
    int next = 0;
    // A change of playing pattern restarts the walk at knob 0.
    if (takePatternChange(pattern, playing))
        next = 0; // a new playing pattern starts from knob 0
    else if (q.knob == 0)
        weightRandomNumber(next, step0Weights, pattern);
    else if (q.knob >= 1 && q.knob < numKnobs)
    {
        const int c = q.knob;
        int behaviour = 0;
        weightRandomNumber(behaviour, stepBehaveWeights, pattern);
        switch (behaviour)
        {
            case goForward:
                // Forward and backward wrap within 1..6, so 6 forward gives 1 and 1 backward gives
                // 6.
                next = c == 6 ? 1 : c + 1;
                break;
            case goBackward:
                next = c == 1 ? 6 : c - 1;
                break;
            case stay:
                next = c;
                break;
            case randomKnob:
                // Picks a ring knob 1..6 uniformly.
                next = 1 + random.nextInt(6);
                break;
            case backToKnob0:
            default:
                next = 0;
                break;
        }
    }

    // A probability of 1 plays without a draw. Otherwise the step plays with chance prob, and the
    // display walk decides this too.
    const float prob = q.prob;
    q.playStep = prob == 1.0f || random.nextFloat() < prob;
    q.knob = next;
    return next;
}

float QvTarvex_SeqUnit_Hexa::drawBetween(float end1, float end2)
{
    // Equal ends skip the draw. Otherwise the value is uniform between the two ends, given in
    // either order.
    if (end1 == end2)
        return end1;
    const float lo = juce::jmin(end1, end2), hi = juce::jmax(end1, end2);
    return lo + (hi - lo) * random.nextFloat();
}

//==================================================================================================
void QvTarvex_SeqUnit_Hexa::processBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod,
                                         const juce::Array<int>& ids, int& step, int offset, bool fired,
                                         int chainerPattern, int channel, bool running,
                                         QvSoundingNotes& sounding, QvRootScaleHandler& scale, int numSamples)
{
    if (handleStoppedBlock(running, out, sounding, step))
        return;

    const int selected = getPatternIndex();
    const int playing = getPlayingPattern(chainerPattern);
    auto& p = patterns[(size_t)playing];

    // A non-negative result walks the playing pattern that many extra times before this block's
    // step.
    if (const int walk = takeResyncWalk(fired, step); walk >= 0)
        for (int k = 0; k < walk; ++k)
            walkKnob(playing, true);

    int knob = 0, shown = 0;
    if (fired)
    {
        knob = shown = walkKnob(playing, true);
        // The selected pattern is walked with playing false and gives only the shown knob.
        if (chainerPattern != -1 && playing != selected)
            shown = walkKnob(selected, false);
    }

    // Ends the previous note at its gate before this block's note.
    handleGateEnd(out, sounding, p.playedGate, numSamples);

    if (fired && p.playStep)
    {
        makeRoomForNote(out, sounding);

        // The draw replaces the 2. Through 12 * octave - 24, index 2 means no transpose and index
        // 3 adds 12 semitones.
        int octave = 2;
        weightRandomNumber(octave, octaveWeights, playing);
        const int note = makeNoteNumber(scale, p.pitch[(size_t)knob], handlePitchModSig(mod, ids, offset),
                                        12 * octave - 24);
        const float velocity = modulatedVelocity(drawBetween(p.veloRange1, p.veloRange2), mod, ids, offset);
        // The drawn gate is clamped to 0.01..0.995.
        p.playedGate = juce::jlimit(0.01f, 0.995f, drawBetween(p.gateRange1, p.gateRange2));
        startHeldNote(out, note, velocity, channel, offset, sounding, numSamples);
    }

    if (fired)
        step = shown;
}
