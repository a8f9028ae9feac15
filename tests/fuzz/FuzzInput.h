#pragma once

#include <cstddef>
#include <cstdint>

/** Reads a fuzz input as a stream of small decisions. Past the end every read gives 0, so any byte string
    decodes to some run, and a shorter input is a shorter run.

    Reads are taken in statement order: the order of function arguments is the compiler's choice, so a
    call never takes two reads as its arguments. */
class FuzzInput
{
public:
    FuzzInput(const uint8_t* bytes, size_t numBytes)
        : data(bytes)
        , size(numBytes)
    {
    }

    bool empty() const { return position >= size; }
    size_t remaining() const { return empty() ? 0 : size - position; }

    uint8_t byte() { return empty() ? 0 : data[position++]; }
    /** Low byte first. (The two reads are sequenced: within one expression the compiler may take them in
        either order, and an input must decode alike whichever compiler built the target.) */
    uint16_t u16()
    {
        const uint8_t low = byte();
        return (uint16_t)(low | (byte() << 8));
    }
    bool flag() { return (byte() & 1) != 0; }

    /** An integer in lo..hi (inclusive). */
    int intIn(int lo, int hi)
    {
        const auto span = (uint32_t)(hi - lo) + 1u;
        const uint32_t raw = span <= 256u ? byte() : u16();
        return lo + (int)(raw % span);
    }

    /** A value in 0..1 with 16 bits of resolution. */
    float unit() { return (float)u16() / 65535.0f; }

    /** One entry of a table. */
    template <typename T, size_t N> T pick(const T (&table)[N]) { return table[byte() % N]; }

private:
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};
