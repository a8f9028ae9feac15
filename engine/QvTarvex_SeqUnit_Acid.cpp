/*
 * Runs the acid unit. The constructor clears all patterns, then binds each named parameter lane to
 * a pattern field and its decoder. On each block, processBlock takes the playing pattern (the
 * chainer's or the selected one) and modulates its direction and window. On a fired step it
 * advances the walk, then ends the last note at its gate unless that note slides. When the step is
 * enabled it emits a note whose velocity an accent raises. The step reference carries the shown
 * position from one call to the next.
 */
#include "engine/QvTarvex_SeqUnit_Acid.h"

namespace
{
int decodeDirection(float x) noexcept
{
    // The index is clamped to the walker's modes, 0 to numModes - 1.
    return qvDecodeInt(x, 0, QvDirectionWalker::numModes - 1);
}
} // namespace

QvTarvex_SeqUnit_Acid::QvTarvex_SeqUnit_Acid()
{
    initialize();
    // The lock family matters only to randomize and reset, never to playback.
    using P = PatternStates;
    static const Lane<P> lanes[] = {
        lane<&P::pitch, decodePitch>("acid_pitch_step"),
        lane<&P::oct, decodeOctave>("acid_oct_step"),
        lane<&P::acc, decodeSwitch>("acid_acc_step"),
        lane<&P::slide, decodeSwitch>("acid_slide_step"),
        lane<&P::onoff, decodeSwitch>("acid_onoff_step"),
        lane<&P::direction, decodeDirection>("acid_direction"),
        lane<&P::start, decodeStart>("acid_start"),
        lane<&P::size, decodeSize>("acid_size"),
        lane<&P::velo, decodeLevel>("acid_velo"),
        lane<&P::gate, decodeGate>("acid_gate"),
        lane<&P::accLevel, decodeLevel>("acid_acclevel"),
    };
    bindLanes(patterns, lanes);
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
        // With the transport stopped, the held notes end and the shown step parks at the selected
        // pattern's start, so playback resumes there.
        endHeldNotes(out, sounding);
        step = selected.start;
        return;
    }

    auto& p = patterns[(size_t)getPlayingPattern(chainerPattern)];
    const int direction = modulateSeqParam(p.direction, acidDirection, 5, 0, 5, mod, ids, offset);
    const int start = modulateSeqParam(p.start, acidStart, 15, 0, 15, mod, ids, offset);
    const int ownSize = p.size; // modulation only shortens the window
    const int size = modulateSeqParam(ownSize, acidSize, 15, 0, ownSize, mod, ids, offset);

    int s = step, shown = step;
    if (fired)
    {
        // The walk starts from the step last written back. When the chainer plays another pattern,
        // that step is the selected pattern's shown position.
        handleSeqDir(s, direction, start, size, p.walkPos);
        shown = s;
        if (chainerPattern != -1)
        {
            // The editor shows the selected pattern's own, unmodulated window.
            int s2 = step;
            handleSeqDir(s2, selected.direction, selected.start, selected.size, selected.walkPos);
            // Only when the chainer plays a pattern other than the selected one does the editor
            // get the selected pattern's walk instead of the played step.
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
        // An accent pulls velocity toward 1 by the accent level. For example, 0.63 with a level of
        // 0.81 gives 0.63 + 0.37 * 0.81, about 0.93.
        if (p.acc[(size_t)s])
            velocity += (1.0f - velocity) * modulateSeqLevel(p.accLevel, acidAccentLevel, mod, ids, offset);
        p.playedGate = modulatedGate(p.gate, mod, ids, offset);

        const bool slide = p.slide[(size_t)s];
        // Kept for the next block's gate end, which leaves this note sounding when it slides.
        slideHold = slide;
        startHeldNote(out, note, velocity, channel, offset, sounding, numSamples, slide, true);
    }

    if (fired)
        step = shown;
}
