/*
 * Tests the linear-slider looks by drawing a shared juce::Slider through drawLinearSlider at a
 * given pixel position, then checking the recorded fills and glyphs along with geometry getters
 * and helpers that the looks expose. setUp gives background, thumb, track and text distinct
 * colours. Tests that need a bar or horizontal style set it on the slider before calling setUp,
 * because setUp does not change the style. Geometry getters are read after a draw, and the
 * HexaSlider test checks that values far outside the range still produce geometry inside the
 * slider.
 */
#include "LafTestKit.h"

#include "laf/QvCLAF_CtrlSlider.h"
#include "laf/QvCLAF_FlatSlider.h"
#include "laf/QvCLAF_HexaSlider.h"
#include "laf/QvCLAF_OctSlider.h"
#include "laf/QvCLAF_VeloSlider.h"
#include "laf/QvCLAF_VerticalSlider.h"

using namespace LafTestKit;

// The slider starts vertical; tests that need another style switch it before drawing.
class LinearSliderLooks : public LafTest
{
protected:
    juce::Slider slider{juce::Slider::LinearVertical, juce::Slider::NoTextBox};

    // min, max and value come before the optional name, because every test needs a range and only
    // some need a name.
    void setUp(int w, int h, double min, double max, double value, const juce::String& name = {})
    {
        slider.setSize(w, h);
        slider.setName(name);
        slider.setRange(min, max);
        slider.setValue(value, juce::dontSendNotification);
        slider.setColour(juce::Slider::backgroundColourId, grey);
        slider.setColour(juce::Slider::thumbColourId, cyan);
        slider.setColour(juce::Slider::trackColourId, green);
        slider.setColour(juce::Slider::textBoxTextColourId, yellow);
    }

    // Only sliderPos is varied; the min and max positions are passed as 0, so the looks tested
    // here read nothing from them.
    std::vector<Op> draw(juce::LookAndFeel& laf, float sliderPos)
    {
        return record(slider.getWidth(), slider.getHeight(),
                      [&](juce::Graphics& g)
                      {
                          laf.drawLinearSlider(g, 0, 0, slider.getWidth(), slider.getHeight(), sliderPos,
                                               0.0f, 0.0f, slider.getSliderStyle(), slider);
                      });
    }
};

// In LinearBar style at 40×30 and position 20, the value triangle covers from x 0 to the position
// and from the vertical middle down, with its apex at (20, 15).
TEST_F(LinearSliderLooks, VelocityWedgeShowsTheTruncatedVelocityInItsCorner)
{
    QvCLAF_VeloSlider laf;
    slider.setSliderStyle(juce::Slider::LinearBar);
    setUp(40, 30, 0, 1, 0.5);
    const auto ops = draw(laf, 20.0f);
    const auto f = fills(ops);
    ASSERT_GE(f.size(), 2u);
    EXPECT_EQ(f[0].bounds, juce::Rectangle<float>(0, 15, 20, 15)); // value triangle, apex (20, 15)
    EXPECT_EQ(f[0].colour, grey.withAlpha(0.9f));
    EXPECT_EQ(f[1].bounds, juce::Rectangle<float>(0, 0, 40, 30)); // the wedge
    const auto gl = glyphs(ops);
    // 0.5 × 127 = 63.5 is shown as "63", so this look truncates where the number box rounds.
    ASSERT_EQ(gl.size(), 2u); // "63"
    EXPECT_NEAR(gl[0].pointHeight, 20.46f, 0.01f);
    EXPECT_LT(gl[0].bounds.getX(), 15.0f);
}

TEST_F(LinearSliderLooks, VerticalBarCentreFollowsTheValueInsideTheSlider)
{
    QvCLAF_VerticalSlider laf;
    // The name "Vel" gives the three glyphs checked below, in Bold Italic at 18.6 points.
    setUp(40, 100, 0, 1, 0.5, "Vel");
    const auto ops = draw(laf, 50.0f);
    EXPECT_EQ(laf.getNameRect(), juce::Rectangle<int>(0, 8, 40, 20));
    // The bar is 8 tall and inset 3 from each side, so it is 34 wide.
    EXPECT_EQ(laf.getBarRect(), juce::Rectangle<int>(3, 0, 34, 8));
    // barTopFor centres the 8-pixel bar on the position and clamps it into 0..h−8. Position 50
    // gives 50 − 4 = 46, position 100 would give 96 but is clamped to 92, and position 0 would
    // give −4 but is clamped to 0.
    EXPECT_EQ(laf.barTopFor(0.0f, 100), 0);
    EXPECT_EQ(laf.barTopFor(100.0f, 100), 92);
    EXPECT_EQ(laf.barTopFor(50.0f, 100), 46);

    const auto f = fills(ops);
    // The two fills are the background and then the bar at the top given by barTopFor.
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].colour, grey);
    EXPECT_EQ(f[1].bounds, juce::Rectangle<float>(3, 46, 34, 8));
    EXPECT_EQ(f[1].colour, green);
    const auto gl = glyphs(ops);
    ASSERT_EQ(gl.size(), 3u);
    EXPECT_NEAR(gl[0].pointHeight, 18.6f, 0.01f);
    EXPECT_EQ(gl[0].typefaceStyle, "Bold Italic");
}

TEST_F(LinearSliderLooks, OctaveSegmentsFormACentredRowAndTheValueLightsOne)
{
    QvCLAF_OctSlider laf;
    slider.setSliderStyle(juce::Slider::LinearHorizontal);
    // Five segments are centred in a row. At width 100 they are 13 wide with a gap of 4, spanning
    // 81 pixels from 10 to 91. At width 30 they are 3 wide with a gap of 1, spanning 19 pixels
    // from 6 to 25.
    for (auto [w, s, starts] : {std::tuple{100, 13, std::array<int, 5>{10, 27, 44, 61, 78}},
                                std::tuple{30, 3, std::array<int, 5>{6, 10, 14, 18, 22}}})
    {
        setUp(w, 12, 0, 4, 2);
        const auto ops = draw(laf, 0.0f);
        for (size_t k = 0; k < 5; ++k)
        {
            EXPECT_EQ(laf.getSegments()[k], juce::Rectangle<int>(starts[k], 0, s, 12)) << w << " " << k;
            // With range 0..4 and value 2, index 2 is lit in the track colour and the rest use the
            // background colour.
            EXPECT_EQ(ops[k].colour, k == 2 ? green : grey);
        }
    }

    // A slider placed anywhere in its parent still draws in its own coordinates.
    juce::Component parent;
    // The slider is put at x = 900 inside a parent to check that the segment layout ignores the
    // slider's position in the parent.
    parent.setSize(1000, 100);
    parent.addChildComponent(slider);
    slider.setBounds(900, 50, 100, 12);
    draw(laf, 0.0f);
    EXPECT_EQ(laf.getSegments()[0].getX(), 10);

    slider.setValue(5.0, juce::dontSendNotification);
    // Range 0..10 with value 7 lies past the last segment index, so every operation uses the
    // background colour.
    setUp(100, 12, 0, 10, 7); // outside 0..4: nothing lit
    for (const auto& op : draw(laf, 0.0f))
        EXPECT_EQ(op.colour, grey);
}

TEST_F(LinearSliderLooks, HexaColumnAndThumbStayInsideTheSlider)
{
    QvCLAF_HexaSlider laf;
    struct Case
    {
        double v;
        int columnTop, thumbTop;
    };
    // Column and thumb tops follow 100 − 100·v clamped into the slider. 0.25 gives 75, while 1.5
    // and 1e30 give 0. 0 and below give an empty column and a thumb kept 3 pixels above the
    // bottom, at 97.
    for (auto c : {Case{0.25, 75, 75}, Case{0.0, 100, 97}, Case{1.0, 0, 0}, Case{1.5, 0, 0},
                   Case{-0.5, 100, 97}, Case{-1.0e30, 100, 97}, Case{1.0e30, 0, 0}})
    {
        // The ±1e30 range lets the slider hold the extreme test values without clamping them.
        setUp(30, 100, -1.0e30, 1.0e30, c.v);
        draw(laf, 0.0f);
        const auto column = laf.columnFor(c.v), thumb = laf.thumbFor(c.v);
        if (c.columnTop >= 100)
        {
            EXPECT_TRUE(column.isEmpty()) << c.v;
        }
        else
        {
            // The column is inset 3 on each side (24 wide) and runs from its top down to the
            // bottom edge.
            EXPECT_EQ(column, juce::Rectangle<int>(3, c.columnTop, 24, 100 - c.columnTop)) << c.v;
        }
        EXPECT_EQ(thumb, juce::Rectangle<int>(3, c.thumbTop, 24, 3)) << c.v;
    }

    setUp(30, 100, 0, 1, 0.25);
    const auto ops = draw(laf, 0.0f);
    // The column is drawn first in the track colour, then the thumb in the thumb colour at alpha
    // 0.8.
    EXPECT_EQ(ops[0].colour, green);
    EXPECT_EQ(ops[1].colour, cyan.withAlpha(0.8f));
}

TEST_F(LinearSliderLooks, FlatBarMarksAZeroValueWithALine)
{
    QvCLAF_FlatSlider laf;
    // The bar-vertical style is set before setUp, which never changes it.
    slider.setSliderStyle(juce::Slider::LinearBarVertical);
    setUp(20, 100, 0, 1, 0.0);
    // A value of 0 adds a line, so three operations are drawn: a faint background at alpha 0.05,
    // the bar and the line. The line is centred on the bottom edge at position 100.
    const auto zero = draw(laf, 100.0f);
    ASSERT_EQ(zero.size(), 3u);
    EXPECT_EQ(zero[0].colour, green.withAlpha(0.05f));
    EXPECT_EQ(zero[2].colour, green);
    EXPECT_NEAR(zero[2].bounds.getCentreY(), 100.0f, 0.6f);

    slider.setValue(0.5, juce::dontSendNotification);
    const auto half = draw(laf, 50.0f);
    // At a non-zero value the line is gone, leaving two operations.
    ASSERT_EQ(half.size(), 2u);
    // The bar is inset 0.5 + 1.9 = 2.4 from each side, so in 20 pixels its width is 20 − 4.8 =
    // 15.2. Its top is the slider position.
    EXPECT_NEAR(half[1].bounds.getX(), 0.5f + 1.9f, 1e-4f);
    EXPECT_NEAR(half[1].bounds.getWidth(), 15.2f, 1e-4f);
    EXPECT_EQ(half[1].bounds.getY(), 50.0f);
}

TEST_F(LinearSliderLooks, ControlSliderDrawsNothing)
{
    // All three linear-drawing entry points are checked, because drawLinearSlider could skip the
    // separate background and thumb calls.
    QvCLAF_CtrlSlider laf;
    setUp(50, 50, 0, 5, 2);
    EXPECT_TRUE(draw(laf, 25.0f).empty());
    const auto ops = record(
        50, 50,
        [&](juce::Graphics& g)
        {
            laf.drawLinearSliderBackground(g, 0, 0, 50, 50, 25.0f, 0, 0, slider.getSliderStyle(), slider);
            laf.drawLinearSliderThumb(g, 0, 0, 50, 50, 25.0f, 0, 0, slider.getSliderStyle(), slider);
        });
    EXPECT_TRUE(ops.empty());
}
