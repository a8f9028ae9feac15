#pragma once

#include <JuceHeader.h>
#include <optional>

class QvParamBase;

/** Randomizes (mode 0) or resets (any other mode) an engine's step lanes through the parameters.
    Message thread; every write joins the caller's undo transaction. */
class QvRandomiseReset
{
public:
    explicit QvRandomiseReset(QvParamBase& params);

    /** Acid (0), M5816 (2) or Step16 (3): lane 0..numLanes-1, or numLanes for every lane; only the
        unlocked steps of the step window are written. Other lane numbers write nothing. */
    void windowed(int type, int mode, int lane);
    /** Dark: lanes 0..5 are pitch, button 1 and button 2, each as its first and its second half of the
        steps; 6 is every lane. */
    void dark(int mode, int lane);
    /** Hexa: its seven pitch knobs. */
    void hexa(int mode);

    /** Every later command starts from seed instead of the system's randomness, so its draws repeat. */
    void setSeed(juce::int64 seed) { fixedSeed = seed; }

private:
    void reseed();

    QvParamBase& params;
    juce::Random random;
    std::optional<juce::int64> fixedSeed;

    JUCE_DECLARE_NON_COPYABLE(QvRandomiseReset)
};
