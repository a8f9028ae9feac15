#pragma once

#include <JuceHeader.h>
#include <array>

/** The scale tables of the quantiser. Entry i of a table is the interval (0..11 semitones above the root)
    that an input lying i semitones above the root is moved to; the table index is the value of
    "global_scale", whose range follows numScales. */
class QvRootScaleBase
{
public:
    static constexpr int numScales = 24;
    using ScaleTable = std::array<int, 12>;

    QvRootScaleBase() = default;
    virtual ~QvRootScaleBase() = default;

    /** Table of scale index 0..numScales - 1 (an index outside is clamped). */
    static const ScaleTable& getScaleTable(int scale) noexcept;
    /** The name the scale menu shows for scale index 0..numScales - 1. */
    static juce::String getScaleName(int scale);

private:
    JUCE_DECLARE_NON_COPYABLE(QvRootScaleBase)
};
