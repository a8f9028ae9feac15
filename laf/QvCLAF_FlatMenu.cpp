/*
 * Draws flat combo boxes with a pair of arrow triangles, lays out their text, and paints popup
 * menu items, their ideal sizes and the menu bar background. Box colours come from the box, popup
 * colours from this look object via findColour, so they must be set on the look. Item heights and
 * the font shrink in drawing share the same 1.2 ratio, so text fits the rows that
 * getIdealPopupMenuItemSize asks for.
 */
#include "laf/QvCLAF_FlatMenu.h"

QvCLAF_FlatMenu::QvCLAF_FlatMenu() = default;
QvCLAF_FlatMenu::~QvCLAF_FlatMenu() = default;

juce::Path QvCLAF_FlatMenu::arrowsFor(juce::Rectangle<float> b)
{
    // Both triangles span 30% to 70% of the width; the upper runs from 25% to 45% of the height
    // and the lower from 55% to 75%, so a 20-pixel button gets triangles over 5 to 9 and 11 to 15.
    const auto bx = b.getX(), by = b.getY(), bw = b.getWidth(), bh = b.getHeight(), cx = bx + 0.5f * bw;
    juce::Path p;
    p.addTriangle(cx, by + (0.45f - 0.2f) * bh, bx + 0.7f * bw, by + 0.45f * bh, bx + 0.3f * bw,
                  by + 0.45f * bh);
    p.addTriangle(cx, by + 0.75f * bh, bx + 0.7f * bw, by + 0.55f * bh, bx + 0.3f * bw, by + 0.55f * bh);
    return p;
}

void QvCLAF_FlatMenu::drawComboBox(juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY,
                                   int buttonW, int buttonH, juce::ComboBox& box)
{
    g.setColour(box.findColour(juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle(0.0f, 0.0f, (float)width, (float)height, 1.0f);
    g.setColour(box.findColour(juce::ComboBox::outlineColourId));
    g.drawRect(0, 0, width, height, 1);

    // The arrows reuse the text colour with its alpha multiplied by 0.68, or 0.3 when the box is
    // disabled.
    g.setColour(
        box.findColour(juce::ComboBox::textColourId).withMultipliedAlpha(box.isEnabled() ? 0.68f : 0.3f));
    g.fillPath(arrowsFor(juce::Rectangle<int>(buttonX, buttonY, buttonW, buttonH).toFloat()));
}

juce::Font QvCLAF_FlatMenu::getComboBoxFont(juce::ComboBox& box)
{
    // The same value sets the point height, so a 24-pixel box asks for 15 points rather than a
    // 15-pixel line.
    const auto h = (float)box.proportionOfHeight(0.63f);
    return juce::Font("Robot Medium", h, juce::Font::bold).withPointHeight(h);
}

void QvCLAF_FlatMenu::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    // The label starts 1 pixel in and leaves the right 18.5% of the width for the arrows: a
    // 200-pixel box gives a label 163 wide.
    label.setBounds(1, 1, box.getWidth() - box.proportionOfWidth(0.185f),
                    box.getHeight() - box.proportionOfHeight(0.03f));
    label.setFont(getComboBoxFont(box));
    label.setJustificationType(juce::Justification::centredLeft);
    label.setMinimumHorizontalScale(0.5f);
}

void QvCLAF_FlatMenu::drawPopupMenuItem(juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                        bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                        const juce::String& text, const juce::String& shortcutKeyText,
                                        const juce::Drawable* icon, const juce::Colour* textColourToUse)
{
    const auto popupText = findColour(juce::PopupMenu::textColourId);

    if (isSeparator)
    {
        // A 1-pixel line at the vertical middle, inset 5 pixels each side; the width clamps at 0
        // for areas under 10 pixels, and the intersection keeps it inside the item.
        const juce::Rectangle<int> line(area.getX() + 5,
                                        area.getY() + juce::roundToInt(0.5f * (float)area.getHeight() - 0.5f),
                                        juce::jmax(area.getWidth() - 10, 0), 1);
        g.setColour(popupText.withAlpha(0.3f));
        g.fillRect(line.getIntersection(area));
        return;
    }

    // A caller's colour replaces the popup text colour, but a highlight overrides both.
    auto colour = textColourToUse != nullptr ? *textColourToUse : popupText;
    auto r = area.reduced(1);

    // Only active items highlight; inactive ones stay unhighlighted at half alpha.
    if (isHighlighted && isActive)
    {
        g.setColour(findColour(juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect(r);
        colour = findColour(juce::PopupMenu::highlightedTextColourId);
    }
    else
    {
        colour = colour.withMultipliedAlpha(isActive ? 1.0f : 0.5f);
    }
    g.setColour(colour);

    // Horizontal padding is 5 pixels, or a twentieth of the width when that is less: a 60-pixel
    // item gets 3.
    r.reduce(juce::jmin(5, area.getWidth() / 20), 0);

    auto font = getPopupMenuFont();
    // The font only shrinks, to row height / 1.2: a 24-pixel item leaves 22 rows of pixels and a
    // cap of about 18.3.
    const auto maxFontHeight = (float)r.getHeight() / 1.2f;
    if (font.getHeight() > maxFontHeight)
        font.setHeight(maxFontHeight);
    g.setFont(font);

    // A square icon column as wide as the font cap is taken even without icon or tick, so the text
    // of every item lines up.
    const auto iconArea = r.removeFromLeft(juce::jmin(r.getWidth(), juce::roundToInt(maxFontHeight)));
    if (icon != nullptr)
    {
        icon->drawWithin(g, iconArea.toFloat(),
                         juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                         1.0f);
    }
    else if (isTicked)
    {
        const auto tick = getTickShape(1.0f);
        // The tick is scaled to fit the icon column narrowed by a fifth of its width at each side,
        // keeping its proportions.
        g.fillPath(tick, tick.getTransformToScaleToFit(iconArea.reduced(iconArea.getWidth() / 5, 0).toFloat(),
                                                       true));
    }

    if (hasSubMenu)
    {
        // The chevron is sized from the unshrunk popup font's ascent; its strip is cut from the
        // right and it is drawn 0.6 of that size wide and as tall as it, centred on the row.
        const auto a = 0.6f * getPopupMenuFont().getAscent();
        const auto strip = r.removeFromRight(juce::jmin(r.getWidth(), (int)a));
        const auto x = (float)strip.getX(), y = (float)r.getCentreY();
        juce::Path arrow;
        arrow.startNewSubPath(x, y - 0.5f * a);
        arrow.lineTo(x + 0.6f * a, y);
        arrow.lineTo(x, y + 0.5f * a);
        g.strokePath(arrow, juce::PathStrokeType(2.0f));
    }

    // One more pixel comes off the right, and the text may be squeezed to 80% width on one line.
    r.removeFromRight(juce::jmin(r.getWidth(), 1));
    g.drawFittedText(text, r, juce::Justification::centredLeft, 1, 0.8f);

    if (shortcutKeyText.isNotEmpty())
    {
        // The shortcut is drawn right-aligned in the same rectangle as the text, at 75% height, so
        // a long label can run under it.
        auto small = font;
        small.setHeight(small.getHeight() * 0.75f);
        small.setHorizontalScale(0.95f);
        g.setFont(small);
        g.drawText(shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

void QvCLAF_FlatMenu::getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator,
                                                int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        // With no standard height, separators are 10 high; otherwise a tenth of it.
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 10 : 10;
        return;
    }

    auto font = getPopupMenuFont();
    // A given standard height caps the font as drawPopupMenuItem does and is taken as is;
    // otherwise the row is 1.3 times the font height.
    if (standardMenuItemHeight > 0)
    {
        if (font.getHeight() > (float)standardMenuItemHeight / 1.2f)
            font.setHeight((float)standardMenuItemHeight / 1.2f);
        idealHeight = standardMenuItemHeight;
    }
    else
    {
        idealHeight = juce::roundToInt(font.getHeight() * 1.3f);
    }
    // Twice the row height is added to the text width for the space beside the text.
    idealWidth = font.getStringWidth(text) + idealHeight * 2;
}

void QvCLAF_FlatMenu::drawMenuBarBackground(juce::Graphics& g, int width, int height, bool,
                                            juce::MenuBarComponent& menuBar)
{
    // The bar takes the menu bar's button colour at 40% alpha: slightly contrasting 1-pixel lines
    // at top and bottom and a gradient darkening downwards between them; jmax guards bars under 2
    // pixels.
    const auto c = menuBar.findColour(juce::TextButton::buttonColourId).withAlpha(0.4f);
    g.setColour(c.contrasting(0.15f));
    g.fillRect(0, 0, width, 1);
    g.fillRect(0, height - 1, width, 1);
    g.setGradientFill(juce::ColourGradient(c, 0.0f, 0.0f, c.darker(0.2f), 0.0f, (float)height, false));
    g.fillRect(0, 1, width, juce::jmax(0, height - 2));
}
