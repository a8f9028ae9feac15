#pragma once

#include "engine/QvSeqUnitBase.h"
#include <array>

/** The unit that plays while "seqtype" is 0: 16 steps of pitch, octave, accent, slide and on/off, and per
    pattern a running direction, a window (start, size), velocity, gate and accent level; 12 patterns, one
    per pattern snapshot. A slide step is not ended at its gate: it overlaps the next played note, or goes
    on sounding as that note when the number is the same.

    Threads as QvSeqUnitBase: pattern fields are relaxed atomics written on the thread of the change.
*/
class QvTarvex_SeqUnit_Acid : public QvSeqUnitBase
{
public:
    struct PatternStates
    {
        std::array<QvAtomicParam<int>, numSteps> pitch{}; // 0..12 semitones
        std::array<QvAtomicParam<int>, numSteps> oct{};   // -24..24 semitones
        std::array<QvAtomicParam<bool>, numSteps> acc{}, slide{}, onoff{};
        QvAtomicParam<int> direction{0}, start{0}, size{16};
        QvAtomicParam<float> velo{0.63f}, gate{0.5f}, accLevel{0.81f};
        // Render thread only.
        float playedGate = 0.5f; // gate of the last note this pattern started, with modulation
        int walkPos = -1;
    };

    QvTarvex_SeqUnit_Acid();
    ~QvTarvex_SeqUnit_Acid() override = default;

    void initialize() override;
    void processBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                      int& step, int offset, bool fired, int chainerPattern, int channel, bool running,
                      QvSoundingNotes& sounding, QvRootScaleHandler& scale, int numSamples) override;

    /** Render thread: forgets the held notes without MIDI (the engine ends the sounding notes) and starts
        every random walk anew. */
    void reset() override;
    void applyPendingReset() override { reset(); }
    void dropHeldNotes() override;

    const PatternStates& getPatternStates(int pattern) const
    {
        return patterns[(size_t)juce::jlimit(0, 11, pattern)];
    }

private:
    std::array<PatternStates, numPatterns> patterns;
    bool slideHold = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqUnit_Acid)
};
