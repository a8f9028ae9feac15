/*
 * Turns a running count into a step of a 16-step window, one formula per direction mode. The
 * random walk keeps its position in the caller's walkPos between calls.
 */
#include "engine/QvDirectionWalker.h"

int QvDirectionWalker::stepForCount(int mode, int count, int start, int size, int& walkPos,
                                    juce::Random& random) noexcept
{
    const int z = juce::jlimit(1, 16, size);
    const int c = juce::jmax(0, count);
    int r = 0;

    switch (juce::jlimit(0, numModes - 1, mode))
    {
        case forward:
            r = c % z;
            break;
        case backward:
            r = z - 1 - c % z;
            break;
        case forwardBackSingleEnds:
        {
            // One period walks up and back down without repeating the end steps: 2z - 2 counts.
            const int period = juce::jmax(1, 2 * z - 2);
            // Take size 4: the period is 6, so k = 4 gives step 2 and k = 5 gives step 1. With
            // size 1 the period is 1, so the step is always 0.
            const int k = c % period;
            r = k < z ? k : period - k;
            break;
        }
        case forwardBackRepeatedEnds:
        {
            // Take size 4: k = 4 gives 3 and k = 7 gives 0, so each end plays twice.
            const int k = c % (2 * z);
            r = k < z ? k : 2 * z - 1 - k;
            break;
        }
        case randomStep:
            r = random.nextInt(z);
            break;
        case randomWalk:
            return randomWalkStep(start, z, walkPos, random);
        default:
            break;
    }

    return wrapStep(start + r);
}

int QvDirectionWalker::randomWalkStep(int start, int size, int& walkPos, juce::Random& random) noexcept
{
    const int z = juce::jlimit(1, 16, size);
    // The coin is drawn on every call, even when it goes unused, so a seeded generator advances by
    // one draw per step.
    const bool up = random.nextInt(2) == 1;

    if (walkPos < 0)
        walkPos = 0;
    else if (z == 1)
        walkPos = 0;
    else
    {
        const int j = up ? walkPos + 1 : walkPos - 1;
        // Below 0 the walk reflects to 1. Beyond the window, including a walkPos left over from a
        // larger window, it lands on z - 2; for example, walkPos 10 with size 4 goes to 2
        // whichever way the coin falls.
        if (j < 0)
            walkPos = 1;
        else if (j >= z)
            walkPos = z - 2;
        else
            walkPos = j;
    }

    return wrapStep(start + walkPos);
}
