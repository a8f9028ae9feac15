/*
 * Tests the rotary-slider looks and the number-box looks built on drawRotarySlider. Each look
 * draws through one shared juce::Slider, and the test inspects what LafTestKit's recording
 * renderer captured; some tests also call a look's static helpers for angles, areas or text. setUp
 * gives each slider colour role its own test colour, so a recorded fill or glyph colour shows
 * which role the look used. draw renders at the slider's current size with the given position and
 * angles. Each test calls setUp before draw and reads a look's geometry getters after a draw,
 * because those getters report the geometry of the last draw.
 */
#include "LafTestKit.h"

#include "laf/QvCLAF_HexaKnob.h"
#include "laf/QvCLAF_MinRangeSlider.h"
#include "laf/QvCLAF_ModDepthKnob.h"
#include "laf/QvCLAF_NumbBoxSlider.h"
#include "laf/QvCLAF_OnOffNumbBox.h"
#include "laf/QvTarvex_CLAF_Knob1.h"
#include "laf/QvTarvex_CLAF_Knob2.h"

using namespace LafTestKit;

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
}

// The fixture holds one slider that the tests reshape between draws, so a look can be drawn again
// at a new size without rebuilding anything.
class KnobLooks : public LafTest
{
protected:
    // The style is rotary, but the looks here get position and angles straight from draw, so the
    // style only matters where a look reads it from the slider.
    juce::Slider slider{juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox};

    // Overwrites every setting each time, including the name, so one test's leftovers never carry
    // into the next call. The value is set without notification, so no listeners run.
    void setUp(int w, int h, const juce::String& name = {}, double min = 0.0, double max = 1.0,
               double value = 0.0)
    {
        slider.setSize(w, h);
        slider.setName(name);
        slider.setRange(min, max);
        slider.setValue(value, juce::dontSendNotification);
        // Seven roles get seven different colours, so a colour match in an assertion points to
        // exactly one role.
        slider.setColour(juce::Slider::textBoxOutlineColourId, red);
        slider.setColour(juce::Slider::trackColourId, green);
        slider.setColour(juce::Slider::textBoxHighlightColourId, magenta);
        slider.setColour(juce::Slider::textBoxTextColourId, yellow);
        slider.setColour(juce::Slider::backgroundColourId, grey);
        slider.setColour(juce::Slider::rotarySliderOutlineColourId, cyan);
        slider.setColour(juce::Slider::rotarySliderFillColourId, blue);
    }

    // The default angles 1.3π to 2.7π are symmetric about 2π, which is straight up. Looks drawn
    // with other angles pass their own.
    std::vector<Op> draw(juce::LookAndFeel& laf, float pos, float start = 1.3f * pi, float end = 2.7f * pi)
    {
        return record(slider.getWidth(), slider.getHeight(),
                      [&](juce::Graphics& g) {
                          // Drawing at the origin with the slider's size makes the recorded bounds
                          // component-local, so expected rectangles can be written from (0, 0).
                          laf.drawRotarySlider(g, 0, 0, slider.getWidth(), slider.getHeight(), pos, start,
                                               end, slider);
                      });
    }
};

// A 60×100 knob named "Gate" checks the geometry derived from the width and the caption taken from
// the name.
TEST_F(KnobLooks, CaptionedKnobGeometryFollowsTheWidthOnly)
{
    QvTarvex_CLAF_Knob1 laf;
    setUp(60, 100, "Gate");
    const auto ops = draw(laf, 0.5f);

    // Radius 37 comes from width 60. The pointer values checked next are 0.24 × 37 = 8.88 and 0.65
    // × 37 = 24.05.
    EXPECT_FLOAT_EQ(laf.getRadius(), 37.0f);
    EXPECT_EQ(laf.getCentre(), juce::Point<float>(30.0f, 62.0f));
    EXPECT_NEAR(laf.getPointerWidth(), 8.88f, 1e-4f);
    EXPECT_NEAR(laf.getPointerLength(), 24.05f, 1e-4f);
    // The caption band is the top 20 pixels at full width, and the knob's centre at y = 62 lies
    // below it.
    EXPECT_EQ(QvTarvex_CLAF_Knob1::captionAreaFor({0, 0, 60, 100}), juce::Rectangle<int>(0, 0, 60, 20));

    // Without hover: ring in the outline colour, body outline and pointer at 0.2 of the track colour.
    const auto f = fills(ops);
    // The fill order is ring, body outline, pointer, value arc. Only indices 0, 1 and 3 are
    // checked, so at least four fills must exist.
    ASSERT_GE(f.size(), 4u);
    EXPECT_EQ(f[0].colour, red);
    // With no hover the body outline uses the track colour at alpha 0.2. The value arc, two fills
    // later, uses it at full strength.
    EXPECT_EQ(f[1].colour, green.withAlpha(0.2f));
    EXPECT_EQ(f[3].colour, green); // value arc
    // The ring reaches 33.3 + 6.48 / 2 from the centre at its ends' widest.
    EXPECT_NEAR(f[0].bounds.getWidth(), 2.0f * (33.3f + 3.24f), 0.5f);

    // The four glyphs spell "Gate", taken from the slider name.
    const auto gl = glyphs(ops);
    ASSERT_EQ(gl.size(), 4u);
    EXPECT_NEAR(gl[0].pointHeight, 16.0f, 0.01f);
    EXPECT_EQ(gl[0].typefaceStyle, "Medium"); // "Robot SemiBold" is no alias
    EXPECT_EQ(gl[0].colour, yellow);
    // The caption's glyph origin must lie inside the 20-pixel caption band.
    EXPECT_LT(gl[0].bounds.getY(), 20.0f);

    // Changing only the height and redrawing leaves the radius at 37. This shows that the knob
    // geometry depends on the width alone.
    slider.setSize(60, 50); // height alone: geometry kept
    draw(laf, 0.5f);
    EXPECT_FLOAT_EQ(laf.getRadius(), 37.0f);
    // Narrowing to 40 halves the radius to 18.5, so the width change did reach the geometry.
    slider.setSize(40, 50);
    draw(laf, 0.5f);
    EXPECT_FLOAT_EQ(laf.getRadius(), 18.5f);
}

// Fill index 3 is the value arc, checked at both ends of the travel.
TEST_F(KnobLooks, ValueArcRunsFromTheStartAngleToTheValue)
{
    QvTarvex_CLAF_Knob1 laf;
    setUp(60, 100);
    // The lambda redraws at each position, so each bounds value reflects that position alone.
    const auto arcAt = [&](float pos) { return fills(draw(laf, pos))[3].bounds; };
    const auto low = arcAt(0.0f), high = arcAt(1.0f);
    // At position 0 the arc has zero sweep and is only as wide as its stroke caps. At position 1
    // it spans more than the 60-pixel component.
    EXPECT_LT(low.getWidth(), 8.0f); // a dot at the start
    EXPECT_GT(high.getWidth(), 60.0f);
}

TEST_F(KnobLooks, CentredKnobUsesTheSmallerHalfAndIgnoresTheName)
{
    QvTarvex_CLAF_Knob2 laf;
    setUp(41, 60, "Name");
    const auto ops = draw(laf, 0.3f);
    // The centre is exactly half of 41×60, so the knob sits in the middle with no caption band.
    EXPECT_FLOAT_EQ(laf.getRadius(), 18.0f);
    EXPECT_EQ(laf.getCentre(), juce::Point<float>(20.5f, 30.0f));
    // The slider is named "Name", yet no glyph is drawn.
    EXPECT_EQ(glyphCount(ops), 0u);

    // Only the height changes here. The radius drops from 18 to 13 because the height's half, 15,
    // is now the smaller one.
    slider.setSize(41, 30); // the height is part of this look's key
    draw(laf, 0.3f);
    EXPECT_FLOAT_EQ(laf.getRadius(), 13.0f);
}

// HexaKnob is drawn with its own angles, 1.25π to 2.75π, whose midpoint is also 2π (the top).
TEST_F(KnobLooks, HexaKnobNeedsMoreThan20PixelsAndDrawsArcAndDot)
{
    QvCLAF_HexaKnob laf;
    setUp(60, 60);
    auto ops = draw(laf, 0.5f, 1.25f * pi, 2.75f * pi);
    EXPECT_FLOAT_EQ(laf.getLineWidth(), 2.0f);
    EXPECT_FLOAT_EQ(laf.getArcRadius(), 19.0f);
    // Exactly two operations are expected: the background arc in the outline colour at alpha 0.25,
    // then the value dot in the fill colour.
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].colour, cyan.withAlpha(0.25f));
    EXPECT_EQ(ops[1].colour, blue);
    // At position 0.5 the dot sits at angle 2π, straight above the centre (30, 30). Its centre is
    // therefore at y = 30 − 19 (arc radius) = 11.
    EXPECT_NEAR(ops[1].bounds.getCentreX(), 30.0f, 1e-3f); // the middle of the range is at the top
    EXPECT_NEAR(ops[1].bounds.getCentreY(), 11.0f, 1e-3f);

    // At 20 pixels wide, the line width and dot size both come out as 0, so the look only draws
    // something when the component is wider than 20.
    slider.setSize(20, 60);
    draw(laf, 0.5f);
    EXPECT_EQ(laf.getLineWidth(), 0.0f);
    EXPECT_EQ(laf.getDotSize(), 0.0f);
}

// valueArcAngles returns angles relative to the top (the range's midpoint, 2π). It returns nothing
// at the exact centre, so the arc vanishes there.
TEST_F(KnobLooks, DepthKnobArcGrowsFromTheTopAndVanishesAtTheCentre)
{
    // Position 0.5 maps to 1.05π + 0.5 × 1.9π = 2π, the midpoint, where no arc is returned.
    EXPECT_FALSE(QvCLAF_ModDepthKnob::valueArcAngles(1.05f * pi, 2.95f * pi, 0.5f).has_value());
    const auto down = QvCLAF_ModDepthKnob::valueArcAngles(1.05f * pi, 2.95f * pi, 0.25f);
    ASSERT_TRUE(down.has_value());
    // At 0.25 the value angle is 1.05π + 0.25 × 1.9π = 1.525π, and 1.525π − 2π = −0.475π ≈
    // −1.4923. The arc starts 0.1 off the top, on the side it grows toward.
    EXPECT_FLOAT_EQ(down->first, -0.1f);
    EXPECT_NEAR(down->second, -1.4923f, 1e-4f);
    const auto up = QvCLAF_ModDepthKnob::valueArcAngles(1.05f * pi, 2.95f * pi, 1.0f);
    // At 1.0 the arc starts at +0.1 and ends at 2.95π − 2π = 0.95π, the mirror of the negative
    // case.
    EXPECT_FLOAT_EQ(up->first, 0.1f);
    EXPECT_NEAR(up->second, 0.95f * pi, 1e-4f);

    QvCLAF_ModDepthKnob laf;
    setUp(40, 40);
    // Drawn at the centre position, so only the background arcs appear, as checked below.
    auto ops = draw(laf, 0.5f, 1.05f * pi, 2.95f * pi);
    auto f = fills(ops);
    ASSERT_EQ(f.size(), 1u); // background arcs only
    EXPECT_EQ(f[0].colour, red);
    const auto gl = glyphs(ops);
    // The two glyphs use the text colour darkened by 0.4, and the first is drawn to the left of
    // the second.
    ASSERT_EQ(gl.size(), 2u);
    EXPECT_EQ(gl[0].colour, yellow.darker(0.4f));
    EXPECT_LT(gl[0].bounds.getX(), gl[1].bounds.getX());

    // At 0.25 a second fill, the value arc in the track colour at alpha 0.95, appears left of the
    // 20-pixel centre line, since values below the middle grow anticlockwise.
    f = fills(draw(laf, 0.25f, 1.05f * pi, 2.95f * pi));
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[1].colour, green.withAlpha(0.95f));
    EXPECT_LT(f[1].bounds.getCentreX(), 20.0f); // grows to the left
}

// textFor picks a format from the slider name and the value.
TEST_F(KnobLooks, NumberBoxFormatsItsValueByName)
{
    struct Case
    {
        const char* name;
        double value;
        const char* text;
    };
    // In "transp" the value minus 12 is shown in semitones, with a plus sign above 0. In "step"
    // the value plus 1 is shown. In "velo" value × 127 is rounded (0.5 gives 63.5, shown as 64).
    // gate, acclev, swing and smooth show a rounded percentage of value × 100 (0.255 gives 26%).
    // Other names round the bare value and append %, so 3.4 gives 3%. "Step" with a capital falls
    // to that default, so the name match is case-sensitive.
    for (auto c : {Case{"transp", 0, "-12 st"}, Case{"transp", 12, "0 st"}, Case{"transp", 13, "+1 st"},
                   Case{"transp", 24, "+12 st"}, Case{"step", 0, "1"}, Case{"step", 15, "16"},
                   Case{"velo", 0.5, "64"}, Case{"velo", 1.0, "127"}, Case{"gate", 0.255, "26%"},
                   Case{"acclev", 1.0, "100%"}, Case{"swing", 0.5, "50%"}, Case{"smooth", 0.1, "10%"},
                   Case{"other", 3.4, "3%"}, Case{"Step", 0, "0%"}})
        EXPECT_EQ(QvCLAF_NumbBoxSlider::textFor(c.name, c.value), c.text) << c.name << " " << c.value;

    QvCLAF_NumbBoxSlider laf;
    // The range is 0..15 and the value is 3, so "step" formatting shows "4". The 0.2 passed to
    // draw does not decide the text.
    setUp(40, 20, "step", 0, 15, 3);
    const auto ops = draw(laf, 0.2f);
    EXPECT_EQ(ops[0].colour, grey);
    const auto gl = glyphs(ops);
    // One glyph, the digit 4, at 15 points in the text colour. The first operation is the
    // background colour.
    ASSERT_EQ(gl.size(), 1u); // "4"
    EXPECT_NEAR(gl[0].pointHeight, 15.0f, 0.01f);
    EXPECT_EQ(gl[0].colour, yellow);
}

// textFor always yields three digits with leading zeros, as 0.0 gives "000" and 1.0 gives "100".
TEST_F(KnobLooks, MinRangeBoxSplitsNameAndThreeDigitValue)
{
    // 0.29 gives "028", not "029". The digits come from a truncated 0.29 × 100, which in double
    // arithmetic lies just below 29.
    EXPECT_EQ(QvCLAF_MinRangeSlider::textFor(0.29), "028");
    EXPECT_EQ(QvCLAF_MinRangeSlider::textFor(0.5), "050");
    EXPECT_EQ(QvCLAF_MinRangeSlider::textFor(1.0), "100");
    EXPECT_EQ(QvCLAF_MinRangeSlider::textFor(0.0), "000");

    QvCLAF_MinRangeSlider laf;
    setUp(100, 20, "Min", 0, 1, 0.29);
    const auto ops = draw(laf, 0.29f);
    // At width 100 the name takes 0..47 and the value takes 49..98, leaving one pixel between them
    // and one at the right edge.
    EXPECT_EQ(laf.getNameArea(), juce::Rectangle<int>(0, 0, 48, 20));
    EXPECT_EQ(laf.getValueArea(), juce::Rectangle<int>(49, 0, 50, 20));
    EXPECT_TRUE(fills(ops).empty()); // no hover: nothing behind
    const auto gl = glyphs(ops);
    // Seven glyphs: four for "Min:" and three for "028". Index 4 is therefore the first digit.
    ASSERT_EQ(gl.size(), 7u); // "Min:" and "028"
    EXPECT_NEAR(gl[0].pointHeight, 13.0f, 0.01f);
    EXPECT_EQ(gl[0].colour, yellow.withAlpha(0.6f));
    // The name is 13 points at alpha 0.6 and the value is 14 points at full colour, drawn inside
    // the value area.
    EXPECT_NEAR(gl[4].pointHeight, 14.0f, 0.01f);
    EXPECT_EQ(gl[4].colour, yellow);
    EXPECT_GE(gl[4].bounds.getX(), 49.0f);
}

// The bar width is truncated while the shown number is rounded. At 0.257 and width 100 the bar is
// 25 pixels wide, but the text reads 26.
TEST_F(KnobLooks, OnOffBoxBarIsTruncatedAndItsTextRounded)
{
    QvCLAF_OnOffNumbBox laf;
    // The trailing space in the name is part of the label, so the name and value are separated by
    // it.
    setUp(100, 20, "On Value ", 0, 1, 0.257);
    const auto ops = draw(laf, 0.257f);
    const auto f = fills(ops);
    EXPECT_EQ(f[0].colour, grey);
    // The bar fill is 0.257 × 100 = 25.7, truncated to 25, at full height, in the outline colour
    // brightened by 0.3 at alpha 0.25.
    EXPECT_EQ(f[1].bounds, juce::Rectangle<float>(0, 0, 25, 20));
    EXPECT_EQ(f[1].colour, red.brighter(0.3f).withAlpha(0.25f));
    // "On Value 26" has 11 characters, and its two spaces draw no glyph, leaving 9.
    EXPECT_EQ(glyphCount(ops), 9u); // "On Value 26": blanks draw no glyph
    EXPECT_EQ(f.back().colour, red.withAlpha(0.28f));

    // Value 0 gives a zero-width bar, so the look leaves the bar out entirely.
    slider.setValue(0.0, juce::dontSendNotification);
    const auto empty = fills(draw(laf, 0.0f));
    // Five fills remain: the background and one rectangle per frame edge.
    EXPECT_EQ(empty.size(), 5u); // background and the frame's four edges, no bar
}
