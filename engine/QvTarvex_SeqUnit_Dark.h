#pragma once

#include "engine/QvSeqUnitBase.h"
#include "engine/QvStepPass.h"
#include <array>

/** The unit that plays while "seqtype" is 1: 16 pitch knobs (0..60 over a knob range of 1 to 5 octaves)
    and two rows of step buttons (On/Off/Skip, Cont/Jump/Stop), in two halves of 8 steps, each with its
    own direction (forward, backward, random) and octave transpose.

    The unit walks its own passes rather than the clock's count: on every clock step it plays the next
    ready step of the first half, then of the second half, and starts a new pass when no playable step is
    left. Jump steps end the pass (one) or loop it between the first and the last (two or more); a Stop
    step halts the walk until the restart button or the host stops. 12 stored patterns and a display
    copy of the selected one, walked separately to show its step while the chainer plays another.

    Threads as QvSeqUnitBase: pattern fields written on the thread of a change are relaxed atomics.
*/
class QvTarvex_SeqUnit_Dark : public QvSeqUnitBase
{
public:
    enum Button1
    {
        on = 0,
        off = 1,
        skip = 2
    };
    enum Button2
    {
        cont = 0,
        jump = 1,
        stop = 2
    };
    /** The directions of a half. */
    enum HalfDirection
    {
        halfForward = 0,
        halfBackward = 1,
        halfRandom = 2
    };
    struct PatternStates
    {
        std::array<QvAtomicParam<int>, numSteps> pitch{};   // knob 0..60
        std::array<QvAtomicParam<int>, numSteps> button1{}; // Button1
        std::array<QvAtomicParam<int>, numSteps> button2{}; // Button2
        QvAtomicParam<int> direction1{0}, direction2{0};    // HalfDirection of steps 0-7 and 8-15
        QvAtomicParam<int> transp1{0}, transp2{0};          // -12, 0 or 12 semitones
        QvAtomicParam<float> velo{0.63f}, gate{0.5f};
        QvAtomicParam<int> knobRange{0}; // 0..4: 1..5 octaves
        QvStepPass stepReady;            // steps not yet played in this pass
        std::atomic<bool> restartPending{false};
        float playedGate = 0.5f; // render thread only
    };

    QvTarvex_SeqUnit_Dark();
    ~QvTarvex_SeqUnit_Dark() override = default;

    void initialize() override;
    void processBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                      int& step, int offset, bool fired, int chainerPattern, int channel, bool running,
                      QvSoundingNotes& sounding, QvRootScaleHandler& scale, int numSamples) override;

    /** Render thread: ends a Stop, forgets the played pattern and the held notes (without MIDI) and starts
        a new pass in every pattern state. */
    void reset() override;
    /** Starts a new pass of pattern state 0..12 and takes back its restart request. */
    void resetStepReadyStates(int pattern);
    void setSeqDirection1(float x, int pattern);
    void setSeqDirection2(float x, int pattern);
    /** Render thread: copies the directions and step buttons of pattern 0..11 into the display copy. */
    void updateDispPatternState(int pattern);
    /** Render thread: the next step of pattern state 0..12's walk; `playing` for the pattern that sounds
        (a change of it starts a new pass). The value step holds on entry is not read. */
    void handleDarkSeqDir(int& step, int pattern, bool playing);

    const PatternStates& getPatternStates(int pattern) const
    {
        return patterns[(size_t)juce::jlimit(0, displayCopy, pattern)];
    }
    bool isStopped() const noexcept { return stopped.load(std::memory_order_relaxed); }

private:
    static int decodeKnob(float x) noexcept { return qvDecodeInt(x, 0, 60); }
    static int decodeButton2(float x) noexcept { return qvDecodeInt(x, cont, stop); }
    static int decodeHalfDirection(float x) noexcept { return qvDecodeInt(x, halfForward, halfRandom); }
    /** -1, 0 or +1 octave as semitones. */
    static int decodeTranspose(float x) noexcept { return 12 * qvDecodeInt(x, 0, 2) - 12; }
    static int decodeKnobRange(float x) noexcept { return qvDecodeInt(x, 0, 4); }
    void restartRequested() override;
    int selectInHalf(PatternStates& q, bool secondHalf, int k0, int numJumps, int firstJump);

    std::array<PatternStates, numPatterns + 1> patterns;
    std::atomic<bool> stopped{false};
    int stopStep = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqUnit_Dark)
};
