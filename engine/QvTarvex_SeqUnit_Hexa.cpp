#include "engine/QvTarvex_SeqUnit_Hexa.h"

namespace
{
enum Field
{
    pitchField = 0,
    stepBehaveField = 7,
    step0BehaveField = 12,
    knobRangeField = 19,
    veloRange1Field = 24,
    veloRange2Field,
    gateRange1Field,
    gateRange2Field,
    probField
};

constexpr int maxWeight = 100;

int decodeWeight(float x)
{
    return qvDecodeInt(100.0f * qvDecodeFloat(x, 0.0f, 1.0f), 0, maxWeight);
}
} // namespace

QvTarvex_SeqUnit_Hexa::QvTarvex_SeqUnit_Hexa()
{
    initialize();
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

    paramMap.clear();
    addParamFamily(paramMap, "hexa_pitch_step", pitchField, numKnobs, 0);
    addParamFamily(paramMap, "hexa_stepbehave", stepBehaveField, 5);
    addParamFamily(paramMap, "hexa_step0behave", step0BehaveField, numKnobs);
    addParamFamily(paramMap, "hexa_knobrange", knobRangeField, 5);
    paramMap["hexa_velorange1"] = veloRange1Field;
    paramMap["hexa_velorange2"] = veloRange2Field;
    paramMap["hexa_gaterange1"] = gateRange1Field;
    paramMap["hexa_gaterange2"] = gateRange2Field;
    paramMap["hexa_prob1"] = probField;
}

void QvTarvex_SeqUnit_Hexa::decode(PatternStates& p, int field, float x)
{
    if (field < stepBehaveField)
        p.pitch[(size_t)(field - pitchField)] = qvDecodeInt(x, 0, 12);
    else if (field < step0BehaveField)
        p.stepBehave[(size_t)(field - stepBehaveField)] = decodeWeight(x);
    else if (field < knobRangeField)
        p.step0Behave[(size_t)(field - step0BehaveField)] = decodeWeight(x);
    else if (field < veloRange1Field)
        p.knobRangeWeights[(size_t)(field - knobRangeField)] = decodeWeight(x);
    else if (field == veloRange1Field)
        p.veloRange1 = qvDecodeFloat(x, 0.0f, 1.0f);
    else if (field == veloRange2Field)
        p.veloRange2 = qvDecodeFloat(x, 0.0f, 1.0f);
    else if (field == gateRange1Field)
        p.gateRange1 = qvDecodeFloat(x, 0.01f, 0.999999f);
    else if (field == gateRange2Field)
        p.gateRange2 = qvDecodeFloat(x, 0.01f, 0.999999f);
    else if (field == probField)
        p.prob = qvDecodeFloat(x, 0.0f, 1.0f);
}

void QvTarvex_SeqUnit_Hexa::parameterChanged(const juce::String& id, float value)
{
    const int field = findField(paramMap, id);
    if (field >= 0)
        decode(patterns[(size_t)getPatternIndex()], field, value);
}

void QvTarvex_SeqUnit_Hexa::updateSnapshotStates(int pattern, const juce::String& id, float value)
{
    const int field = findField(paramMap, id);
    if (field >= 0 && pattern >= 0 && pattern < numPatterns)
        decode(patterns[(size_t)pattern], field, value);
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
    if (sum <= 0)
    {
        out = random.nextInt(n);
        return;
    }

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
    if (playing && pattern != lastPattern)
        lastPattern = pattern; // a new playing pattern starts from knob 0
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
                next = c == 6 ? 1 : c + 1;
                break;
            case goBackward:
                next = c == 1 ? 6 : c - 1;
                break;
            case stay:
                next = c;
                break;
            case randomKnob:
                next = 1 + random.nextInt(6);
                break;
            case backToKnob0:
            default:
                next = 0;
                break;
        }
    }

    const float prob = q.prob;
    q.playStep = prob == 1.0f || random.nextFloat() < prob;
    q.knob = next;
    return next;
}

float QvTarvex_SeqUnit_Hexa::drawBetween(float end1, float end2)
{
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
    if (!running)
    {
        endHeldNotes(heldNotes, out, sounding);
        step = 0;
        if (wasRunning)
        {
            // Once per stop: every pattern's next walk starts from knob 0.
            wasRunning = false;
            lastPattern = -1;
            for (auto& p : patterns)
                p.knob = -1;
        }
        return;
    }

    wasRunning = true;
    const int selected = getPatternIndex();
    const int playing = getPlayingPattern(chainerPattern);
    auto& p = patterns[(size_t)playing];

    if (const int walk = takeResyncWalk(fired, step); walk >= 0)
        for (int k = 0; k < walk; ++k)
            walkKnob(playing, true);

    int knob = 0, shown = 0;
    if (fired)
    {
        knob = shown = walkKnob(playing, true);
        if (chainerPattern != -1 && playing != selected)
            shown = walkKnob(selected, false);
    }

    const double g0 = advanceGatePhase(numSamples);
    if (getGatePhase() >= (double)p.playedGate && !heldNotes.empty())
        endHeldNotesAtGate(heldNotes, out, sounding, p.playedGate, g0);

    if (fired && p.playStep)
    {
        QvHeldNote held;
        if (heldNotes.size() >= 2 && heldNotes.pop(held))
            makeNoteOff(out, held.note, held.channel, 0, sounding);

        int octave = 2;
        weightRandomNumber(octave, octaveWeights, playing);
        const int pitchMod = hasModTarget(ids, pitchModId) ? handlePitchModSig(mod, ids, offset) : 0;
        const int note = makeNoteNumber(scale, p.pitch[(size_t)knob], pitchMod, 12 * octave - 24);

        const float veloMod = hasModTarget(ids, veloModId) ? handleVeloModSig(mod, ids, offset) : 0.0f;
        const float velocity = juce::jlimit(0.01f, 1.0f, drawBetween(p.veloRange1, p.veloRange2) + veloMod);
        p.playedGate = juce::jlimit(0.01f, 0.995f, drawBetween(p.gateRange1, p.gateRange2));

        if (makeNoteOn(out, note, velocity, channel, offset, sounding))
            heldNotes.push({note, false, channel});
        restartGatePhase(offset, numSamples);
    }

    if (fired)
        step = shown;
}
