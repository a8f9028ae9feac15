#pragma once

#include <JuceHeader.h>
#include "engine/QvAtomicParam.h"

/** The six running directions shared by the sequencer units and the modulation step and grid sequencers:
    which step of a window plays at a given running count.

    Pure functions of their arguments (the random modes draw from the caller's juce::Random, so a seeded
    generator gives repeatable walks); no allocation, safe on the render thread.
*/
class QvDirectionWalker
{
public:
    enum Mode : int
    {
        forward = 0,
        backward = 1,
        forwardBackSingleEnds = 2,   // 0 1 2 3 2 1 0 1 ...
        forwardBackRepeatedEnds = 3, // 0 1 2 3 3 2 1 0 0 1 ...
        randomStep = 4,              // uniform over the window
        randomWalk = 5               // one step up or down, reflecting at the ends
    };
    static constexpr int numModes = 6;
    static constexpr int numSteps = 16;

    /** Step (start + k) of the 16, wrapped into 0..15 for any int. */
    static int wrapStep(int s) noexcept { return qvPositiveMod(s, numSteps); }

    /** The step (0..15) that plays at running count (0 or more) in the window of size steps from start,
        wrapping from step 15 to step 0. size is clamped to 1..16 and mode to 0..5.
        walkPos is the random walk's position within the window (-1 starts anew); only mode 5 moves it. */
    static int stepForCount(int mode, int count, int start, int size, int& walkPos,
                            juce::Random& random) noexcept;

    /** One move of the random walk over the window steps (start + k) mod 16, k = 0..size - 1: a coin moves
        walkPos up or down by one, reflecting off both ends (a window that shrank below walkPos continues
        from its top); walkPos -1 starts at k = 0. Returns the step at the new position. */
    static int randomWalkStep(int start, int size, int& walkPos, juce::Random& random) noexcept;
};
