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
    accLevelField,
    numFields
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
    addStepFamilies(paramMap, "acid_", {"pitch_step", "oct_step", "acc_step", "slide_step", "onoff_step"});
    addParams(paramMap, "acid_", directionField, {"direction", "start", "size", "velo", "gate", "acclevel"});
}

void QvTarvex_SeqUnit_Acid::decode(PatternStates& p, int field, float x)
{
    if (field < octField)
        p.pitch[(size_t)(field - pitchField)] = decodePitch(x);
    else if (field < accField)
        p.oct[(size_t)(field - octField)] = decodeOctave(x);
    else if (field < slideField)
        p.acc[(size_t)(field - accField)] = decodeSwitch(x);
    else if (field < onoffField)
        p.slide[(size_t)(field - slideField)] = decodeSwitch(x);
    else if (field < directionField)
        p.onoff[(size_t)(field - onoffField)] = decodeSwitch(x);
    else if (field == directionField)
        p.direction = qvDecodeInt(x, 0, 5);
    else if (field == startField)
        p.start = decodeStart(x);
    else if (field == sizeField)
        p.size = decodeSize(x);
    else if (field == veloField)
        p.velo = decodeLevel(x);
    else if (field == gateField)
        p.gate = decodeGate(x);
    else if (field == accLevelField)
        p.accLevel = decodeLevel(x);
}

void QvTarvex_SeqUnit_Acid::parameterChanged(const juce::String& id, float value)
{
    const int field = findField(paramMap, id);
    if (field >= 0)
        decode(patterns[(size_t)getPatternIndex()], field, value);
}

void QvTarvex_SeqUnit_Acid::updateSnapshotStates(int pattern, const juce::String& id, float value)
{
    if (const int field = snapshotField(pattern, id, numFields); field >= 0)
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

    if (!running)
    {
        endHeldNotes(out, sounding);
        step = selected.start;
        return;
    }

    auto& p = patterns[(size_t)getPlayingPattern(chainerPattern)];
    const int direction = modulateSeqParam(p.direction, directionModId, 5, 0, 5, mod, ids, offset);
    const int start = modulateSeqParam(p.start, startModId, 15, 0, 15, mod, ids, offset);
    const int ownSize = p.size; // modulation only shortens the window
    const int size = modulateSeqParam(ownSize, sizeModId, 15, 0, ownSize, mod, ids, offset);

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

    // Gate end, before this block's note; a sliding note stays.
    handleGateEnd(out, sounding, p.playedGate, numSamples, slideHold);

    if (fired && p.onoff[(size_t)s])
    {
        makeRoomForNote(out, sounding);

        const int note =
            makeNoteNumber(scale, p.pitch[(size_t)s], handlePitchModSig(mod, ids, offset), p.oct[(size_t)s]);
        float velocity = modulatedVelocity(p.velo, mod, ids, offset);
        if (p.acc[(size_t)s])
            velocity += (1.0f - velocity) * modulateSeqLevel(p.accLevel, accLevelModId, mod, ids, offset);
        p.playedGate = modulatedGate(p.gate, mod, ids, offset);

        const bool slide = p.slide[(size_t)s];
        slideHold = slide;
        startHeldNote(out, note, velocity, channel, offset, sounding, numSamples, slide, true);
    }

    if (fired)
        step = shown;
}
