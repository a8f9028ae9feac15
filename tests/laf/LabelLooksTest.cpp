/*
 * Tests the label looks by drawing a shared juce::Label through drawLabel and inspecting the
 * recorded fills and glyphs. setUp sets the text, size, background (green) and text colour
 * (yellow), so recorded colours show whether a look used the background or the text colour.
 * Several tests reuse the same label for more than one look, and QvCLAF_NoteDispLabel2 is redrawn
 * after colour and size changes to test which of them it reacts to.
 */
#include "LafTestKit.h"

#include "laf/QvCLAF_CircleLed.h"
#include "laf/QvCLAF_NoteDispLabel2.h"
#include "laf/QvCLAF_OutlinedParamLabel.h"
#include "laf/QvCLAF_StepLed.h"
#include "laf/QvCLAF_StepLed2.h"
#include "laf/QvCLAF_StepLedLabel.h"
#include "laf/QvCLAF_StepNumbLabel.h"
#include "laf/QvCLAF_TextLabel.h"
#include "laf/QvCLAF_TooltipLabel.h"
#include "laf/QvTarvex_CLAF_NoteDispLabel.h"

using namespace LafTestKit;

// setUp leaves the font and justification alone, so tests that set them, such as the tooltip one,
// keep their values across setUp.
class LabelLooks : public LafTest
{
protected:
    juce::Label label;

    void setUp(const juce::String& text, int w, int h)
    {
        label.setText(text, juce::dontSendNotification);
        label.setSize(w, h);
        label.setColour(juce::Label::backgroundColourId, green);
        label.setColour(juce::Label::textColourId, yellow);
    }

    // The label is drawn at its own size from the origin, so the recorded bounds are in label
    // coordinates.
    std::vector<Op> draw(juce::LookAndFeel& laf)
    {
        return record(label.getWidth(), label.getHeight(),
                      [&](juce::Graphics& g) { laf.drawLabel(g, label); });
    }
};

// The first operation is a faint background (green at alpha 0.05) and the last is the bracket
// stroke in full background colour.
TEST_F(LabelLooks, NoteDisplayHasBracketsAndABlackFaceText)
{
    QvTarvex_CLAF_NoteDispLabel laf;
    setUp("C#", 40, 20);
    const auto ops = draw(laf);
    EXPECT_NEAR(laf.getBracketStrokeWidth(), 2.6f, 1e-5f);
    // ops.front() and ops.back() depend on drawing order: background first, brackets last.
    EXPECT_EQ(ops.front().colour, green.withAlpha(0.05f));
    const auto gl = glyphs(ops);
    ASSERT_EQ(gl.size(), 2u);
    EXPECT_NEAR(gl[0].pointHeight, 17.0f, 0.01f);
    EXPECT_EQ(gl[0].typefaceStyle, "Black");
    EXPECT_EQ(ops.back().colour, green);
    // The brackets' arms are 6 long: the stroked path spans the label's width plus the stroke.
    EXPECT_NEAR(ops.back().bounds.getWidth(), 40.0f + 2.6f, 0.01f);
    EXPECT_EQ(laf.getLabelFont(label), label.getFont());
}

// NoteDispLabel2 keeps its text colour across redraws until the label width changes. The colour
// set to cyan is only picked up after the width goes from 30 to 31.
TEST_F(LabelLooks, SecondNoteDisplayKeepsItsColourUntilTheWidthChanges)
{
    QvCLAF_NoteDispLabel2 laf;
    setUp("D", 30, 20);
    EXPECT_EQ(glyphs(draw(laf))[0].colour, yellow);
    label.setColour(juce::Label::textColourId, cyan);
    EXPECT_EQ(glyphs(draw(laf))[0].colour, yellow);
    label.setSize(31, 20);
    const auto gl = glyphs(draw(laf));
    EXPECT_EQ(gl[0].colour, cyan);
    // At width 31 the font becomes 17.6 points, recomputed along with the colour on the width
    // change.
    EXPECT_NEAR(gl[0].pointHeight, 17.6f, 0.01f);
}

TEST_F(LabelLooks, CircleLightRingAndCornerText)
{
    QvCLAF_CircleLed laf;
    setUp("3", 50, 50);
    const auto ops = draw(laf);
    // The circle is the 50×50 label inset by 4. The corner text box is 15×13 in the bottom-right
    // corner, ending at (50, 50).
    EXPECT_EQ(laf.getCircleRect(), juce::Rectangle<int>(4, 4, 42, 42));
    EXPECT_EQ(laf.getCornerTextRect(), juce::Rectangle<int>(35, 37, 15, 13));
    EXPECT_EQ(ops[0].colour, green);
    // A stroke of 3 extends the 42-pixel circle's bounds by 1.5 on each side, giving 45.
    EXPECT_NEAR(ops[0].bounds.getWidth(), 42.0f + 3.0f, 0.01f); // ring thickness 3
    const auto gl = glyphs(ops);
    ASSERT_EQ(gl.size(), 1u);
    // fontHeight, unlike pointHeight, is the font's framework height, and it matches the 13-pixel
    // corner box.
    EXPECT_FLOAT_EQ(gl[0].fontHeight, 13.0f);
    EXPECT_GE(gl[0].bounds.getX(), 35.0f);
}

TEST_F(LabelLooks, StepLightsShowTheirStateColours)
{
    QvCLAF_StepLed led;
    // The empty 20×20 label set up here is reused by all three step looks below.
    setUp("", 20, 20);
    const auto ops = draw(led);
    // The outer square is inset by 1 and the inner circle is 10 wide, centred at 10, 10. The three
    // operations run background first and text colour last, with the last on the inner circle.
    EXPECT_EQ(led.getOuterRect(), juce::Rectangle<int>(1, 1, 18, 18));
    EXPECT_EQ(led.getInnerCircleBounds(), juce::Rectangle<float>(5, 5, 10, 10));
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].colour, green);
    EXPECT_EQ(ops[2].colour, yellow);
    EXPECT_EQ(ops[2].bounds, juce::Rectangle<float>(5, 5, 10, 10));

    // StepLed2 draws a single fill in the text colour.
    QvCLAF_StepLed2 led2;
    const auto filled = draw(led2);
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled[0].colour, yellow);

    // StepLedLabel fills in the text colour first and draws the background colour last over the
    // full 20×20 bounds.
    QvCLAF_StepLedLabel box;
    const auto boxed = draw(box);
    EXPECT_EQ(boxed.back().colour, green);
    EXPECT_EQ(boxed.back().bounds, juce::Rectangle<float>(0, 0, 20, 20));
    EXPECT_EQ(boxed.front().colour, yellow);
}

TEST_F(LabelLooks, TextLabelsSizeTheirFontsFromTheHeight)
{
    QvCLAF_TextLabel text;
    // Going from a height of 23 to 24 moves the font from 18 to 19 points, so the size follows the
    // height.
    for (auto [h, points] : {std::pair{23, 18.0f}, std::pair{24, 19.0f}})
    {
        setUp("Pitch", 80, h);
        const auto gl = glyphs(draw(text));
        EXPECT_NEAR(gl[0].pointHeight, points, 0.01f) << h;
        EXPECT_EQ(gl[0].typefaceStyle, "Bold");
    }

    QvCLAF_StepNumbLabel number;
    // The last operation is a box inset by 1 (1, 1, 28, 18), so its right edge is 29, filled in
    // the text colour at alpha 0.29.
    setUp("12", 30, 20);
    const auto ops = draw(number);
    EXPECT_NEAR(glyphs(ops)[0].pointHeight, 16.0f, 0.01f);
    EXPECT_EQ(ops.back().colour, yellow.withAlpha(0.29f));
    EXPECT_EQ(ops.back().bounds.getRight(), 29.0f); // the box (1, 1, 28, 18)

    QvCLAF_TooltipLabel tooltip;
    setUp("Tip", 200, 20);
    // Left justification is set after setUp because setUp leaves justification unchanged. The
    // tooltip look follows it, as the glyph x below 10 shows.
    label.setJustificationType(juce::Justification::centredLeft);
    auto gl = glyphs(draw(tooltip));
    EXPECT_EQ(gl[0].typefaceStyle, "Medium"); // "Robot Semi Bold" is no alias
    EXPECT_NEAR(gl[0].pointHeight, 11.0f, 0.01f);
    EXPECT_LT(gl[0].bounds.getX(), 10.0f); // left-justified, as the label says

    // OutlinedParamLabel fills the background colour first and draws its text at 14 points.
    QvCLAF_OutlinedParamLabel outlined;
    setUp("Rate", 60, 20);
    const auto out = draw(outlined);
    EXPECT_EQ(out.front().colour, green);
    EXPECT_NEAR(glyphs(out)[0].pointHeight, 14.0f, 0.01f);
}
