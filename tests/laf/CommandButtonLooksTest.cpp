/*
 * Each test paints a `TextButton` through one of the command-button looks and checks the recorded
 * fills and glyphs, or reads layout values the look exposes. Every test first calls `setUp`, which
 * sets the text, name and size and gives the button the kit's colours through `colourButton`. The
 * expectations read red as the off fill, green as the on fill, blue as the off text and yellow as
 * the on text. Some looks keep state from their last paint, such as the arrow square, shape or
 * text area, so tests paint before they read it.
 */
#include "LafTestKit.h"

#include "laf/QvCLAF_ArrowButton.h"
#include "laf/QvCLAF_FlatButton.h"
#include "laf/QvCLAF_FlatPushButton.h"
#include "laf/QvCLAF_MenuButton2.h"
#include "laf/QvCLAF_MidiMuteLearnButton.h"
#include "laf/QvCLAF_PowerButton.h"
#include "laf/QvCLAF_RndRstButton.h"
#include "laf/QvCLAF_StepRecButton.h"
#include "laf/QvCLAF_UndoRedoButton.h"

using namespace LafTestKit;

class CommandButtonLooks : public LafTest
{
protected:
    juce::TextButton button;

    // The name is set even when it is empty, so a name from an earlier case in the same test does
    // not carry over into the next one.
    void setUp(const juce::String& text, int w, int h, const juce::String& name = {})
    {
        button.setButtonText(text);
        button.setName(name);
        button.setSize(w, h);
        colourButton(button);
    }
};

TEST_F(CommandButtonLooks, FlatButtonTextSizeFollowsTextThenName)
{
    struct Case
    {
        const char* text;
        const char* name;
        float points;
    };
    QvCLAF_FlatButton laf;
    // The text's point size depends on both text and name. "A" is 26 points under "trigmode",
    // while "Sync" under the same name is 24. "goct" gives 18, "knobrange" 20, and an empty name
    // 19. Every case is bold and drawn in the off text colour.
    for (auto c : {Case{"A", "trigmode", 26.0f}, Case{"Sync", "trigmode", 24.0f}, Case{"A", "goct", 18.0f},
                   Case{"A", "knobrange", 20.0f}, Case{"A", "", 19.0f}})
    {
        setUp(c.text, 60, 30, c.name);
        const auto gl = glyphs(paintButton(laf, button, false, false));
        ASSERT_FALSE(gl.empty()) << c.text << c.name;
        EXPECT_NEAR(gl[0].pointHeight, c.points, 0.01f) << c.text << c.name;
        EXPECT_EQ(gl[0].typefaceStyle, "Bold");
        EXPECT_EQ(gl[0].colour, blue);
    }

    // When toggled on, the button fills in green and its text turns yellow.
    button.setToggleState(true, juce::dontSendNotification);
    const auto ops = paintButton(laf, button, false, false);
    EXPECT_EQ(fills(ops).front().colour, green);
    EXPECT_EQ(glyphs(ops).front().colour, yellow);

    // Over: contrasting fill and a half-alpha outline in the button-on colour.
    button.setToggleState(false, juce::dontSendNotification);
    // Hovering draws two fills: the red fill contrasted by 0.1, then a green outline at half
    // alpha. Pressing contrasts the fill by 0.2 instead.
    const auto over = fills(paintButton(laf, button, true, false));
    ASSERT_EQ(over.size(), 2u);
    EXPECT_EQ(over[0].colour, red.contrasting(0.1f));
    EXPECT_EQ(over[1].colour, green.withAlpha(0.5f));
    EXPECT_EQ(fills(paintButton(laf, button, true, true))[0].colour, red.contrasting(0.2f));
}

TEST_F(CommandButtonLooks, FlatPushButtonLightsWhileDownAndSizesItsText)
{
    QvCLAF_FlatPushButton laf;
    setUp("ReSync", 60, 30);
    const auto gl = glyphs(paintButton(laf, button, false, false));
    ASSERT_FALSE(gl.empty());
    EXPECT_NEAR(gl[0].pointHeight, 16.8f, 0.01f);
    EXPECT_EQ(gl[0].typefaceStyle, "Medium");

    EXPECT_EQ(fills(paintButton(laf, button, false, false))[0].colour, red);
    // While held down, this look fills with the on colour contrasted by 0.2, although the toggle
    // state is off. When disabled, the red fill drops to half alpha.
    EXPECT_EQ(fills(paintButton(laf, button, false, true))[0].colour, green.contrasting(0.2f)); // held down
    button.setEnabled(false);
    EXPECT_EQ(fills(paintButton(laf, button, false, false))[0].colour, red.withMultipliedAlpha(0.5f));
}

TEST_F(CommandButtonLooks, ConnectedEdgesGiveSquareCorners)
{
    QvCLAF_FlatButton laf;
    setUp("", 40, 20);
    // Paints into an image and returns the alpha at one pixel. Pixels at (1, 1) and its mirrors
    // lie where a rounded corner leaves the fill partly transparent.
    auto cornerAlpha = [&](int x, int y)
    {
        juce::Image image;
        paintButton(laf, button, false, false, &image);
        return image.getPixelAt(x, y).getAlpha();
    };
    const auto rounded = cornerAlpha(1, 1);
    // Connecting the left edge squares off the two left corners, which makes them more opaque,
    // while the right corners keep the alpha they had when rounded.
    button.setConnectedEdges(juce::Button::ConnectedOnLeft);
    EXPECT_GT(cornerAlpha(1, 1), rounded);  // top-left now square
    EXPECT_GT(cornerAlpha(1, 18), rounded); // bottom-left too
    EXPECT_EQ(cornerAlpha(38, 1), rounded); // right side still rounded
}

TEST_F(CommandButtonLooks, ArrowButtonKeepsItsTrianglesUntilTheWidthChanges)
{
    QvCLAF_ArrowButton laf;
    setUp("<", 40, 20);
    auto ops = paintButton(laf, button, false, false);
    // On a 40 × 20 button the arrow square is 16 × 16, centred across the width (12 + 16 + 12) and
    // 2 pixels down. At rest it is the only operation.
    EXPECT_EQ(laf.getArrowSquare(), juce::Rectangle<float>(12, 2, 16, 16));
    ASSERT_EQ(ops.size(), 1u); // no background at rest
    EXPECT_EQ(ops[0].bounds, juce::Rectangle<float>(12, 2, 16, 16));
    EXPECT_EQ(ops[0].colour, blue);

    // Changing only the height keeps the old square. A new width of 50 brings a 24 × 24 square at
    // (13, 3).
    button.setSize(40, 30);
    paintButton(laf, button, false, false);
    EXPECT_EQ(laf.getArrowSquare(), juce::Rectangle<float>(12, 2, 16, 16));
    button.setSize(50, 30);
    paintButton(laf, button, false, false);
    EXPECT_EQ(laf.getArrowSquare(), juce::Rectangle<float>(13, 3, 24, 24));

    // The look draws nothing for the text "<<".
    button.setButtonText("<<");
    EXPECT_TRUE(paintButton(laf, button, false, false).empty());
}

TEST_F(CommandButtonLooks, MenuButtonDrawsArrowsForArrowTextsAndOtherTextInLightGrey)
{
    QvCLAF_MenuButton2 laf;
    setUp(">", 60, 24);
    auto ops = paintButton(laf, button, false, false);
    EXPECT_EQ(glyphCount(ops), 0u);
    EXPECT_EQ(ops.back().colour, blue.withAlpha(0.9f));
    // An arrow text draws no glyphs. Its last operation is the arrow in the off text colour at 0.9
    // alpha, starting at 0.3 × 58 (58 is two less than the 60-pixel width).
    EXPECT_NEAR(ops.back().bounds.getX(), 0.3f * 58.0f, 0.01f);

    button.setButtonText("Menu");
    ops = paintButton(laf, button, false, false);
    const auto gl = glyphs(ops);
    // Other text draws one glyph per letter in a fixed light grey, at 0.58 × 22 points, over a
    // shaded shape whose first fill is a gradient.
    ASSERT_EQ(gl.size(), 4u);
    EXPECT_EQ(gl[0].colour, juce::Colour(0xffdddddd));
    EXPECT_NEAR(gl[0].pointHeight, 0.58f * 22.0f, 0.01f);
    EXPECT_TRUE(fills(ops)[0].gradient); // the shaded shape
}

TEST_F(CommandButtonLooks, OnlyTheComponentIdUndoMirrorsTheRedoIcon)
{
    setUp("", 40, 30);
    button.setComponentID("redo");
    // `iconFor` needs only the button's component ID and size. The icon for "redo" gives the
    // reference bounds.
    const auto redo = QvCLAF_UndoRedoButton::iconFor(button);
    const auto area = redo.getBounds();
    ASSERT_FALSE(area.isEmpty());

    // Only the exact ID "undo" mirrors the icon. "Undo" and an empty ID give the same bounds as
    // "redo".
    for (auto id : {"Undo", ""})
    {
        button.setComponentID(id);
        EXPECT_EQ(QvCLAF_UndoRedoButton::iconFor(button).getBounds(), area) << id;
    }

    button.setComponentID("undo");
    const auto undo = QvCLAF_UndoRedoButton::iconFor(button);
    int mirrored = 0, differs = 0;
    for (float x = area.getX(); x < area.getRight(); x += 1.0f)
        for (float y = area.getY(); y < area.getBottom(); y += 1.0f)
        {
            // `m` reflects x across the area's vertical centre line. If the icons are mirror
            // images, `redo` at x matches `undo` at m for almost every sampled pixel.
            const auto m = area.getCentreX() * 2.0f - x;
            mirrored += redo.contains(x, y) == undo.contains(m, y) ? 1 : 0;
            differs += redo.contains(x, y) != undo.contains(x, y) ? 1 : 0;
        }
    // Requiring more than 20 differing pixels shows that the icon is not symmetric, so the mirror
    // check cannot pass just because nothing changed.
    EXPECT_GT(differs, 20);
    EXPECT_GT(mirrored, (int)(0.98f * area.getWidth() * area.getHeight()));

    QvCLAF_UndoRedoButton laf;
    button.setState(juce::Button::buttonDown);
    // The down state's last operation uses the on text colour.
    const auto ops = paintButton(laf, button, false, true);
    EXPECT_EQ(ops.back().colour, yellow); // down: text-on colour
}

TEST_F(CommandButtonLooks, MidiMuteLearnTextIsLitWhenToggledOn)
{
    QvCLAF_MidiMuteLearnButton laf;
    setUp("MUTE", 60, 24);
    // Text that is off draws in blue at 0.95 alpha. When toggled on it is yellow at 0.57 × 22
    // points, and the text area is inset from the 60 × 24 button to 56 × 22 at (2, 1).
    EXPECT_EQ(glyphs(paintButton(laf, button, false, false))[0].colour, blue.withAlpha(0.95f));
    button.setToggleState(true, juce::dontSendNotification);
    const auto gl = glyphs(paintButton(laf, button, false, false));
    EXPECT_EQ(gl[0].colour, yellow);
    EXPECT_NEAR(gl[0].pointHeight, 0.57f * 22.0f, 0.01f);
    EXPECT_EQ(laf.getTextArea(), juce::Rectangle<int>(2, 1, 56, 22));
}

TEST_F(CommandButtonLooks, RandomizeClearButtonIsOnlyAFaintFrameAtRest)
{
    QvCLAF_RndRstButton laf;
    setUp("R", 20, 20);
    // At rest every fill is the green on colour at 0.3 alpha, one for each of the frame's four
    // edges, with the letter at 16 points.
    auto ops = paintButton(laf, button, false, false);
    for (const auto& op : fills(ops))
        EXPECT_EQ(op.colour, green.withAlpha(0.3f));
    EXPECT_EQ(fills(ops).size(), 4u); // the four edges of the frame
    EXPECT_NEAR(glyphs(ops)[0].pointHeight, 16.0f, 0.01f);

    // Hovering while down first fills the button in solid green, one pixel in from each side (18 ×
    // 18 of 20 × 20).
    ops = paintButton(laf, button, true, true);
    EXPECT_EQ(ops[0].colour, green);
    EXPECT_EQ(ops[0].bounds, juce::Rectangle<float>(1, 1, 18, 18));
}

TEST_F(CommandButtonLooks, StepRecordButtonSplitsIntoNumberAndWaitingAreas)
{
    // A 40 × 100 button splits into a 35-pixel number strip at the top and a waiting area from y
    // 36. The waiting area is inset one pixel on the left, right and bottom, which leaves 38 × 63.
    EXPECT_EQ(QvCLAF_StepRecButton::numberAreaFor(40, 100), juce::Rectangle<int>(0, 0, 40, 35));
    EXPECT_EQ(QvCLAF_StepRecButton::waitingAreaFor(40, 100), juce::Rectangle<int>(1, 36, 38, 63));

    QvCLAF_StepRecButton laf;
    setUp("7", 40, 100);
    auto gl = glyphs(paintButton(laf, button, false, false));
    ASSERT_EQ(gl.size(), 1u);
    EXPECT_NEAR(gl[0].pointHeight, 17.5f, 0.01f);

    // Once toggled on, more glyphs appear. The last one is 10 high, yellow, and at or below y 36,
    // so it falls in the waiting area.
    button.setToggleState(true, juce::dontSendNotification);
    gl = glyphs(paintButton(laf, button, false, false));
    ASSERT_GT(gl.size(), 1u);
    EXPECT_FLOAT_EQ(gl.back().fontHeight, 10.0f);
    EXPECT_EQ(gl.back().colour, yellow);
    EXPECT_GE(gl.back().bounds.getY(), 36.0f);
}

TEST_F(CommandButtonLooks, PowerButtonDrawsRingAndBarInTheStateColour)
{
    QvCLAF_PowerButton laf;
    // The button text is not drawn. Only a ring and a bar appear, both in the state colour: red
    // when off, green when on.
    setUp("ignored", 40, 40);
    auto ops = paintButton(laf, button, false, false);
    EXPECT_EQ(glyphCount(ops), 0u);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].colour, red);
    // The bar is centred on the 40-pixel width, from x 17 to 23, and ends at y 22.
    EXPECT_NEAR(ops[1].bounds.getX(), 17.0f, 0.01f); // bar between 17 and 23
    EXPECT_NEAR(ops[1].bounds.getRight(), 23.0f, 0.01f);
    EXPECT_NEAR(ops[1].bounds.getBottom(), 22.0f, 0.01f);

    button.setToggleState(true, juce::dontSendNotification);
    ops = paintButton(laf, button, true, false);
    EXPECT_EQ(ops[0].colour, green);
    // Hovering adds a frame in the red fill darkened by 0.1 as the last operation.
    EXPECT_EQ(ops.back().colour, red.darker(0.1f)); // hover frame
}
