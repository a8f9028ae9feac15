#pragma once

#include "engine/QvSeqUnitBase.h"
#include <array>

/** The unit that plays while "seqtype" is 4: seven pitch knobs, knob 0 and a ring of knobs 1..6. On every
    clock step the walk moves by weighted chance: from a ring knob forward, backward, stay, to a random
    ring knob or back to knob 0; from knob 0 to any knob by a second set of weights. Each note draws its
    octave (-2..+2) by weights, its velocity and gate uniformly between two ends, and sounds with a
    probability. Pitch and velocity modulation apply; gate and engine-parameter modulation do not.

    Every draw uses the base's seedable random generator. 12 patterns, no display copy: while the chainer
    plays another pattern the selected one walks for the display.

    Threads as QvSeqUnitBase: pattern fields written on the thread of a change are relaxed atomics.
*/
class QvTarvex_SeqUnit_Hexa : public QvSeqUnitBase
{
public:
    static constexpr int numKnobs = 7;

    /** The weight sets that weightRandomNumber draws by. */
    enum WeightType
    {
        stepBehaveWeights = 0, // forward, backward, stay, random, back to knob 0
        step0Weights = 1,      // from knob 0 to knob 0..6
        octaveWeights = 2      // octaves -2..+2
    };
    enum Behaviour
    {
        goForward = 0,
        goBackward,
        stay,
        randomKnob,
        backToKnob0
    };

    struct PatternStates
    {
        std::array<QvAtomicParam<int>, numKnobs> pitch{}; // 0..12 semitones
        std::array<QvAtomicParam<int>, 5> stepBehave{};   // weights 0..100
        std::array<QvAtomicParam<int>, numKnobs> step0Behave{};
        std::array<QvAtomicParam<int>, 5> knobRangeWeights{};
        QvAtomicParam<float> veloRange1{0.0f}, veloRange2{1.0f};
        QvAtomicParam<float> gateRange1{0.0f}, gateRange2{1.0f};
        QvAtomicParam<float> prob{1.0f};

        // Render thread only.
        bool playStep = true; // result of the last probability draw
        float playedGate = 0.5f;
        int knob = -1; // -1 before the first step
    };

    QvTarvex_SeqUnit_Hexa();
    ~QvTarvex_SeqUnit_Hexa() override = default;

    void initialize() override;
    void processBlock(juce::MidiBuffer& out, const juce::AudioBuffer<float>& mod, const juce::Array<int>& ids,
                      int& step, int offset, bool fired, int chainerPattern, int channel, bool running,
                      QvSoundingNotes& sounding, QvRootScaleHandler& scale, int numSamples) override;
    /** Render thread: forgets the held notes (without MIDI) and the played pattern; every pattern's next
        walk starts from knob 0. */
    void reset() override;

    /** Render thread: draws an index by the weights of pattern 0..11 (WeightType): index i with chance
        w[i] / sum, never one of weight 0; every index equally likely when no weight is above 0. Another
        type gives 0. The result is always a valid index. */
    void weightRandomNumber(int& out, int type, int pattern);

    const PatternStates& getPatternStates(int pattern) const
    {
        return patterns[(size_t)juce::jlimit(0, numPatterns - 1, pattern)];
    }

private:
    /** Moves pattern 0..11's walk to its next knob and draws whether it sounds; `playing` for the pattern
        that sounds (a change of it starts again from knob 0). */
    int walkKnob(int pattern, bool playing);
    float drawBetween(float end1, float end2);

    std::array<PatternStates, numPatterns> patterns;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqUnit_Hexa)
};
