/*
 * Tests the per-control toggle button looks. Each is painted onto a TextButton prepared by setUp,
 * and the recorded fills, glyphs and geometry are compared with the colours colourButton gives
 * that button. Several looks expose static layout helpers, such as bar, grid cell and label areas,
 * which are checked directly before painting. textOps isolates the text drawing by dropping the
 * background's operations from a full paint. The LFO and padlock tests also check which size
 * changes rebuild their cached shapes.
 */
#include "LafTestKit.h"

#include "laf/QvCLAF_CustomScaleButton.h"
#include "laf/QvCLAF_DarkSeqStepButton.h"
#include "laf/QvCLAF_GridButton.h"
#include "laf/QvCLAF_GridButton2.h"
#include "laf/QvCLAF_LfoButton.h"
#include "laf/QvCLAF_LockButton.h"
#include "laf/QvCLAF_LockButton2.h"
#include "laf/QvCLAF_ModSourceButton.h"
#include "laf/QvCLAF_PatternMidiButton.h"
#include "laf/QvCLAF_StepBehaveButton.h"
#include "laf/QvCLAF_StepButton.h"
#include "laf/QvTarvex_CLAF_SeqModeButton.h"

using namespace LafTestKit;

class ToggleButtonLooks : public LafTest
{
protected:
    juce::TextButton button;

    // Sets the text, size and toggle state without notifications, then applies the test kit's
    // button colours so each look's colour choices can be told apart.
    void setUp(const juce::String& text, int w, int h, bool on = false)
    {
        button.setButtonText(text);
        button.setSize(w, h);
        button.setToggleState(on, juce::dontSendNotification);
        colourButton(button);
    }

    /** The operations of the text call alone. */
    template <typename Laf> std::vector<Op> textOps(Laf& laf)
    {
        // The full paint draws the background first. Skipping as many operations as a
        // background-only recording produced leaves just the text call's operations, provided the
        // background's operation count does not depend on the colour or state passed.
        const auto all = paintButton(laf, button, false, false);
        const auto background =
            record(button.getWidth(), button.getHeight(),
                   [&](juce::Graphics& g) { laf.drawButtonBackground(g, button, red, false, false); });
        return {all.begin() + (std::ptrdiff_t)background.size(), all.end()};
    }
};

TEST_F(ToggleButtonLooks, GateActionGlyphsAreBarsChosenByTheTextValue)
{
    using R = juce::Rectangle<int>;
    // On a 40 by 20 button the text value picks the layout: 1 gives one bar 30 wide, 2 gives three
    // bars 7 wide and 11 apart, 3 gives one bar 8 wide, and 4 gives none. Every bar sits at y 8
    // with height 5.
    EXPECT_EQ(QvCLAF_StepBehaveButton::barsFor(40, 20, 1), juce::Array<R>({R(5, 8, 30, 5)}));
    EXPECT_EQ(QvCLAF_StepBehaveButton::barsFor(40, 20, 2),
              juce::Array<R>({R(6, 8, 7, 5), R(17, 8, 7, 5), R(28, 8, 7, 5)}));
    EXPECT_EQ(QvCLAF_StepBehaveButton::barsFor(40, 20, 3), juce::Array<R>({R(6, 8, 8, 5)}));
    EXPECT_TRUE(QvCLAF_StepBehaveButton::barsFor(40, 20, 4).isEmpty());

    QvCLAF_StepBehaveButton laf;
    setUp("2", 40, 20, true);
    const auto ops = textOps(laf);
    // For text "2" the three bars are the only text operations, and the last is the bar at x 28 in
    // the on text colour.
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[2].bounds, juce::Rectangle<float>(28, 8, 7, 5));
    EXPECT_EQ(ops[2].colour, yellow);
    button.setButtonText("x");
    // Text that is not a known value draws nothing.
    EXPECT_TRUE(textOps(laf).empty());
}

TEST_F(ToggleButtonLooks, StepBehaviourTextIsLargerForTheReturnArrow)
{
    QvCLAF_StepButton laf;
    // The return arrow "<" is drawn at 24.64 points, against 19.6 for other text on the same 40 by
    // 30 button.
    for (auto [text, points] : {std::pair{"<", 24.64f}, std::pair{"x2", 19.6f}})
    {
        setUp(text, 40, 30);
        const auto gl = glyphs(paintButton(laf, button, false, false));
        ASSERT_FALSE(gl.empty());
        EXPECT_NEAR(gl[0].pointHeight, points, 0.01f) << text;
        EXPECT_EQ(gl[0].colour, blue);
    }
}

TEST_F(ToggleButtonLooks, GridCellSitsBelowItsFramedLabel)
{
    // On a 30 by 40 button both areas keep a one-pixel side margin. The label takes rows 1 to 14
    // and the cell rows 19 to 39.
    EXPECT_EQ(QvCLAF_GridButton2::cellFor(30, 40), juce::Rectangle<int>(1, 19, 28, 21));
    EXPECT_EQ(QvCLAF_GridButton2::labelAreaFor(30, 40), juce::Rectangle<int>(1, 1, 28, 14));

    QvCLAF_GridButton2 laf;
    setUp("3", 30, 40, true);
    const auto ops = paintButton(laf, button, false, false);
    EXPECT_EQ(ops[0].colour, red);
    // The first fill is the state colour and the second is green at 0.4 alpha. The glyph follows,
    // and the label frame is drawn last.
    EXPECT_EQ(ops[1].colour, green.withAlpha(0.4f));
    const auto gl = glyphs(ops);
    ASSERT_EQ(gl.size(), 1u);
    EXPECT_NEAR(gl[0].pointHeight, 7.98f, 0.01f);
    EXPECT_EQ(gl[0].colour, yellow);
    EXPECT_EQ(ops.back().colour, blue); // the label frame
}

TEST_F(ToggleButtonLooks, GridCellTakesTheStateColourAndAnOutlineWhenOver)
{
    QvCLAF_GridButton laf;
    setUp("", 40, 20);
    auto ops = paintButton(laf, button, false, false);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].colour, red);
    // Off and not hovered, the look draws one fill inset a pixel on each side, so a width of 40
    // becomes x 1 and width 38.
    EXPECT_EQ(ops[0].bounds, juce::Rectangle<float>(1, 0, 38, 20));
    button.setToggleState(true, juce::dontSendNotification);
    ops = paintButton(laf, button, true, false);
    EXPECT_EQ(ops[0].colour, green);
    // Hovering adds a second operation to the fill.
    EXPECT_EQ(ops.size(), 2u);
}

TEST_F(ToggleButtonLooks, TwoWaySwitchesLightTheHalfInTheButtonOnColour)
{
    QvCLAF_PatternMidiButton patternMidi;
    QvCLAF_ModSourceButton modSource;
    for (bool on : {false, true})
    {
        setUp("", 40, 40, on);
        const auto ops = paintButton(patternMidi, button, false, false);
        const auto f = fills(ops);
        ASSERT_EQ(f.size(), 2u);
        // The half matching the state is lit green and the other half is red; the two text colours
        // swap the same way.
        EXPECT_EQ(f[0].colour, on ? red : green); // top
        EXPECT_EQ(f[1].colour, on ? green : red); // bottom
        const auto gl = glyphs(ops);
        ASSERT_EQ(gl.size(), 9u);                    // "PTTRN" then "MIDI"
        EXPECT_EQ(gl[0].colour, on ? blue : yellow); // PTTRN
        EXPECT_EQ(gl[5].colour, on ? yellow : blue); // MIDI
        EXPECT_EQ(gl[0].typefaceStyle, "Medium");

        const auto mod = paintButton(modSource, button, false, false);
        const auto mf = fills(mod);
        ASSERT_EQ(mf.size(), 2u);
        // Each mod source half is 19 high and the lower one starts at 20, leaving one pixel
        // between them on the 40-high button.
        EXPECT_NEAR(mf[0].bounds.getHeight(), 19.0f, 0.01f);
        EXPECT_NEAR(mf[1].bounds.getY(), 20.0f, 0.01f);
        EXPECT_NEAR(mf[1].bounds.getHeight(), 19.0f, 0.01f);
        EXPECT_EQ(mf[0].colour, on ? red : green);
        const auto mg = glyphs(mod);
        // Eight glyphs: "Mod1" then "Mod2", so index 4 is the first glyph of the second label.
        ASSERT_EQ(mg.size(), 8u);
        EXPECT_EQ(mg[0].colour, on ? blue : yellow); // Mod1
        EXPECT_EQ(mg[4].colour, on ? yellow : blue); // Mod2
    }
}

TEST_F(ToggleButtonLooks, LfoIconsFollowTheWidthAndOnlyExactNamesDraw)
{
    QvCLAF_LfoButton laf;
    setUp("Sin", 30, 30);
    paintButton(laf, button, false, false);
    // The icon spans 0.85 of the button width and the stroke is 0.08 of that. For width 30: 30 ×
    // 0.85 = 25.5, the stroke is 0.08 × 25.5 = 2.04, and the centred icon runs from 2.25 to 27.75.
    EXPECT_NEAR(laf.getIconStrokeWidth(), 2.04f, 1e-4f);
    const auto sin = laf.iconFor("Sin")->getBounds();
    EXPECT_NEAR(sin.getX(), 2.25f, 1e-4f);
    EXPECT_NEAR(sin.getRight(), 27.75f, 1e-4f);
    EXPECT_NEAR(sin.getBottom(), 23.715f, 1e-3f);
    float top = 1e9f; // the arch's top (the path's bounds hold its control point)
    for (juce::PathFlatteningIterator it(*laf.iconFor("Sin")); it.next();)
        top = juce::jmin(top, it.y1, it.y2);
    // The arch's top is at 0.215 of the icon width, about 5.48.
    EXPECT_NEAR(top, 0.215f * 25.5f, 0.01f);

    for (auto name : {"Tri", "Up", "Down", "Squ", "Rnd"})
        EXPECT_FALSE(laf.iconFor(name)->isEmpty()) << name;

    // Names must match exactly, case included; any other text gets no icon and draws nothing.
    for (auto text : {"Sine", "sin", ""})
    {
        button.setButtonText(text);
        EXPECT_EQ(laf.iconFor(text), nullptr);
        EXPECT_TRUE(textOps(laf).empty()) << text;
    }

    // A change of height alone keeps the icons; a new width rebuilds them.
    button.setButtonText("Sin");
    button.setSize(30, 60);
    paintButton(laf, button, false, false);
    EXPECT_EQ(laf.iconFor("Sin")->getBounds(), sin);
    button.setSize(60, 60);
    paintButton(laf, button, false, false);
    // Width 60 rebuilds the icons at 0.85 × 60 = 51 wide, so the stroke becomes 4.08.
    EXPECT_NEAR(laf.getIconStrokeWidth(), 0.08f * 51.0f, 1e-4f);
}

TEST_F(ToggleButtonLooks, SequencerTypeButtonHasABackgroundOnlyWhenToggled)
{
    QvTarvex_CLAF_SeqModeButton laf;
    setUp("Acid", 60, 20);
    // Hovered but off, the look draws no fill, and the text keeps the plain off text colour.
    auto ops = paintButton(laf, button, true, false);
    EXPECT_TRUE(fills(ops).empty());
    EXPECT_EQ(glyphs(ops)[0].colour, blue); // not hovered: no brightening

    button.setToggleState(true, juce::dontSendNotification);
    ops = paintButton(laf, button, false, false);
    const auto f = fills(ops);
    ASSERT_EQ(f.size(), 3u);
    // Toggled on, there are three fills. The first is green at 0.08 alpha, inset a pixel at the
    // top and bottom.
    EXPECT_EQ(f[0].colour, green.withAlpha(0.08f));
    EXPECT_EQ(f[0].bounds, juce::Rectangle<float>(0, 1, 60, 18));
    EXPECT_EQ(glyphs(ops)[0].colour, yellow);
}

TEST_F(ToggleButtonLooks, PadlockGeometryFollowsWidthAndHeight)
{
    QvCLAF_LockButton laf;
    setUp("", 60, 20);
    auto ops = paintButton(laf, button, false, false);
    // The padlock square's side equals the button height. The bracket stroke is 0.11 of that side:
    // 2.2 for 20 and 3.3 for 30.
    EXPECT_EQ(laf.getPadlockSquare(), juce::Rectangle<float>(19, 0, 20, 20));
    EXPECT_NEAR(laf.getBracketStrokeWidth(), 2.2f, 1e-5f);
    ASSERT_EQ(ops.size(), 1u); // the open padlock
    EXPECT_EQ(ops[0].colour, red);
    // The single off-state fill must stay inside the padlock square, with a hundredth of a pixel
    // of slack.
    EXPECT_TRUE(juce::Rectangle<float>(19, 0, 20, 20).expanded(0.01f).contains(ops[0].bounds));

    button.setSize(60, 30); // taller, same width: rebuilt
    button.setToggleState(true, juce::dontSendNotification);
    ops = paintButton(laf, button, false, false);
    // A height change alone rebuilds the padlock: the square grows to 30 at the same x.
    EXPECT_EQ(laf.getPadlockSquare(), juce::Rectangle<float>(19, 0, 30, 30));
    EXPECT_NEAR(laf.getBracketStrokeWidth(), 3.3f, 1e-5f);
    EXPECT_EQ(ops[0].colour, green);
}

TEST_F(ToggleButtonLooks, LockTextAndScaleKeysTakeTheirStateColours)
{
    QvCLAF_LockButton2 lock;
    // The look draws "LOCK" whatever the button text is, at 16 points and in the on text colour.
    setUp("ignored", 40, 20, true);
    auto gl = glyphs(paintButton(lock, button, false, false));
    ASSERT_EQ(gl.size(), 4u); // "LOCK"
    EXPECT_EQ(gl[0].colour, yellow);
    EXPECT_NEAR(gl[0].pointHeight, 16.0f, 0.01f);
    // This lock look adds a fill only while hovered.
    EXPECT_TRUE(fills(paintButton(lock, button, false, false)).empty());
    EXPECT_FALSE(fills(paintButton(lock, button, true, false)).empty());

    QvCLAF_CustomScaleButton key;
    auto ops = paintButton(key, button, false, false);
    // A scale key draws the state fill, then a green mark brightened by 0.3, 0.85 of 39 wide.
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].colour, red);
    EXPECT_EQ(ops[1].colour, green.brighter(0.3f));
    EXPECT_NEAR(ops[1].bounds.getWidth(), 0.85f * 39.0f, 0.01f);

    QvCLAF_DarkSeqStepButton dark;
    setUp("On", 40, 20);
    gl = glyphs(paintButton(dark, button, false, false));
    // A 20-high dark step button draws its text at 13.5 points in the off text colour.
    EXPECT_NEAR(gl[0].pointHeight, 13.5f, 0.01f);
    EXPECT_EQ(gl[0].colour, blue);
}
