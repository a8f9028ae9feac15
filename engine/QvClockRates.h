#pragma once

#include "engine/QvNoteLengths.h"
#include <iterator>

/** A rate of the master clock: a step is one note, so a cycle of 16 steps lasts base / factor bars. Kept in
    float, as the clock and the gate timing have always computed with it. */
struct QvClockRate
{
    const char* name;
    float base;
    float factor;
};

/** The rates of "global_clock", shortest step first. The parameter's range, the menu, the master clock and
    the units' gate timing all take the count from here: a new rate goes at the end of `notes`. */
namespace QvClockRates
{
inline constexpr QvNoteLengths::Id notes[] = {
    QvNoteLengths::n1_32T, QvNoteLengths::n1_64D, QvNoteLengths::n1_32, QvNoteLengths::n1_16T,
    QvNoteLengths::n1_32D, QvNoteLengths::n1_16,  QvNoteLengths::n1_8T, QvNoteLengths::n1_16D,
    QvNoteLengths::n1_8,   QvNoteLengths::n1_4T,  QvNoteLengths::n1_8D, QvNoteLengths::n1_4,
    QvNoteLengths::n1_2T,  QvNoteLengths::n1_4D,  QvNoteLengths::n1_2,  QvNoteLengths::n1_1T,
    QvNoteLengths::n1_2D,  QvNoteLengths::n1_1,
};

inline constexpr int count = (int)std::size(notes);
inline constexpr int maxIndex = count - 1;
/** "1/16". */
inline constexpr int defaultIndex = 5;

static_assert((float)QvNoteLengths::dotted == 0.67f, "the clock's dotted factor is the float 0.67");

/** Rate of clock index 0..count - 1; an index outside is clamped. */
constexpr QvClockRate get(int index) noexcept
{
    const auto& note = QvNoteLengths::get(notes[index < 0 ? 0 : index > maxIndex ? maxIndex : index]);
    return {note.name, (float)(16.0 * note.bars), (float)note.factor};
}
} // namespace QvClockRates
