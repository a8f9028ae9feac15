#pragma once

/** A note length that the tempo-locked rates are made of: a note of `bars` bars of 4 beats played `factor`
    times as fast (1 straight, 1.5 triplet, 0.67 dotted), so that it lasts bars / factor bars. */
struct QvNoteLength
{
    const char* name;
    double bars;
    double factor;

    /** Notes per second at bpm (above 0). */
    double perSecond(float bpm) const noexcept { return factor / (240.0 / (double)bpm * bars); }
};

/** Every note length a rate menu offers, shortest note first. A menu is a list of ids into the table (the
    clock rates, the LFO's synced rates, the step sequencer's speeds), so adding a length here changes no
    menu. The dotted factor is 0.67, not 2/3: dotted lengths are slightly shorter than exact ones, and
    stored songs and presets are timed by them. */
namespace QvNoteLengths
{
enum Id
{
    n1_128,
    n1_64,
    n1_32T,
    n1_64D,
    n1_32,
    n1_16T,
    n1_32D,
    n1_16,
    n1_8T,
    n1_16D,
    n1_8,
    n1_4T,
    n1_8D,
    n1_4,
    n1_2T,
    n1_4D,
    n1_2,
    n1_1T,
    n1_2D,
    n1_1,
    bars1, // the length of n1_1 under its own name
    bars1_5,
    bars2,
    bars3,
    bars4,
    bars6,
    bars8,
    numIds
};

inline constexpr double straight = 1.0, triplet = 1.5, dotted = 0.67;

inline constexpr QvNoteLength table[numIds] = {
    {"1/128", 1.0 / 128, straight}, {"1/64", 1.0 / 64, straight}, {"1/32T", 1.0 / 32, triplet},
    {"1/64D", 1.0 / 64, dotted},    {"1/32", 1.0 / 32, straight}, {"1/16T", 1.0 / 16, triplet},
    {"1/32D", 1.0 / 32, dotted},    {"1/16", 1.0 / 16, straight}, {"1/8T", 1.0 / 8, triplet},
    {"1/16D", 1.0 / 16, dotted},    {"1/8", 1.0 / 8, straight},   {"1/4T", 1.0 / 4, triplet},
    {"1/8D", 1.0 / 8, dotted},      {"1/4", 1.0 / 4, straight},   {"1/2T", 1.0 / 2, triplet},
    {"1/4D", 1.0 / 4, dotted},      {"1/2", 1.0 / 2, straight},   {"1/1T", 1.0, triplet},
    {"1/2D", 1.0 / 2, dotted},      {"1/1", 1.0, straight},       {"1Bar", 1.0, straight},
    {"1.5Bar", 1.5, straight},      {"2Bar", 2.0, straight},      {"3Bar", 3.0, straight},
    {"4Bar", 4.0, straight},        {"6Bar", 6.0, straight},      {"8Bar", 8.0, straight},
};

constexpr const QvNoteLength& get(Id id) noexcept
{
    return table[id];
}
} // namespace QvNoteLengths
