#pragma once

#include <JuceHeader.h>
#include "core/QvRandomiseOdds.h"
#include "engine/ModTargets.h"
#include "engine/QvClockRates.h"
#include "engine/QvRootScaleBase.h"
#include "engine/QvSeqTypes.h"

/** The parameter table: one row per parameter or per family of numbered parameters, in table order, with
    its ID, display name, range (0 to maximum in steps of interval; 0 is continuous), default and what the
    plug-in does with it (its tags).

    Everything else that treats parameters by kind is worked out from these rows while building: the
    index of a named parameter, each engine's block and the run its patterns store, the self-resetting
    buttons, the MIDI-learn groups and the step lanes that randomize and reset write.

    A new parameter is a row whose tags say what it is. An engine's rows lie together (its stored ones,
    then its buttons; the build stops otherwise), so a new engine parameter joins its engine's block and
    moves the indexes after it; anything else goes at the end. States and presets store values by ID, so
    older ones load unchanged, but they store them normalised: a wider range changes what they load.
*/
namespace QvParamTable
{
using namespace QvSeqTypes;

/** The MIDI-learn table a parameter is learned in: its engine's (the engine number), the common one, or
    none (it cannot be learned). */
constexpr int commonLearnGroup = numSeqTypes;
constexpr int noLearnGroup = -1;

/** A step lane's draw for the randomize command, a normalised value; the reset command writes the
    lane's default. */
using Draw = float (*)(juce::Random&);

struct Tags
{
    /** The engine the parameter belongs to, or noEngine. */
    int engine = noEngine;
    /** Kept in each of its engine's patterns (recalled, copied and saved with them). */
    bool stored = false;
    /** A button that sets itself back to off once its action has run. */
    bool resetsItself = false;
    int learnGroup = noLearnGroup;
    /** Set for the rows of a step lane: the randomize command draws its steps. */
    Draw randomize = nullptr;
    /** Whether randomize is set: what the build counts lanes by (the address of a function declared but
        not defined where the count is made is no constant, so comparing it with nullptr stops the build). */
    bool stepLane = false;
};

/** A parameter of an engine's patterns, learned with that engine. */
constexpr Tags pattern(int engine)
{
    return {engine, true, false, engine, nullptr, false};
}
/** A step lane of an engine's patterns, learned with that engine: randomize draws its steps. */
constexpr Tags pattern(int engine, Draw randomize)
{
    return {engine, true, false, engine, randomize, true};
}
/** An engine's self-resetting button: not stored, learned with the engine. */
constexpr Tags button(int engine)
{
    return {engine, false, true, engine, nullptr, false};
}
/** A setting of the whole plug-in that MIDI learn offers in the common group. */
constexpr Tags common{noEngine, false, false, commonLearnGroup, nullptr, false};
/** A setting of the whole plug-in that MIDI learn does not offer. */
constexpr Tags unlearned{};

struct Row
{
    /** A family's members add their number to its ID and name. */
    const char* id;
    const char* name;
    int firstNumber;
    /** Members of a family; 0 for a single parameter. */
    int count;
    float maximum, interval, defaultValue;
    Tags tags;

    constexpr int size() const { return count == 0 ? 1 : count; }
};

constexpr Row single(const char* id, const char* name, float maximum, float interval, float defaultValue,
                     Tags tags)
{
    return {id, name, 0, 0, maximum, interval, defaultValue, tags};
}
constexpr Row family(const char* id, const char* name, int firstNumber, int lastNumber, float maximum,
                     float interval, float defaultValue, Tags tags)
{
    return {id, name, firstNumber, lastNumber - firstNumber + 1, maximum, interval, defaultValue, tags};
}

namespace Odds = QvRandomiseOdds;
constexpr float velocityStep = 1.0f / 128.0f;

// clang-format off
inline constexpr Row rows[] = {
    single("seqtype", "Seq Type", numSeqTypes - 1, 1, 0, common),

    // Acid
    family("acid_pitch_step", "Acid Pitch", 1, 16, 12, 1, 0, pattern(acidType, Odds::uniform)),
    family("acid_oct_step", "Acid Oct", 1, 16, 4, 1, 2, pattern(acidType, Odds::octave)),
    family("acid_acc_step", "Acid Acc", 1, 16, 1, 1, 0, pattern(acidType, Odds::acidAccentOrSlide)),
    family("acid_slide_step", "Acid Slide", 1, 16, 1, 1, 0, pattern(acidType, Odds::acidAccentOrSlide)),
    family("acid_onoff_step", "Acid OnOff", 1, 16, 1, 1, 1, pattern(acidType, Odds::acidOnOff)),
    family("acid_lock_step", "Acid Lock", 1, 16, 1, 1, 0, pattern(acidType)),
    single("acid_direction", "Acid Direction", 5, 1, 0, pattern(acidType)),
    single("acid_start", "Acid Start", 15, 1, 0, pattern(acidType)),
    single("acid_size", "Acid Size", 15, 1, 15, pattern(acidType)),
    single("acid_velo", "Acid Velo", 1, velocityStep, 0.63f, pattern(acidType)),
    single("acid_gate", "Acid Gate", 1, 0, 0.5f, pattern(acidType)),
    single("acid_acclevel", "Acid Acc Lev", 1, 0, 0.5f, pattern(acidType)),

    // Dark
    family("dark_pitch_step", "Dark Pitch", 1, 16, 60, 1, 0, pattern(darkType, Odds::uniform)),
    family("dark_button1_step", "Dark Button1_", 1, 16, 2, 1, 0, pattern(darkType, Odds::darkButton1)),
    family("dark_button2_step", "Dark Button2_", 1, 16, 2, 1, 0, pattern(darkType, Odds::darkButton2)),
    family("dark_direction", "Dark Direction", 1, 2, 2, 1, 0, pattern(darkType)),
    family("dark_transp", "Dark Transp", 1, 2, 2, 1, 1, pattern(darkType)),
    single("dark_velo", "Dark Velo", 1, velocityStep, 0.63f, pattern(darkType)),
    single("dark_gate", "Dark Gate", 1, 0, 0.5f, pattern(darkType)),
    single("dark_knobrange", "Dark KnobRange", 4, 1, 0, pattern(darkType)),
    single("dark_restart", "Dark ReStart", 1, 1, 0, button(darkType)),
    single("dark_resync", "Dark ReSync", 1, 1, 0, button(darkType)),

    // M5816
    family("m5816_pitch_step", "M5816 Pitch", 1, 16, 12, 1, 0, pattern(m5816Type, Odds::uniform)),
    family("m5816_oct_step", "M5816 Oct", 1, 16, 4, 1, 2, pattern(m5816Type, Odds::octave)),
    family("m5816_velo_step", "M5816 Velo", 1, 16, 1, 0, 0.75f, pattern(m5816Type, Odds::loudVelocity)),
    family("m5816_stepcount_step", "M5816 StepCount", 1, 16, 7, 1, 0, pattern(m5816Type, Odds::stepCount)),
    family("m5816_gateaction_step", "M5816 GateAction", 1, 16, 3, 1, 0, pattern(m5816Type, Odds::gateAction)),
    family("m5816_slide_step", "M5816 Slide", 1, 16, 1, 1, 0, pattern(m5816Type, Odds::m5816Slide)),
    family("m5816_skip_step", "M5816 Skip", 1, 16, 1, 1, 0, pattern(m5816Type, Odds::m5816Skip)),
    family("m5816_lock_step", "M5816 Lock", 1, 16, 1, 1, 0, pattern(m5816Type)),
    single("m5816_direction", "M5816 Direction1", 4, 1, 0, pattern(m5816Type)),
    single("m5816_start", "M5816 Start", 15, 1, 0, pattern(m5816Type)),
    single("m5816_size", "M5816 Size", 15, 1, 15, pattern(m5816Type)),
    single("m5816_gate", "M5816 Gate", 1, 0, 0.5f, pattern(m5816Type)),
    single("m5816_repeatdiv", "M5816 RepeatDiv", 3, 0, 0, pattern(m5816Type)),
    single("m5816_restart", "M5816 ReStart", 1, 1, 0, button(m5816Type)),
    single("m5816_resync", "M5816 ReSync", 1, 1, 0, button(m5816Type)),

    // Step16
    family("step16_pitch_step", "Step16 Pitch", 1, 16, 12, 1, 0, pattern(step16Type, Odds::uniform)),
    family("step16_oct_step", "Step16 Oct", 1, 16, 4, 1, 2, pattern(step16Type, Odds::octave)),
    family("step16_action_step", "Step16 Action", 1, 16, 7, 1, 0, pattern(step16Type, Odds::step16Action)),
    family("step16_lock_step", "Step16 Lock", 1, 16, 1, 1, 0, pattern(step16Type)),
    single("step16_start", "Step16 Start", 15, 1, 0, pattern(step16Type)),
    single("step16_size", "Step16 Size", 15, 1, 15, pattern(step16Type)),
    single("step16_velo", "Step16 Velo", 1, velocityStep, 0.63f, pattern(step16Type)),
    single("step16_gate", "Step16 Gate", 1, 0, 0.5f, pattern(step16Type)),
    single("step16_repeatprob", "Step16 Repeat Prob", 1, 0, 1, pattern(step16Type)),
    single("step16_restart", "Step16 ReStart", 1, 1, 0, button(step16Type)),
    single("step16_resync", "Step16 ReSync", 1, 1, 0, button(step16Type)),

    // Hexa
    family("hexa_pitch_step", "Hexa Pitch", 0, 6, 12, 1, 0, pattern(hexaType, Odds::uniform)),
    family("hexa_stepbehave", "Hexa StepBehave", 1, 5, 1, 0, 0.5f, pattern(hexaType)),
    family("hexa_step0behave", "Hexa Step 0 Behave", 1, 7, 1, 0, 0.5f, pattern(hexaType)),
    family("hexa_knobrange", "Hexa KnobRange", 1, 2, 1, 0, 0, pattern(hexaType)),
    single("hexa_knobrange3", "Hexa KnobRange3", 1, 0, 1, pattern(hexaType)),
    family("hexa_knobrange", "Hexa KnobRange", 4, 5, 1, 0, 0, pattern(hexaType)),
    single("hexa_velorange1", "Hexa VeloRange1", 1, 0, 0, pattern(hexaType)),
    single("hexa_velorange2", "Hexa VeloRange2", 1, 0, 1, pattern(hexaType)),
    single("hexa_gaterange1", "Hexa GateRange1", 1, 0, 0, pattern(hexaType)),
    single("hexa_gaterange2", "Hexa GateRange2", 1, 0, 1, pattern(hexaType)),
    single("hexa_prob1", "Hexa Prob", 1, 0, 1, pattern(hexaType)),

    // Modulation generators
    single("mod_onoff1", "Mod1 OnOff", 1, 1, 1, common),
    single("mod_onoff2", "Mod2 OnOff", 1, 1, 1, common),
    single("mod_typemenu1", "Mod1 Type ", 2, 1, 0, common), // the trailing blank is part of the saved name
    single("mod_typemenu2", "Mod2 Type", 2, 1, 0, common),
    single("mod_smooth1", "Mod1 Smooth", 1, 0, 0, common),
    single("mod_smooth2", "Mod2 Smooth", 1, 0, 0, common),
    single("mod_lfo1_wave", "LFO1 Wave", 5, 1, 0, common),
    single("mod_lfo1_rate", "LFO1 Rate", 1, 0, 0.3f, common),
    single("mod_lfo1_ratesync", "LFO1 Rate Sync", 1, 1, 0, common),
    single("mod_lfo1_phase", "LFO1 Phase", 1, 0, 0, common),
    single("mod_lfo2_wave", "LFO2 Wave", 5, 1, 0, common),
    single("mod_lfo2_rate", "LFO2 Rate", 1, 0, 0.3f, common),
    single("mod_lfo2_ratesync", "LFO2 Rate Sync", 1, 1, 0, common),
    single("mod_lfo2_phase", "LFO2 Phase", 1, 0, 0, common),
    single("mod_stepseq1_dir", "Step SEQ1 Dir", 5, 1, 0, common),
    single("mod_stepseq1_spd", "Step SEQ1 Speed", 19, 1, 7, common),
    single("mod_stepseq1_size", "Step SEQ1 Size", 14, 1, 14, common),
    family("mod_stepseq1_step", "Step SEQ1 Step", 1, 16, 1, 0, 0, common),
    single("mod_stepseq2_dir", "Step SEQ2 Dir", 5, 1, 0, common),
    single("mod_stepseq2_spd", "Step SEQ2 Speed", 19, 1, 7, common),
    single("mod_stepseq2_size", "Step SEQ2 Size", 14, 1, 14, common),
    family("mod_stepseq2_step", "Step SEQ2 Step", 1, 16, 1, 0, 0, common),
    single("mod_gridseq1_dir", "Grid SEQ1 Dir", 5, 1, 0, common),
    single("mod_gridseq1_spd", "Grid SEQ1 Speed", 19, 1, 7, common),
    single("mod_gridseq1_size", "Grid SEQ1 Size", 14, 1, 14, common),
    single("mod_gridseq1_onvalue", "Grid SEQ1 OnVal", 1, 0, 1, common),
    single("mod_gridseq1_offvalue", "Grid SEQ1 OffVal", 1, 0, 0, common),
    family("mod_gridseq1_step", "Grid SEQ1 Step", 1, 16, 1, 0, 0, common),
    single("mod_gridseq2_dir", "Grid SEQ2 Dir", 5, 1, 0, common),
    single("mod_gridseq2_spd", "Grid SEQ2 Speed", 19, 1, 7, common),
    single("mod_gridseq2_size", "Grid SEQ2 Size", 14, 1, 14, common),
    single("mod_gridseq2_onvalue", "Grid SEQ2 OnVal", 1, 0, 1, common),
    single("mod_gridseq2_offvalue", "Grid SEQ2 OffVal", 1, 0, 0, common),
    family("mod_gridseq2_step", "Grid SEQ2 Step", 1, 16, 1, 0, 0, common),

    // Modulation matrix, first block
    single("modmatrix1_source", "ModMtrx1 Source", 1, 1, 0, common),
    single("modmatrix1_target", "ModMtrx1 Target", 3, 1, 0, common),
    single("modmatrix1_target_seq", "ModMtrx1 Target Seq", ModTargets::sequencerMenuSize - 1, 1, 0, common),
    single("modmatrix1_target_midi", "ModMtrx1 Target Midi", ModTargets::midiMenuSize - 1, 1, 0, common),
    single("modmatrix1_target_cc", "ModMtrx1 Target CC", ModTargets::controllerMenuSize - 1, 1, 0, common),
    single("modmatrix1_depth", "ModMtrx1 Depth", 1, 0, 0.5f, common),
    single("modmatrix2_source", "ModMtrx2 Source", 1, 1, 0, common),
    single("modmatrix2_target", "ModMtrx2 Target", 3, 1, 0, common),
    single("modmatrix2_target_seq", "ModMtrx2 Target Seq", ModTargets::sequencerMenuSize - 1, 1, 0, common),
    single("modmatrix2_target_midi", "ModMtrx2 Target Midi", ModTargets::midiMenuSize - 1, 1, 0, common),
    single("modmatrix2_target_cc", "ModMtrx2 Target CC", ModTargets::controllerMenuSize - 1, 1, 0, common),
    single("modmatrix2_depth", "ModMtrx2 Depth", 1, 0, 0.5f, common),
    single("modmatrix3_source", "ModMtrx3 Source", 1, 1, 0, common),
    single("modmatrix3_target", "ModMtrx3 Target", 3, 1, 0, common),
    single("modmatrix3_target_seq", "ModMtrx3 Target Seq", ModTargets::sequencerMenuSize - 1, 1, 0, common),
    single("modmatrix3_target_midi", "ModMtrx3 Target Midi", ModTargets::midiMenuSize - 1, 1, 0, common),
    single("modmatrix3_target_cc", "ModMtrx3 Target CC", ModTargets::controllerMenuSize - 1, 1, 0, common),
    single("modmatrix3_depth", "ModMtrx3 Depth", 1, 0, 0.5f, common),
    single("modmatrix4_source", "ModMtrx4 Source", 1, 1, 0, common),
    single("modmatrix4_target", "ModMtrx4 Target", 3, 1, 0, common),
    single("modmatrix4_target_seq", "ModMtrx4 Target Seq", ModTargets::sequencerMenuSize - 1, 1, 0, common),
    single("modmatrix4_target_midi", "ModMtrx4 Target Midi", ModTargets::midiMenuSize - 1, 1, 0, common),
    single("modmatrix4_target_cc", "ModMtrx4 Target CC", ModTargets::controllerMenuSize - 1, 1, 0, common),
    single("modmatrix4_depth", "ModMtrx4 Depth", 1, 0, 0.5f, common),

    // Patterns, chainer and MIDI
    single("pattern_snapshot", "Pattern Snapshot", 11, 1, 0, unlearned),
    single("chainer_onoff", "Chainer OnOff", 1, 1, 0, unlearned),
    single("chainer_size", "Chainer Size", 15, 1, 3, unlearned),
    single("chainer_speed", "Chainer Speed", 5, 1, 2, unlearned),
    family("chainer_step", "Chainer Step", 1, 16, 11, 1, 0, unlearned),
    single("midiinput_input", "MidiInput OnOff", 1, 1, 0, unlearned),
    single("midi_mute", "Midi Mute", 1, 1, 0, common),
    single("midi_learn", "Midi Learn", 1, 1, 0, unlearned),
    single("midi_steprec", "Midi StepRec", 1, 1, 0, unlearned),
    family("steprec_step", "StepRec Step", 1, 16, 1, 1, 0, unlearned),

    // Global
    single("global_goct", "Global Oct", 5, 1, 2, common),
    single("global_transp", "Transpose", 24, 1, 12, common),
    single("global_swing", "Swing", 1, 0, 0, common),
    single("global_root", "Root Note", 11, 1, 0, common),
    single("global_scale", "Note Scale", QvRootScaleBase::numScales - 1, 1, 0, common),
    single("global_clock", "Global Clock", (float)QvClockRates::maxIndex, 1, (float)QvClockRates::defaultIndex, common),
    single("midiout_ch", "MidiOut CH", 15, 1, 0, unlearned),
    single("midiout_chlock", "MidiOut CH Lock", 1, 1, 0, unlearned),
    single("roottransp_onoff", "Root Transp", 1, 1, 0, unlearned),
    single("customscale_onoff", "Custom Scale", 1, 1, 0, unlearned),
    single("scalelock", "Scale Lock", 1, 1, 0, unlearned),
    family("customscale_button", "CScale Bttn", 1, 12, 1, 1, 1, unlearned),
    single("miditrig_onoff", "Midi Trig OnOff", 1, 1, 0, unlearned),
    single("miditrig_mode", "Midi Trig Mode", 2, 1, 0, unlearned),

    // Modulation matrix, second block
    single("modmatrix1_min", "ModMtrx1 Min", 1, 0, 0, unlearned),
    single("modmatrix1_range", "ModMtrx1 Range", 1, 0, 1, unlearned),
    single("modmatrix2_min", "ModMtrx2 Min", 1, 0, 0, unlearned),
    single("modmatrix2_range", "ModMtrx2 Range", 1, 0, 1, unlearned),
    single("modmatrix3_min", "ModMtrx3 Min", 1, 0, 0, unlearned),
    single("modmatrix3_range", "ModMtrx3 Range", 1, 0, 1, unlearned),
    single("modmatrix4_min", "ModMtrx4 Min", 1, 0, 0, unlearned),
    single("modmatrix4_range", "ModMtrx4 Range", 1, 0, 1, unlearned),
    single("modmatrix1_seqemenubutton", "ModMtrx1 Target SeqEngine ON/OFF", 1, 1, 0, unlearned),
    single("modmatrix1_target_seqe", "ModMtrx1 Target SeqEngine", ModTargets::engineMenuSize - 1, 1, 0, unlearned),
    single("modmatrix2_seqemenubutton", "ModMtrx2 Target SeqEngine ON/OFF", 1, 1, 0, unlearned),
    single("modmatrix2_target_seqe", "ModMtrx2 Target SeqEngine", ModTargets::engineMenuSize - 1, 1, 0, unlearned),
    single("modmatrix3_seqemenubutton", "ModMtrx3 Target SeqEngine ON/OFF", 1, 1, 0, unlearned),
    single("modmatrix3_target_seqe", "ModMtrx3 Target SeqEngine", ModTargets::engineMenuSize - 1, 1, 0, unlearned),
    single("modmatrix4_seqemenubutton", "ModMtrx4 Target SeqEngine ON/OFF", 1, 1, 0, unlearned),
    single("modmatrix4_target_seqe", "ModMtrx4 Target SeqEngine", ModTargets::engineMenuSize - 1, 1, 0, unlearned),
};
// clang-format on

constexpr int countParams()
{
    int n = 0;
    for (const auto& row : rows)
        n += row.size();
    return n;
}
constexpr int numParams = countParams();

namespace Detail
{
constexpr bool startsWith(const char* text, const char* prefix, int& length)
{
    length = 0;
    while (prefix[length] != 0)
    {
        if (text[length] != prefix[length])
            return false;
        ++length;
    }
    return true;
}

/** The number that makes up the whole of text, or -1. */
constexpr int wholeNumber(const char* text)
{
    if (*text == 0)
        return -1;
    int n = 0;
    for (; *text != 0; ++text)
    {
        if (*text < '0' || *text > '9')
            return -1;
        n = n * 10 + (*text - '0');
    }
    return n;
}

/** Reached only when a name asks for an ID the table lacks, which stops the build there. */
inline int parameterIdNotInTheTable()
{
    jassertfalse;
    return -1;
}
} // namespace Detail

/** Table index of a parameter ID, or -1. */
constexpr int find(const char* id)
{
    int index = 0;
    for (const auto& row : rows)
    {
        int length = 0;
        if (row.count == 0)
        {
            if (Detail::startsWith(id, row.id, length) && id[length] == 0)
                return index;
        }
        else if (Detail::startsWith(id, row.id, length))
        {
            const int n = Detail::wholeNumber(id + length);
            if (n >= row.firstNumber && n < row.firstNumber + row.count)
                return index + n - row.firstNumber;
        }
        index += row.size();
    }
    return -1;
}

/** Table index of a parameter ID that must be in the table: for named indexes, worked out while building. */
constexpr int at(const char* id)
{
    const int index = find(id);
    return index >= 0 ? index : Detail::parameterIdNotInTheTable();
}

/** The tags of every index. */
constexpr std::array<Tags, numParams> makeTagsByIndex()
{
    std::array<Tags, numParams> tags{};
    int index = 0;
    for (const auto& row : rows)
        for (int k = 0; k < row.size(); ++k)
            tags[(size_t)index++] = row.tags;
    return tags;
}
inline constexpr auto tagsByIndex = makeTagsByIndex();

/** Index 0..numParams-1. */
constexpr const Tags& tagsAt(int index)
{
    return tagsByIndex[(size_t)index];
}

/** The block of the table that belongs to one engine: its stored parameters from first up to (not
    including) storedEnd, then its self-resetting buttons up to end. */
struct EngineBlock
{
    int first;
    int storedEnd;
    int end;
};

/** An engine's block; first is -1 when its rows do not lie together in that order. */
constexpr EngineBlock blockOf(int engine)
{
    int first = -1, storedEnd = -1, end = -1;
    for (int i = 0; i < numParams; ++i)
    {
        const auto& t = tagsAt(i);
        if (t.engine != engine)
            continue;
        if (first < 0)
            first = storedEnd = i;
        else if (i != end)
            return {-1, -1, -1}; // not together
        if (t.stored)
        {
            if (storedEnd != i || t.resetsItself)
                return {-1, -1, -1}; // stored after a button, or both
            storedEnd = i + 1;
        }
        else if (!t.resetsItself)
        {
            return {-1, -1, -1}; // an engine's parameter is one or the other
        }
        end = i + 1;
    }
    return {first, storedEnd, end};
}

constexpr int countSelfResetting()
{
    int n = 0;
    for (const auto& t : tagsByIndex)
        n += t.resetsItself ? 1 : 0;
    return n;
}

constexpr std::array<int, countSelfResetting()> makeSelfResetting()
{
    std::array<int, countSelfResetting()> indexes{};
    size_t n = 0;
    for (int i = 0; i < numParams; ++i)
        if (tagsAt(i).resetsItself)
            indexes[n++] = i;
    return indexes;
}

/** A lane of step parameters that randomize and reset write: the index of its first step, the value
    reset writes (its default, normalised) and the randomize draw. */
struct StepLane
{
    int step1;
    float reset;
    Draw draw;
};

constexpr int countLanes(int engine)
{
    int n = 0;
    for (const auto& row : rows)
        n += row.tags.engine == engine && row.tags.stepLane ? 1 : 0;
    return n;
}

/** An engine's stored parameters that are not numbered families: the settings of each of its patterns
    beside its steps (an Acid pattern's direction, start, size, velocity, gate and accent level). */
constexpr int countSettings(int engine)
{
    int n = 0;
    for (const auto& row : rows)
        n += row.tags.engine == engine && row.tags.stored && row.count == 0 ? 1 : 0;
    return n;
}

/** An engine's lanes in table order. */
template <int engine> constexpr std::array<StepLane, countLanes(engine)> lanesOf()
{
    std::array<StepLane, countLanes(engine)> lanes{};
    size_t n = 0;
    int index = 0;
    for (const auto& row : rows)
    {
        if (row.tags.engine == engine && row.tags.stepLane)
            lanes[n++] = {index, row.defaultValue / row.maximum, row.tags.randomize};
        index += row.size();
    }
    return lanes;
}
} // namespace QvParamTable
