#include "engine/QvTarvex_SeqUnit_Acid.h"

namespace
{
enum Field
{
    pitchField = 0,
    octField = 16,
    accField = 32,
    slideField = 48,
    onoffField = 64,
    directionField = 80,
    startField,
    sizeField,
    veloField,
    gateField,
    accLevelField
};
} // namespace

QvTarvex_SeqUnit_Acid::QvTarvex_SeqUnit_Acid()
{
    initialize();
    calcGatePhaseIncFactor();
}

void QvTarvex_SeqUnit_Acid::initialize()
{
    for (auto& p : patterns)
        for (int s = 0; s < numSteps; ++s)
        {
            p.pitch[(size_t)s] = 0;
            p.oct[(size_t)s] = 0;
            p.acc[(size_t)s] = false;
            p.slide[(size_t)s] = false;
            p.onoff[(size_t)s] = true;
        }
    heldNotes.clear();

    // The lock family matters only to randomize and reset, never to playback.
    paramMap.clear();
    addParamFamily(paramMap, "acid_pitch_step", pitchField);
    addParamFamily(paramMap, "acid_oct_step", octField);
    addParamFamily(paramMap, "acid_acc_step", accField);
    addParamFamily(paramMap, "acid_slide_step", slideField);
    addParamFamily(paramMap, "acid_onoff_step", onoffField);
    paramMap["acid_direction"] = directionField;
    paramMap["acid_start"] = startField;
    paramMap["acid_size"] = sizeField;
    paramMap["acid_velo"] = veloField;
    paramMap["acid_gate"] = gateField;
    paramMap["acid_acclevel"] = accLevelField;
}

void QvTarvex_SeqUnit_Acid::decode(PatternStates& p, int field, float x)
{
    if (field < octField)
        p.pitch[(size_t)(field - pitchField)] = qvDecodeInt(x, 0, 12);
    else if (field < accField)
        p.oct[(size_t)(field - octField)] = qvDecodeInt(12.0f * x - 24.0f, -24, 24);
    else if (field < slideField)
        p.acc[(size_t)(field - accField)] = x > 0.0f;
    else if (field < onoffField)
        p.slide[(size_t)(field - slideField)] = x > 0.0f;
    else if (field < directionField)
        p.onoff[(size_t)(field - onoffField)] = x > 0.0f;
    else if (field == directionField)
        p.direction = qvDecodeInt(x, 0, 5);
    else if (field == startField)
        p.start = qvDecodeInt(x, 0, 15);
    else if (field == sizeField)
        p.size = qvDecodeInt(x, 0, 15) + 1;
    else if (field == veloField)
        p.velo = qvDecodeFloat(x, 0.0f, 1.0f);
    else if (field == gateField)
        p.gate = qvDecodeFloat(x, 0.01f, 0.999999f);
    else if (field == accLevelField)
        p.accLevel = qvDecodeFloat(x, 0.0f, 1.0f);
}

void QvTarvex_SeqUnit_Acid::parameterChanged(const juce::String& id, float value)
{
    const int field = findField(paramMap, id);
    if (field >= 0)
        decode(patterns[(size_t)getPatternIndex()], field, value);
}

void QvTarvex_SeqUnit_Acid::updateSnapshotStates(int pattern, const juce::String& id, float value)
{
    const int field = findField(paramMap, id);
    if (field >= 0 && pattern >= 0 && pattern < numPatterns)
        decode(patterns[(size_t)pattern], field, value);
}

void QvTarvex_SeqUnit_Acid::reset()
{
    heldNotes.clear();
    for (auto& p : patterns)
        p.walkPos = -1;
}

void QvTarvex_SeqUnit_Acid::dropHeldNotes()
{
    heldNotes.clear();
    slideHold = false;
}

void QvTarvex_SeqUnit_Acid::processBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod,
                                         const juce::Array<int>& ids, int& step, int offset, bool fired,
                                         int chainerPattern, int channel, bool running,
                                         QvSoundingNotes& sounding, QvRootScaleHandler& scale, int numSamples)
{
    auto& selected = patterns[(size_t)getPatternIndex()];
    HeldNote held;

    if (!running)
    {
        while (heldNotes.pop(held))
            makeNoteOff(out, held.note, held.channel, 0, sounding);
        step = selected.start;
        return;
    }

    auto& p = patterns[(size_t)getPlayingPattern(chainerPattern)];
    int direction = p.direction, start = p.start, size = p.size;

    if (hasModTarget(ids, directionModId))
        direction = juce::jlimit(0, 5, direction + (int)(5.0f * handleSeqParamModSig(mod, ids, offset)));
    if (hasModTarget(ids, startModId))
        start = juce::jlimit(0, 15, start + (int)(15.0f * handleSeqParamModSig(mod, ids, offset)));
    if (hasModTarget(ids, sizeModId)) // modulation only shortens the window
        size = juce::jlimit(0, size, size + (int)(15.0f * handleSeqParamModSig(mod, ids, offset)));

    int s = step, shown = step;
    if (fired)
    {
        handleSeqDir(s, direction, start, size, p.walkPos);
        shown = s;
        if (chainerPattern != -1)
        {
            // The editor shows the selected pattern's own, unmodulated window.
            int s2 = step;
            handleSeqDir(s2, selected.direction, selected.start, selected.size, selected.walkPos);
            if (chainerPattern != getPatternIndex())
                shown = s2;
        }
    }

    // Gate end, before this block's note.
    const double g0 = advanceGatePhase(numSamples);
    if (getGatePhase() >= (double)p.playedGate && !slideHold && !heldNotes.empty())
    {
        while (heldNotes.size() > 1 && heldNotes.pop(held))
            makeNoteOff(out, held.note, held.channel, 0, sounding);
        heldNotes.pop(held);
        makeNoteOff(out, held.note, held.channel, gateEndOffset(p.playedGate, g0), sounding);
    }

    if (fired && p.onoff[(size_t)s])
    {
        if (heldNotes.size() == 2 && heldNotes.pop(held))
            makeNoteOff(out, held.note, held.channel, 0, sounding);

        const int pitchMod = hasModTarget(ids, pitchModId) ? handlePitchModSig(mod, ids, offset) : 0;
        const int note = makeNoteNumber(scale, p.pitch[(size_t)s], pitchMod, p.oct[(size_t)s]);

        const float veloMod = hasModTarget(ids, veloModId) ? handleVeloModSig(mod, ids, offset) : 0.0f;
        float velocity = juce::jlimit(0.01f, 1.0f, p.velo + veloMod);
        if (p.acc[(size_t)s])
        {
            float a = p.accLevel;
            if (hasModTarget(ids, accLevelModId))
                a = juce::jlimit(0.0f, 1.0f, a + handleSeqParamModSig(mod, ids, offset));
            velocity += (1.0f - velocity) * a;
        }

        const float gateMod = hasModTarget(ids, gateModId) ? handleGateModSig(mod, ids, offset) : 0.0f;
        p.playedGate = juce::jlimit(0.01f, 0.99f, p.gate + gateMod);

        bool started = true;
        if (!heldNotes.empty() && heldNotes.front().slide && heldNotes.front().note == note)
            heldNotes.pop(); // the sliding note goes on as the new one
        else
            started = makeNoteOn(out, note, velocity, channel, offset, sounding);

        const bool slide = p.slide[(size_t)s];
        if (started)
            heldNotes.push({note, slide, channel});
        slideHold = slide;
        restartGatePhase(offset, numSamples);
    }

    if (fired)
        step = shown;
}
