#pragma once

/** Table indices of the parameters that code reads or writes by index, and the blocks of the table that
    belong to each sequencer engine.

    The table itself (IDs, ranges, defaults) is QvTarvex_ParamProfile; these are its positions, named once
    so that no reader states a bare number. A family's name ends in 1 and is the index of its step 1; its
    other members follow it in order.
*/
namespace QvParamIndex
{
constexpr int seqType = 0;
/** The values of seqType, which are also the engines' numbers wherever an engine is chosen by number. */
enum SeqType : int
{
    acidType = 0,
    darkType = 1,
    m5816Type = 2,
    step16Type = 3,
    hexaType = 4,
    numSeqTypes
};

// Acid
constexpr int acidPitchStep1 = 1;
constexpr int acidOctStep1 = 17;
constexpr int acidAccStep1 = 33;
constexpr int acidSlideStep1 = 49;
constexpr int acidOnOffStep1 = 65;
constexpr int acidLockStep1 = 81;
constexpr int acidStart = 98;
constexpr int acidSize = 99;
constexpr int acidAccLevel = 102;

// Dark
constexpr int darkPitchStep1 = 103;
constexpr int darkButton1Step1 = 119;
constexpr int darkButton2Step1 = 135;
constexpr int darkKnobRange = 157;
constexpr int darkRestart = 158;
constexpr int darkResync = 159;

// M5816
constexpr int m5816PitchStep1 = 160;
constexpr int m5816OctStep1 = 176;
constexpr int m5816VeloStep1 = 192;
constexpr int m5816StepCountStep1 = 208;
constexpr int m5816GateActionStep1 = 224;
constexpr int m5816SlideStep1 = 240;
constexpr int m5816SkipStep1 = 256;
constexpr int m5816LockStep1 = 272;
constexpr int m5816Start = 289;
constexpr int m5816Size = 290;
constexpr int m5816Restart = 293;
constexpr int m5816Resync = 294;

// Step16
constexpr int step16PitchStep1 = 295;
constexpr int step16OctStep1 = 311;
constexpr int step16ActionStep1 = 327;
constexpr int step16LockStep1 = 343;
constexpr int step16Start = 359;
constexpr int step16Size = 360;
constexpr int step16Restart = 364;
constexpr int step16Resync = 365;

// Hexa: its seven pitch knobs are steps 0..6
constexpr int hexaPitchStep0 = 366;
constexpr int numHexaPitchKnobs = 7;
constexpr int hexaProb = 394;

// Modulation generators and the first block of the matrix
constexpr int modFirst = 395;
constexpr int modLast = 512;

// Patterns, chainer and MIDI
constexpr int patternSnapshot = 513;
constexpr int midiInput = 533;
constexpr int midiMute = 534;
constexpr int midiLearn = 535;
constexpr int midiStepRec = 536;
constexpr int stepRecStep1 = 537;
constexpr int stepRecStep16 = 552;

// Global
constexpr int globalOct = 553;
constexpr int globalTransp = 554;
constexpr int globalRoot = 556;
constexpr int globalScale = 557;
constexpr int globalClock = 558;
constexpr int midiOutCh = 559;
constexpr int midiOutChLock = 560;
constexpr int rootTransp = 561;
constexpr int customScale = 562;
constexpr int scaleLock = 563;
constexpr int customKey1 = 564;
constexpr int customKey12 = 575;

/** The block of the table that belongs to one sequencer engine: its pattern parameters from first up to
    (not including) storedEnd, then its self-resetting buttons up to end. */
struct EngineBlock
{
    int first;
    int storedEnd;
    int end;
};

/** By sequencer type 0..4: Acid, Dark, M5816, Step16, Hexa. */
constexpr EngineBlock engineBlocks[numSeqTypes] = {
    {acidPitchStep1, acidAccLevel + 1, acidAccLevel + 1}, {darkPitchStep1, darkRestart, darkResync + 1},
    {m5816PitchStep1, m5816Restart, m5816Resync + 1},     {step16PitchStep1, step16Restart, step16Resync + 1},
    {hexaPitchStep0, hexaProb + 1, hexaProb + 1},
};
static_assert(engineBlocks[0].end == engineBlocks[1].first && engineBlocks[1].end == engineBlocks[2].first &&
                  engineBlocks[2].end == engineBlocks[3].first &&
                  engineBlocks[3].end == engineBlocks[4].first && engineBlocks[4].end == modFirst,
              "the engines' blocks follow one another");

/** The buttons that set themselves back to off once their action has run. */
constexpr int selfResetting[] = {darkRestart, darkResync,    m5816Restart,
                                 m5816Resync, step16Restart, step16Resync};
} // namespace QvParamIndex
