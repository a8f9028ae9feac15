/*
 * Each test draws one of the combo-box and menu looks through the kit's `record` helper and checks
 * the colours, bounds, gradients and glyphs of the drawing operations it returns. Some tests also
 * check the text label that the look places inside the box. The fixture's box carries the kit's
 * grey background, red outline and yellow text. Tests that draw the box itself call `setUp` first,
 * so their expectations can name those colours.
 */
#include "LafTestKit.h"

#include "laf/QvCLAF_FlatButtonMenu.h"
#include "laf/QvCLAF_FlatMenu.h"
#include "laf/QvCLAF_MidiChCombo.h"

using namespace LafTestKit;

class ComboBoxLooks : public LafTest
{
protected:
    juce::ComboBox box;

    // Sets the size and the three colours that the looks under test read from the box, so a test
    // can tell fill, outline and text apart by colour.
    void setUp(int w, int h)
    {
        box.setSize(w, h);
        box.setColour(juce::ComboBox::backgroundColourId, grey);
        box.setColour(juce::ComboBox::outlineColourId, red);
        box.setColour(juce::ComboBox::textColourId, yellow);
    }
};

TEST_F(ComboBoxLooks, FlatMenuBoxHasAnOutlineAndADoubleArrow)
{
    // A 20-pixel arrow square at x 80: the double arrow spans x 86 to 94, six pixels in from each
    // side, and from y 5, which is (0.45 - 0.2) × 20, down to y 15.
    const auto arrows = QvCLAF_FlatMenu::arrowsFor({80, 0, 20, 20});
    EXPECT_EQ(arrows.getBounds().getY(), (0.45f - 0.2f) * 20.0f);
    EXPECT_EQ(arrows.getBounds().getBottom(), 15.0f);
    EXPECT_EQ(arrows.getBounds().getX(), 86.0f);
    EXPECT_EQ(arrows.getBounds().getRight(), 94.0f);
    EXPECT_TRUE(arrows.contains(90.0f, 8.5f));
    // Both points lie on the vertical centre line; only the lower one falls in the gap between the
    // two arrows, so the path must be two separate shapes.
    EXPECT_FALSE(arrows.contains(90.0f, 10.0f)); // the gap between base lines 9 and 11

    QvCLAF_FlatMenu laf;
    setUp(100, 20);
    auto drawBox = [&]
    {
        return record(100, 20,
                      [&](juce::Graphics& g) { laf.drawComboBox(g, 100, 20, false, 80, 0, 20, 20, box); });
    };
    // The first operation is the box's grey fill and the last is the arrow in the text colour:
    // 0.68 alpha when enabled, 0.3 when disabled.
    auto ops = drawBox();
    EXPECT_EQ(ops.front().colour, grey);
    EXPECT_EQ(ops.back().colour, yellow.withMultipliedAlpha(0.68f));
    box.setEnabled(false);
    EXPECT_EQ(drawBox().back().colour, yellow.withMultipliedAlpha(0.3f));
}

TEST_F(ComboBoxLooks, FlatMenuLabelSitsLeftOfTheArrowInAProportionalFont)
{
    QvCLAF_FlatMenu laf;
    setUp(100, 20);
    juce::Label label;
    laf.positionComboBoxText(box, label);
    // A 100 × 20 box gives a label of 82 × 19 at (1, 1), which ends short of the arrow square that
    // starts at x 80.
    EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(1, 1, 82, 19));
    EXPECT_NEAR(pointHeightOf(label.getFont()), 13.0f, 1e-3f);
    EXPECT_EQ(label.getFont().getTypefaceName(), "Robot Medium");
    EXPECT_EQ(label.getJustificationType(), juce::Justification::centredLeft);
    EXPECT_FLOAT_EQ(label.getMinimumHorizontalScale(), 0.5f);
}

TEST_F(ComboBoxLooks, FlatMenuItemsAreMeasuredAgainstTheStandardHeight)
{
    QvCLAF_FlatMenu laf;
    int w = 0, h = 0;
    // Separators ignore their text. With a standard height of 24 they measure 50 × 2, and with 0
    // their height becomes 10.
    laf.getIdealPopupMenuItemSize("", true, 24, w, h);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 2);
    laf.getIdealPopupMenuItemSize("", true, 0, w, h);
    EXPECT_EQ(h, 10);

    laf.getIdealPopupMenuItemSize("Minor", false, 24, w, h);
    auto font = laf.getPopupMenuFont();
    // The expected width uses the popup font capped at 20 pixels high, plus 48 pixels, while the
    // item takes the given standard height of 24.
    if (font.getHeight() > 20.0f)
        font.setHeight(20.0f);
    EXPECT_EQ(h, 24);
    EXPECT_EQ(w, font.getStringWidth("Minor") + 48);

    laf.getIdealPopupMenuItemSize("Minor", false, 0, w, h);
    // With no standard height, the item height follows from the uncapped font: its height × 1.3,
    // rounded.
    EXPECT_EQ(h, juce::roundToInt(laf.getPopupMenuFont().getHeight() * 1.3f));
}

TEST_F(ComboBoxLooks, FlatMenuItemTextStartsRightOfTheIconArea)
{
    QvCLAF_FlatMenu laf;
    laf.setColour(juce::PopupMenu::textColourId, yellow);
    laf.setColour(juce::PopupMenu::highlightedBackgroundColourId, blue);
    laf.setColour(juce::PopupMenu::highlightedTextColourId, cyan);
    auto item = [&](bool active, bool highlighted, bool separator = false, bool ticked = false)
    {
        return record(200, 24,
                      [&](juce::Graphics& g)
                      {
                          laf.drawPopupMenuItem(g, {0, 0, 200, 24}, separator, active, highlighted, ticked,
                                                false, "Major", {}, nullptr, nullptr);
                      });
    };

    // An inactive item draws its five glyphs at half the text alpha, with the first glyph starting
    // between x 24 and 26, past the icon area.
    auto gl = glyphs(item(false, false));
    ASSERT_EQ(gl.size(), 5u);
    EXPECT_EQ(gl[0].colour, yellow.withMultipliedAlpha(0.5f));
    EXPECT_GE(gl[0].bounds.getX(), 24.0f);
    EXPECT_LT(gl[0].bounds.getX(), 26.0f);

    // A highlighted item is filled one pixel in from each edge (198 × 22 of 200 × 24), and its
    // text uses the highlighted text colour.
    auto ops = item(true, true);
    EXPECT_EQ(ops[0].colour, blue);
    EXPECT_EQ(ops[0].bounds, juce::Rectangle<float>(1, 1, 198, 22));
    EXPECT_EQ(glyphs(ops)[0].colour, cyan);

    // The tick is the only fill, and it stays left of x 24, inside the icon area.
    ops = item(true, false, false, true);
    EXPECT_EQ(fills(ops).size(), 1u); // the tick
    EXPECT_LE(fills(ops)[0].bounds.getRight(), 24.0f);

    // A separator is a single one-pixel line at mid-height (y 12), inset 5 pixels at each side
    // (200 − 10 = 190), in the text colour at 0.3 alpha.
    ops = item(true, false, true);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].bounds, juce::Rectangle<float>(5, 12, 190, 1));
    EXPECT_EQ(ops[0].colour, yellow.withAlpha(0.3f));
}

TEST_F(ComboBoxLooks, MidiChannelLabelIsAShadedButton)
{
    QvCLAF_MidiChCombo laf;
    setUp(60, 24);
    std::unique_ptr<juce::Label> label(laf.createComboBoxTextBox(box));
    laf.positionComboBoxText(box, *label);
    // The label gets no border and ends two pixels short of the box's right edge (58 of 60).
    EXPECT_EQ(label->getBounds(), juce::Rectangle<int>(0, 0, 58, 24));
    EXPECT_EQ(label->getBorderSize(), juce::BorderSize<int>(0));
    EXPECT_FLOAT_EQ(label->getFont().getHeight(), 19.0f);

    label->setSize(60, 24);
    label->setText("16", juce::dontSendNotification);
    label->setColour(juce::Label::textColourId, yellow);
    const auto ops = record(60, 24, [&](juce::Graphics& g) { laf.drawLabel(g, *label); });
    // The shaded shape sits half a pixel inside the 60 × 24 label, so it is 59 × 23, and its first
    // operation is a gradient. The two digits draw at a point height of about 13.92.
    EXPECT_EQ(laf.getShape().getBounds(), juce::Rectangle<float>(0.5f, 0.5f, 59.0f, 23.0f));
    EXPECT_EQ(laf.getShapeHeight(), 23);
    EXPECT_TRUE(ops[0].gradient);
    const auto gl = glyphs(ops);
    ASSERT_EQ(gl.size(), 2u);
    EXPECT_NEAR(gl[0].pointHeight, 13.92f, 0.01f);
    EXPECT_EQ(gl[0].colour, yellow);

    // This look draws nothing for the box itself; only its label is painted.
    EXPECT_TRUE(
        record(60, 24, [&](juce::Graphics& g) { laf.drawComboBox(g, 60, 24, false, 40, 0, 20, 24, box); })
            .empty());

    // A label one pixel high leaves `getShape()` empty after drawing.
    label->setSize(60, 1); // no room for a shape: only the text
    record(60, 1, [&](juce::Graphics& g) { laf.drawLabel(g, *label); });
    EXPECT_TRUE(laf.getShape().isEmpty());
}

TEST_F(ComboBoxLooks, FlatButtonMenuFillsARoundedBoxAndCentresItsText)
{
    QvCLAF_FlatButtonMenu laf;
    setUp(30, 20);
    // The box reports a font 28 high, yet the label it positions uses a 13-point font and is
    // centred, spanning 29 of the 30 pixels.
    EXPECT_FLOAT_EQ(laf.getComboBoxFont(box).getHeight(), 28.0f);
    juce::Label label;
    laf.positionComboBoxText(box, label);
    EXPECT_NEAR(pointHeightOf(label.getFont()), 13.0f, 1e-3f);
    EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(0, 0, 29, 20));
    EXPECT_EQ(label.getJustificationType(), juce::Justification::centred);

    // With no arrow area given, the only operation is the grey fill of the whole box.
    const auto ops =
        record(30, 20, [&](juce::Graphics& g) { laf.drawComboBox(g, 30, 20, false, 0, 0, 0, 0, box); });
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].colour, grey);
    EXPECT_EQ(ops[0].bounds, juce::Rectangle<float>(0, 0, 30, 20));
}

TEST_F(ComboBoxLooks, MenuBarBackgroundHasContrastingEdges)
{
    QvCLAF_FlatMenu laf;
    juce::MenuBarComponent bar;
    bar.setColour(juce::TextButton::buttonColourId, blue);
    const auto ops =
        record(100, 20, [&](juce::Graphics& g) { laf.drawMenuBarBackground(g, 100, 20, false, bar); });
    // Three operations: a fill in the bar's button colour at 0.4 alpha, contrasted by 0.15; a
    // one-pixel line along the bottom row (y 19); then a gradient.
    ASSERT_EQ(ops.size(), 3u);
    const auto c = blue.withAlpha(0.4f);
    EXPECT_EQ(ops[0].colour, c.contrasting(0.15f));
    EXPECT_EQ(ops[1].bounds, juce::Rectangle<float>(0, 19, 100, 1));
    EXPECT_TRUE(ops[2].gradient);
}
