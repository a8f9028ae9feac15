#include <gtest/gtest.h>
#include "gui/mod/LFO_WaveformDisp.h"

namespace
{
/** A 76 x 76 display on the given wave, phase and output, with its dot placed. */
struct Display
{
    Display(int wave, float phase, float output = 0.0f)
    {
        display.setSize(76, 76);
        display.setPhaseSource(phaseValue);
        display.setCurOutValSource(outputValue);
        phaseValue = phase;
        outputValue = output;
        display.setWaveformIndex(wave);
        display.handleAsyncUpdate();
    }

    juce::Value phaseValue{juce::var(0.0f)}, outputValue{juce::var(0.0f)};
    LFO_WaveformDisp display;
};
} // namespace

TEST(LfoWaveformDisp, DotRunsAlongTheWaveWithThePhase)
{
    constexpr float k1 = 0.86f / 1024.0f, k2 = 0.86f / 2048.0f;
    const auto x = [](int j) { return 0.03f + 0.94f * (float)j / 2047.0f; };
    const struct
    {
        const char* what;
        int wave;
        float phase, output;
        float fx, fy; // fractions of the size
    } cases[] = {
        {"Tri at a quarter", 1, 0.25f, 0.0f, 0.2647f, 0.5008f},
        {"Up at 0", 2, 0.0f, 0.0f, 0.03f, 0.93f},
        {"Up at 0.999: point 2044", 2, 0.999f, 0.0f, x(2044), 0.93f - 2044 * k2},
        {"Down at 0", 3, 0.0f, 0.0f, 0.03f, 0.07f},
        {"Squ just before the half", 4, 1023.5f / 2047.0f, 0.0f, x(1023), 0.07f},
        {"Squ from the half", 4, 1024.5f / 2047.0f, 0.0f, x(1024), 0.93f},
        {"Rnd output 1: top", 5, 0.5f, 1.0f, 0.5f, 0.0f},
        {"Rnd output 0.5: bottom", 5, 0.25f, 0.5f, 0.25f, 1.0f},
        {"Rnd output 0.75: half", 5, 0.0f, 0.75f, 0.0f, 0.5f},
        {"phase past the end is held", 2, 3.0f, 0.0f, 0.97f, 0.93f - 2047 * k2},
    };
    for (const auto& c : cases)
    {
        Display d(c.wave, c.phase, c.output);
        const auto dot = d.display.getDotCentre();
        ASSERT_TRUE(dot.hasValue()) << c.what;
        EXPECT_NEAR(dot->x, c.fx * 76.0f, 0.02f) << c.what;
        EXPECT_NEAR(dot->y, c.fy * 76.0f, 0.02f) << c.what;
    }

    // The triangle's apex: point 1023 just below it, point 1024 exactly on it.
    Display tri(1, 0.0f);
    EXPECT_FLOAT_EQ(tri.display.getTablePoint(1, 1023).y, 0.93f - 1023 * k1);
    EXPECT_FLOAT_EQ(tri.display.getTablePoint(1, 1024).y, 0.07f);

    // The random wave's line is the level of the dot.
    Display rnd(5, 0.5f, 0.75f);
    EXPECT_EQ(rnd.display.getWavePath().getBounds(), juce::Rectangle<float>(0.0f, 38.0f, 76.0f, 0.0f));
}

TEST(LfoWaveformDisp, WaveChangesRedrawAtOnceAndUnknownWavesShowNoDot)
{
    Display d(1, 0.25f);
    const auto triangle = d.display.getWavePath().toString();
    EXPECT_EQ(d.display.getWavePath().getBounds(), juce::Rectangle<float>(2.0f, 5.0f, 72.0f, 66.0f));
    EXPECT_FLOAT_EQ(d.display.getStrokeWidth(), 2.0f);
    EXPECT_FLOAT_EQ(d.display.getDotRadius(), 3.0f);

    d.display.setWaveformIndex(2);
    EXPECT_NE(d.display.getWavePath().toString(), triangle) << "the line waited for the dot update";

    // A wave index outside the six keeps the last line and shows no dot.
    const auto up = d.display.getWavePath().toString();
    d.display.setWaveformIndex(-1);
    d.display.handleAsyncUpdate();
    EXPECT_FALSE(d.display.getDotCentre().hasValue());
    EXPECT_EQ(d.display.getWavePath().toString(), up);

    // A display 20 pixels wide: the thinnest stroke and the smallest dot.
    d.display.setSize(20, 20);
    EXPECT_FLOAT_EQ(d.display.getStrokeWidth(), 0.6f);
    EXPECT_FLOAT_EQ(d.display.getDotRadius(), 1.0f);
}
