#pragma once

#include "engine/QvSeqUnitBase.h"
#include "engine/QvStepPass.h"
#include <array>

/** The unit that plays while "seqtype" is 2: 16 steps of pitch, octave, velocity, repeat count (a step
    lasts 1 to 8 clock steps), gate action, slide and skip; per pattern a direction (0..4), a window
    (start, size), a gate length and a repeat divider.

    The unit walks its window in passes: each playable step once per pass, in the direction's order
    (forward, backward, forward and back turning at the last and first playable steps with single or
    repeated ends, or random), a step with a repeat count holding the walk for its clock steps. 12 stored
    patterns and a display copy of the selected one, walked separately to show its step while the chainer
    plays another.

    Gate actions over a step's clock steps: 0 one long note (slide may carry it into the next), 1 a note
    retriggered on every repeat-divider-th clock step (only the last slides), 2 one note of the gate's
    length, 3 silence.

    Threads as QvSeqUnitBase: pattern fields written on the thread of a change are relaxed atomics.
*/
class QvTarvex_SeqUnit_M5816 : public QvSeqUnitBase
{
public:
    static constexpr int maxStepCount = 7; // further clock steps a step lasts (x1 .. x8)
    static constexpr int maxRepeatDiv = 4;

    enum GateAction
    {
        longNote = 0,
        retrigger = 1,
        singleNote = 2,
        silent = 3
    };

    struct PatternStates
    {
        std::array<QvAtomicParam<int>, numSteps> pitch{}, oct{}, stepCount{}, gateAction{};
        std::array<QvAtomicParam<float>, numSteps> velo{};
        std::array<QvAtomicParam<bool>, numSteps> slide{}, skip{};
        QvAtomicParam<int> direction{0}, start{0}, size{16};
        QvAtomicParam<float> gate{0.5f};
        QvAtomicParam<int> repeatDiv{1};
        QvStepPass unplayed;
        std::atomic<bool> restartPending{false};

        // Render thread only.
        bool backwardPass = false;
        float playedGate = 0.5f;
        int divCounter = 0;         // clock steps left to the next retrigger
        int remaining = -1;         // further clock steps the current step lasts
        int curStep = 0;            // the step being held or repeated
        int lastGroupRemaining = 0; // remaining at the last retrigger of curStep
        bool holdNote = false;
    };

    QvTarvex_SeqUnit_M5816();
    ~QvTarvex_SeqUnit_M5816() override = default;

    void initialize() override;
    void processBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                      int& step, int offset, bool fired, int chainerPattern, int channel, bool running,
                      QvSoundingNotes& sounding, QvRootScaleHandler& scale, int numSamples) override;

    /** Render thread: forgets the held notes (without MIDI) and the played pattern, and starts a new
        forward pass in every pattern state. */
    void reset() override;
    /** Render thread: copies direction, window, repeat counts, gate actions and skips of pattern 0..11
        into the display copy. */
    void updateDispPatternState(int pattern);
    /** Render thread: advances pattern state 0..12's walk over the window (start, size) by one clock step
        and returns the step that starts a note, or -1; `playing` for the pattern that sounds (a change of
        it starts a new pass). */
    int selectNextStep(int pattern, int start, int size, bool playing);

    /** Repeat count modulo divider, for counts and dividers clamped into their ranges. */
    static int countModDivider(int count, int divider) noexcept;

    const PatternStates& getPatternStates(int pattern) const
    {
        return patterns[(size_t)juce::jlimit(0, displayCopy, pattern)];
    }

private:
    static int decodeStepCount(float x) noexcept { return qvDecodeInt(x, 0, maxStepCount); }
    static int decodeGateAction(float x) noexcept { return qvDecodeInt(x, longNote, silent); }
    /** Forward to random step: the random walk is not among this unit's directions. */
    static int decodeDirection(float x) noexcept { return qvDecodeInt(x, 0, QvDirectionWalker::randomStep); }
    static int decodeRepeatDiv(float x) noexcept { return qvDecodeInt(x, 0, maxRepeatDiv - 1) + 1; }
    static void runtimeReset(PatternStates& p);

    std::array<PatternStates, numPatterns + 1> patterns;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqUnit_M5816)
};
