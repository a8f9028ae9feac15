#pragma once

#include "engine/QvSeqTypes.h"
#include <array>
#include <cstddef>

/** The modulation targets: their ids, and the one table that says, for each, the matrix menu that offers
    it, its text there and the engine that reads it. The modulation processor turns a slot's menu values
    into ids through it, the editor fills the slot's menus from it, and every reader of the modulation
    block (the master clock, the sequencer units, the MIDI-modulation output) names the ids it handles.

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
        unreadSeqEntry4 = 4, // the sequencer menu's blank entries give ids nothing reads
        unreadSeqEntry5 = 5,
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

    /** The menu a slot chooses a target in: the values of its target menu ("modmatrix1_target"), and the
        engine-target menu that its own switch shows. */
    enum class Kind : int
    {
        none = 0,
        sequencer = 1, // a step value of the playing engine
        midi = 2,
        controller = 3, // by number, not listed below
        engineParameter = 4
    };

    struct Target
    {
        TargetId id;
        const char* menuText;
        Kind kind;
        /** The engine whose unit reads it; noEngine for what every engine reads (the sequencer kind) and
            for what the MIDI output or the master clock reads. */
        int engine;
        /** The parameter whose value it moves, for the engine parameters. */
        const char* parameterId;
    };

    /** In menu order: value v (from 1) of a kind's menu aims at the v-th target of that kind. */
    static constexpr Target targets[] = {
        {stepPitch, "Pitch", Kind::sequencer, QvSeqTypes::noEngine, nullptr},
        {stepVelocity, "Velo", Kind::sequencer, QvSeqTypes::noEngine, nullptr},
        {stepGate, "Gate", Kind::sequencer, QvSeqTypes::noEngine, nullptr},
        {unreadSeqEntry4, "----", Kind::sequencer, QvSeqTypes::noEngine, nullptr},
        {unreadSeqEntry5, "----", Kind::sequencer, QvSeqTypes::noEngine, nullptr},
        {modWheel, "MW", Kind::midi, QvSeqTypes::noEngine, nullptr},
        {pitchBend, "PB", Kind::midi, QvSeqTypes::noEngine, nullptr},
        {acidStart, "Start(Acid)", Kind::engineParameter, QvSeqTypes::acidType, "acid_start"},
        {acidSize, "Size(Acid)", Kind::engineParameter, QvSeqTypes::acidType, "acid_size"},
        {acidAccentLevel, "AccLev(Acid)", Kind::engineParameter, QvSeqTypes::acidType, "acid_acclevel"},
        {acidDirection, "Dir(Acid)", Kind::engineParameter, QvSeqTypes::acidType, "acid_direction"},
        {darkTranspose1to8, "Transp1-8(Dark)", Kind::engineParameter, QvSeqTypes::darkType, "dark_transp1"},
        {darkTranspose9to16, "Transp9-16(Dark)", Kind::engineParameter, QvSeqTypes::darkType, "dark_transp2"},
        {darkKnobRange, "KnobRng(Dark)", Kind::engineParameter, QvSeqTypes::darkType, "dark_knobrange"},
        {m5816Start, "Start(M5816)", Kind::engineParameter, QvSeqTypes::m5816Type, "m5816_start"},
        {m5816Size, "Size(M5816)", Kind::engineParameter, QvSeqTypes::m5816Type, "m5816_size"},
        {step16Start, "Start(Step16)", Kind::engineParameter, QvSeqTypes::step16Type, "step16_start"},
        {step16Size, "Size(Step16)", Kind::engineParameter, QvSeqTypes::step16Type, "step16_size"},
        {step16RepeatProbability, "RptProb(Step16)", Kind::engineParameter, QvSeqTypes::step16Type,
         "step16_repeatprob"},
        {swing, "Swing Amt", Kind::engineParameter, QvSeqTypes::noEngine, "global_swing"},
    };

    /** The text of value 0 (no target) and of the blank values after a menu's targets. */
    static constexpr const char* blankMenuText = "----";
    /** Values of each menu, value 0 and the blank ones after its targets included: as many as the slot's
        parameter for that menu has. */
    static constexpr int sequencerMenuSize = 6;
    static constexpr int midiMenuSize = 3;
    static constexpr int engineMenuSize = 26;
    /** Values of the controller menu: value v aims at controller v - 1. */
    static constexpr int controllerMenuSize = 128;

    /** The id that value v of a kind's menu aims at; none for 0, a blank value or one outside the menu. */
    static constexpr int targetOf(Kind kind, int value) noexcept;

    /** Ids 10..21: the sequencer-engine parameters the units read (the swing, 22, is the clock's). */
    static constexpr bool isEngineParameter(int id) noexcept;

    /** Ids 100..227: a MIDI controller (id - 100). */
    static constexpr bool isController(int id) noexcept
    {
        return id >= controllerBase && id < controllerBase + 128;
    }

    /** The number of targets a kind's menu lists (its blank values not counted). */
    static constexpr int countOf(Kind kind) noexcept
    {
        int n = 0;
        for (const auto& t : targets)
            n += t.kind == kind ? 1 : 0;
        return n;
    }
};

namespace ModTargetMenus
{
/** Each menu's ids by value, worked out once from the table. */
template <int size> constexpr std::array<int, size> idsOf(ModTargets::Kind kind)
{
    std::array<int, size> ids{};
    int value = 1;
    for (const auto& t : ModTargets::targets)
        if (t.kind == kind && value < size)
            ids[(std::size_t)value++] = t.id;
    return ids;
}

inline constexpr auto sequencer = idsOf<ModTargets::sequencerMenuSize>(ModTargets::Kind::sequencer);
inline constexpr auto midi = idsOf<ModTargets::midiMenuSize>(ModTargets::Kind::midi);
inline constexpr auto engine = idsOf<ModTargets::engineMenuSize>(ModTargets::Kind::engineParameter);

/** The ids the units read as engine parameters: those of the table's engine targets that some engine
    reads, which must be one run of ids. */
constexpr std::array<int, 2> engineParameterIds()
{
    int lo = ModTargets::controllerBase, hi = 0, count = 0;
    for (const auto& t : ModTargets::targets)
        if (t.kind == ModTargets::Kind::engineParameter && t.engine != QvSeqTypes::noEngine)
        {
            lo = t.id < lo ? t.id : lo;
            hi = t.id > hi ? t.id : hi;
            ++count;
        }
    return {lo, count == hi - lo + 1 ? hi : -1};
}
inline constexpr auto engineParameterRun = engineParameterIds();
static_assert(engineParameterRun[1] >= engineParameterRun[0], "the engines' targets are one run of ids");
} // namespace ModTargetMenus

static_assert(ModTargets::countOf(ModTargets::Kind::sequencer) < ModTargets::sequencerMenuSize &&
                  ModTargets::countOf(ModTargets::Kind::midi) < ModTargets::midiMenuSize &&
                  ModTargets::countOf(ModTargets::Kind::engineParameter) < ModTargets::engineMenuSize,
              "every target has its value in its menu");

constexpr int ModTargets::targetOf(Kind kind, int value) noexcept
{
    const auto pick = [value](const auto& ids)
    { return value >= 0 && value < (int)ids.size() ? ids[(std::size_t)value] : 0; };
    switch (kind)
    {
        case Kind::sequencer:
            return pick(ModTargetMenus::sequencer);
        case Kind::midi:
            return pick(ModTargetMenus::midi);
        case Kind::engineParameter:
            return pick(ModTargetMenus::engine);
        case Kind::controller:
            return value > 0 && value < controllerMenuSize ? controllerBase - 1 + value : none;
        case Kind::none:
            break;
    }
    return none;
}

constexpr bool ModTargets::isEngineParameter(int id) noexcept
{
    return id >= ModTargetMenus::engineParameterRun[0] && id <= ModTargetMenus::engineParameterRun[1];
}
