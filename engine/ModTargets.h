#pragma once

/** The numbering of modulation target ids, shared by the modulation processor that writes them and by
    every reader of the modulation block (the master clock, the sequencer units, the MIDI-modulation
    output).

    The modulation block is four channels of samples in -1..+1 plus one target id per channel; a reader
    picks the channels whose id it handles, and several channels may aim at one target (their signals add).
*/
class ModTargets
{
public:
    virtual ~ModTargets();

    /** Channels (and matrix slots) of the modulation block. */
    static constexpr int numModChannels = 4;

    enum TargetId : int
    {
        none = 0,
        stepPitch = 1,
        stepVelocity = 2,
        stepGate = 3,
        // 4 and 5 come from the blank entries of the sequencer-target menu; nothing reads them.
        modWheel = 7,
        pitchBend = 8,
        acidStart = 10,
        acidSize = 11,
        acidAccentLevel = 12,
        acidDirection = 13,
        darkTranspose1to8 = 14,
        darkTranspose9to16 = 15,
        darkKnobRange = 16,
        m5816Start = 17,
        m5816Size = 18,
        step16Start = 19,
        step16Size = 20,
        step16RepeatProbability = 21,
        swing = 22,
        controllerBase = 100 // 100 + c aims at MIDI controller c (0..126)
    };

    /** Ids 10..21: the sequencer-engine parameters the units read. */
    static constexpr bool isEngineParameter(int id) noexcept
    {
        return id >= acidStart && id <= step16RepeatProbability;
    }

    /** Ids 100..227: a MIDI controller (id - 100). */
    static constexpr bool isController(int id) noexcept
    {
        return id >= controllerBase && id < controllerBase + 128;
    }
};
