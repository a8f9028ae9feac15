#pragma once

#include <JuceHeader.h>
#include <vector>

class QvParamBase;

/** Rotates an engine's steps one place through the parameters: dir 0 towards step 1, any other value
    towards step 16. Message thread; every write joins the caller's undo transaction. */
class QvStepRotation
{
public:
    explicit QvStepRotation(QvParamBase& params);

    /** Acid (0), M5816 (2) or Step16 (3): every lane, locks included, within the step window, which wraps
        after step 16. */
    void shiftWindowed(int type, int dir);
    /** Dark: all 16 steps of its three lanes. */
    void shiftDark(int dir);

private:
    /** Rotates count steps from first (wrapping after step 16) one place in every lane of laneStarts. */
    void rotateSteps(const std::vector<int>& laneStarts, int first, int count, int dir);

    QvParamBase& params;

    JUCE_DECLARE_NON_COPYABLE(QvStepRotation)
};
