#pragma once

#include "engine/QvSeqUnitBase.h"
#include "engine/QvStepPass.h"
#include <array>

/** The unit that plays while "seqtype" is 3: 16 steps of pitch, octave and an action (x1..x4 repeats,
    mute, skip, reverse, return); per pattern a window (start, size), one velocity and gate for every step
    and a repeat probability for the further clock steps of a repeated step.

    The walk runs forward in passes, each playable step once per pass. A reverse step in the window turns
    it into a ping-pong between the start and the reverse step; a return step sends it back to the start
    when it gets there. 12 stored patterns and a display copy of the selected one, walked separately to
    show its step while the chainer plays another.

    Threads as QvSeqUnitBase: pattern fields written on the thread of a change are relaxed atomics.
*/
class QvTarvex_SeqUnit_Step16 : public QvSeqUnitBase
{
public:
    enum Action
    {
        x1 = 0,
        x2 = 1,
        x3 = 2,
        x4 = 3,
        mute = 4,
        skipStep = 5,
        reverse = 6,
        returnToStart = 7
    };
    struct PatternStates
    {
        std::array<QvAtomicParam<int>, numSteps> pitch{}, oct{}, action{};
        QvAtomicParam<int> start{0}, size{16};
        QvAtomicParam<float> velo{0.63f}, gate{0.5f}, repeatProb{1.0f};
        QvStepPass unplayed;
        std::atomic<bool> restartPending{false};

        // Render thread only.
        bool reversed = false; // the walk runs backward
        float playedGate = 0.5f;
        bool repeating = false; // the last advance went on over a repeat of curStep
        int remaining = -1;     // repeats curStep still has
        int curStep = 0;
    };

    QvTarvex_SeqUnit_Step16();
    ~QvTarvex_SeqUnit_Step16() override = default;

    void initialize() override;
    void processBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                      int& step, int offset, bool fired, int chainerPattern, int channel, bool running,
                      QvSoundingNotes& sounding, QvRootScaleHandler& scale, int numSamples) override;

    /** Render thread: forgets the held notes (without MIDI) and the played pattern, and starts a new
        forward pass in every pattern state. */
    void reset() override;
    /** Render thread: copies the window and the actions of pattern 0..11 into the display copy. */
    void updateDispPatternState(int pattern);
    /** Render thread: advances pattern state 0..12's walk over the window (start, size) by one clock step
        and returns the step to play, or -1; `playing` for the pattern that sounds (a change of it starts
        a new forward pass). */
    int selectNextStep(int pattern, int start, int size, bool playing);

    const PatternStates& getPatternStates(int pattern) const
    {
        return patterns[(size_t)juce::jlimit(0, displayCopy, pattern)];
    }

private:
    static int decodeAction(float x) noexcept { return qvDecodeInt(x, x1, returnToStart); }
    static void runtimeReset(PatternStates& p);

    std::array<PatternStates, numPatterns + 1> patterns;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqUnit_Step16)
};
