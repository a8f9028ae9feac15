#pragma once

#include "core/QvParamTable.h"

/** Table indices of the parameters that code reads or writes by index, and the blocks of the table that
    belong to each sequencer engine, all worked out from the parameter table (QvParamTable) while
    building, so that no reader states a bare number and a new row moves them all.

    A family's name ends in 1 and is the index of its step 1; its other members follow it in order.
*/
namespace QvParamIndex
{
using QvParamTable::at;
/** The values of seqType, which are also the engines' numbers wherever an engine is chosen by number. */
using namespace QvSeqTypes;

constexpr int seqType = at("seqtype");

// Acid
constexpr int acidPitchStep1 = at("acid_pitch_step1");
constexpr int acidOctStep1 = at("acid_oct_step1");
constexpr int acidAccStep1 = at("acid_acc_step1");
constexpr int acidSlideStep1 = at("acid_slide_step1");
constexpr int acidOnOffStep1 = at("acid_onoff_step1");
constexpr int acidLockStep1 = at("acid_lock_step1");
constexpr int acidStart = at("acid_start");
constexpr int acidSize = at("acid_size");
constexpr int acidAccLevel = at("acid_acclevel");

// Dark
constexpr int darkPitchStep1 = at("dark_pitch_step1");
constexpr int darkButton1Step1 = at("dark_button1_step1");
constexpr int darkButton2Step1 = at("dark_button2_step1");
constexpr int darkKnobRange = at("dark_knobrange");
constexpr int darkRestart = at("dark_restart");
constexpr int darkResync = at("dark_resync");

// M5816
constexpr int m5816PitchStep1 = at("m5816_pitch_step1");
constexpr int m5816OctStep1 = at("m5816_oct_step1");
constexpr int m5816VeloStep1 = at("m5816_velo_step1");
constexpr int m5816StepCountStep1 = at("m5816_stepcount_step1");
constexpr int m5816GateActionStep1 = at("m5816_gateaction_step1");
constexpr int m5816SlideStep1 = at("m5816_slide_step1");
constexpr int m5816SkipStep1 = at("m5816_skip_step1");
constexpr int m5816LockStep1 = at("m5816_lock_step1");
constexpr int m5816Start = at("m5816_start");
constexpr int m5816Size = at("m5816_size");
constexpr int m5816Restart = at("m5816_restart");
constexpr int m5816Resync = at("m5816_resync");

// Step16
constexpr int step16PitchStep1 = at("step16_pitch_step1");
constexpr int step16OctStep1 = at("step16_oct_step1");
constexpr int step16ActionStep1 = at("step16_action_step1");
constexpr int step16LockStep1 = at("step16_lock_step1");
constexpr int step16Start = at("step16_start");
constexpr int step16Size = at("step16_size");
constexpr int step16Restart = at("step16_restart");
constexpr int step16Resync = at("step16_resync");

// Hexa: its pitch knobs are steps 0..6
constexpr int hexaPitchStep0 = at("hexa_pitch_step0");
constexpr int numHexaPitchKnobs = at("hexa_pitch_step6") - hexaPitchStep0 + 1;
constexpr int hexaProb = at("hexa_prob1");

// Modulation generators and the first block of the matrix
constexpr int modFirst = at("mod_onoff1");
constexpr int modLast = at("modmatrix4_depth");

// Patterns, chainer and MIDI
constexpr int patternSnapshot = at("pattern_snapshot");
constexpr int midiInput = at("midiinput_input");
constexpr int midiMute = at("midi_mute");
constexpr int midiLearn = at("midi_learn");
constexpr int midiStepRec = at("midi_steprec");
constexpr int stepRecStep1 = at("steprec_step1");
constexpr int stepRecStep16 = at("steprec_step16");

// Global
constexpr int globalOct = at("global_goct");
constexpr int globalTransp = at("global_transp");
constexpr int globalRoot = at("global_root");
constexpr int globalScale = at("global_scale");
constexpr int globalClock = at("global_clock");
constexpr int midiOutCh = at("midiout_ch");
constexpr int midiOutChLock = at("midiout_chlock");
constexpr int rootTransp = at("roottransp_onoff");
constexpr int customScale = at("customscale_onoff");
constexpr int scaleLock = at("scalelock");
constexpr int customKey1 = at("customscale_button1");
constexpr int customKey12 = at("customscale_button12");

using EngineBlock = QvParamTable::EngineBlock;

/** By sequencer type 0..4: Acid, Dark, M5816, Step16, Hexa. */
constexpr EngineBlock engineBlocks[numSeqTypes] = {
    QvParamTable::blockOf(acidType),   QvParamTable::blockOf(darkType), QvParamTable::blockOf(m5816Type),
    QvParamTable::blockOf(step16Type), QvParamTable::blockOf(hexaType),
};
static_assert(engineBlocks[acidType].first > 0 && engineBlocks[darkType].first > 0 &&
                  engineBlocks[m5816Type].first > 0 && engineBlocks[step16Type].first > 0 &&
                  engineBlocks[hexaType].first > 0,
              "each engine's rows lie together: its stored parameters, then its self-resetting buttons");

/** The buttons that set themselves back to off once their action has run. */
constexpr auto selfResetting = QvParamTable::makeSelfResetting();
} // namespace QvParamIndex
