/*
 * Provides the fallback look: plain filled text buttons, alert windows with a drawn icon and a
 * sheen, tooltips, and the popup-menu background. All alert fonts derive from
 * getAlertWindowButtonHeight. drawAlertBox sizes its icon through the static alertIconArea, so
 * other code can compute the same rectangle. getTooltipBounds and drawTooltip share
 * layoutTooltipText, so the measured layout is the one later drawn, differing only in colour.
 * Every colour comes from the look's or the button's colour table; none is set here.
 */
#include "laf/QvCLAF_Main.h"

namespace LookAndFeelHelpers
{
// Lays the text out centred in a 13-point bold font, balancing line lengths within 400 pixels so
// long tips wrap into lines of similar width.
static juce::TextLayout layoutTooltipText(const juce::String& text, juce::Colour colour)
{
    juce::AttributedString s;
    s.setJustification(juce::Justification::centred);
    s.append(text, juce::Font(13.0f, juce::Font::bold), colour);

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths(s, 400.0f);
    return layout;
}
} // namespace LookAndFeelHelpers

QvCLAF_Main::QvCLAF_Main() = default;
QvCLAF_Main::~QvCLAF_Main() = default;

void QvCLAF_Main::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                       bool)
{
    // The whole local bounds are filled flat, with no rounding, in the on or off button colour.
    g.setColour(button.findColour(button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                          : juce::TextButton::buttonColourId));
    g.fillRect(button.getLocalBounds());
}

void QvCLAF_Main::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The font height is 80% of the button height. A 30-pixel button gets 24-point text.
    const auto font = juce::Font("Robot Medium", (float)button.proportionOfHeight(0.8f), juce::Font::bold);
    g.setFont(font);
    // The look's own text colours, not the button's: alert buttons follow the editor's palette.
    g.setColour(findColour(button.getToggleState() ? juce::TextButton::textColourOnId
                                                   : juce::TextButton::textColourOffId));

    // Worked example for a 30x100 button: yIndent is min(4, 9) = 4, cornerSize is 15, and
    // fontHeight is 14. An unconnected side gets min(14, 2 + 7) = 9 pixels, leaving textWidth at
    // 82.
    const int yIndent = juce::jmin(4, button.proportionOfHeight(0.3f));
    const int cornerSize = juce::jmin(button.getHeight(), button.getWidth()) / 2;
    const int fontHeight = juce::roundToInt(font.getHeight() * 0.6f);
    // A side connected to a neighbour gets a smaller indent because cornerSize is divided by 4
    // instead of 2.
    const int leftIndent = juce::jmin(fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const int rightIndent = juce::jmin(fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const int textWidth = button.getWidth() - leftIndent - rightIndent;

    // A button too narrow for both indents draws no text at all. The text is fitted on a single
    // line.
    if (textWidth > 0)
        g.drawFittedText(button.getButtonText(), leftIndent, yIndent, textWidth,
                         button.getHeight() - yIndent * 2, juce::Justification::centred, 1);
}

juce::AlertWindow* QvCLAF_Main::createAlertWindow(const juce::String& title, const juce::String& message,
                                                  const juce::String& button1, const juce::String& button2,
                                                  const juce::String& button3,
                                                  juce::MessageBoxIconType iconType, int numButtons,
                                                  juce::Component* associatedComponent)
{
    // The plain layout of the framework's first style: no added margin, buttons where the window puts them.
    return juce::LookAndFeel_V2::createAlertWindow(title, message, button1, button2, button3, iconType,
                                                   numButtons, associatedComponent);
}

juce::Rectangle<int> QvCLAF_Main::alertIconArea(int windowHeight, int textAreaHeight,
                                                bool hasExtrasOrManyButtons)
{
    // The icon is at most 130 pixels and at most 20 more than the window height. With extra
    // components or more than two buttons, it is also capped at 50 more than the text area height.
    // It is shifted up and left by a tenth of its size, so a 300-high window gives (-13, -13, 130,
    // 130).
    int iconSize = juce::jmin(130, windowHeight + 20);
    if (hasExtrasOrManyButtons)
        iconSize = juce::jmin(iconSize, textAreaHeight + 50);
    return {iconSize / -10, iconSize / -10, iconSize, iconSize};
}

void QvCLAF_Main::drawAlertBox(juce::Graphics& g, juce::AlertWindow& alert,
                               const juce::Rectangle<int>& textArea, juce::TextLayout& textLayout)
{
    g.fillAll(alert.findColour(juce::AlertWindow::backgroundColourId));

    const auto iconRect = alertIconArea(alert.getHeight(), textArea.getHeight(),
                                        alert.containsAnyExtraComponents() || alert.getNumButtons() > 2);
    int iconSpace = 0;

    // NoIcon skips both the icon and the 80-pixel text offset, so the text uses the full area.
    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        juce::Path icon;
        juce::uint32 colour;
        char character;

        if (alert.getAlertType() == juce::MessageBoxIconType::WarningIcon)
        {
            colour = 0x55ff5555;
            character = '!';
            const auto r = iconRect.toFloat();
            icon.addTriangle(r.getX() + r.getWidth() * 0.5f, r.getY(), r.getRight(), r.getBottom(), r.getX(),
                             r.getBottom());
            // The warning triangle fills the icon rectangle, with corners rounded at radius 5.
            icon = icon.createPathWithRoundedCorners(5.0f);
        }
        else
        {
            // Every icon type other than warning and info gets the '?' ellipse.
            const bool info = alert.getAlertType() == juce::MessageBoxIconType::InfoIcon;
            colour = info ? 0x605555ff : 0x40b69900;
            character = info ? 'i' : '?';
            icon.addEllipse(iconRect.toFloat());
        }

        juce::GlyphArrangement glyphs;
        // The character is fitted into the icon rectangle in a bold font at 90% of its height. Its
        // glyph outlines are appended to the same path.
        glyphs.addFittedText(juce::Font((float)iconRect.getHeight() * 0.9f, juce::Font::bold),
                             juce::String::charToString((juce::juce_wchar)(juce::uint8)character),
                             (float)iconRect.getX(), (float)iconRect.getY(), (float)iconRect.getWidth(),
                             (float)iconRect.getHeight(), juce::Justification::centred, false);
        glyphs.createPath(icon);

        // Even-odd filling turns the glyph into a hole in the triangle or ellipse instead of
        // painting over it.
        icon.setUsingNonZeroWinding(false);
        g.setColour(juce::Colour(colour));
        g.fillPath(icon);
        // The text moves right by a fixed 80 pixels whatever the icon size.
        iconSpace = 80;
    }

    g.setColour(alert.findColour(juce::AlertWindow::textColourId));
    textLayout.draw(g, juce::Rectangle<int>(textArea.getX() + iconSpace, textArea.getY(),
                                            textArea.getWidth() - iconSpace, textArea.getHeight())
                           .toFloat());

    // A faint diagonal sheen in place of an outline.
    const auto w = (float)alert.getWidth(), h = (float)alert.getHeight();
    juce::Path sheen;
    // A quadrilateral from the top-left corner across 55% of the top edge, down to 10% of the
    // bottom edge. On a 400x200 window its corners are (0,0), (220,0), (40,200) and (0,200).
    sheen.startNewSubPath(0.0f, 0.0f);
    sheen.lineTo(0.55f * w, 0.0f);
    sheen.lineTo(0.1f * w, h);
    sheen.lineTo(0.0f, h);
    sheen.closeSubPath();
    g.setColour(juce::Colours::white.withAlpha(0.07f));
    g.fillPath(sheen);
}

int QvCLAF_Main::getAlertBoxWindowFlags()
{
    return juce::ComponentPeer::windowAppearsOnTaskbar | juce::ComponentPeer::windowHasDropShadow;
}

int QvCLAF_Main::getAlertWindowButtonHeight()
{
    // This height drives all three alert fonts: title 11.2, message 19.6 and other text 14.
    return 28;
}

juce::Font QvCLAF_Main::getAlertWindowTitleFont()
{
    return juce::Font("Robot Medium", (float)getAlertWindowButtonHeight() * 0.4f, juce::Font::bold);
}

juce::Font QvCLAF_Main::getAlertWindowMessageFont()
{
    return juce::Font("Robot Medium", (float)getAlertWindowButtonHeight() * 0.7f, juce::Font::bold);
}

juce::Font QvCLAF_Main::getAlertWindowFont()
{
    return juce::Font("Robot Medium", (float)getAlertWindowButtonHeight() * 0.5f, juce::Font::bold);
}

void QvCLAF_Main::drawPopupMenuBackground(juce::Graphics& g, int, int)
{
    // The whole menu is filled with the look's colour; the size arguments are not needed.
    g.fillAll(findColour(juce::PopupMenu::backgroundColourId));
}

juce::Rectangle<int> QvCLAF_Main::getTooltipBounds(const juce::String& tipText, juce::Point<int> screenPos,
                                                   juce::Rectangle<int> parentArea)
{
    const auto layout = LookAndFeelHelpers::layoutTooltipText(tipText, juce::Colours::black);
    // The bounds add 14 pixels of width and 6 of height around the measured layout, truncated to
    // whole pixels.
    const auto w = (int)(layout.getWidth() + 14.0f);
    const auto h = (int)(layout.getHeight() + 6.0f);

    // The tip goes on the side of the cursor away from the parent area's centre. Right of the
    // centre it sits w+12 to the left, otherwise 24 to the right. Below the centre it sits h+6
    // above, otherwise 6 below. It is then pushed back inside parentArea.
    return juce::Rectangle<int>(
               screenPos.x > parentArea.getCentreX() ? screenPos.x - (w + 12) : screenPos.x + 24,
               screenPos.y > parentArea.getCentreY() ? screenPos.y - (h + 6) : screenPos.y + 6, w, h)
        .constrainedWithin(parentArea);
}

void QvCLAF_Main::drawTooltip(juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.fillAll(findColour(juce::TooltipWindow::backgroundColourId));
    // The layout is drawn across the whole window, and its centred justification keeps the text in
    // the middle of the padding added by getTooltipBounds.
    LookAndFeelHelpers::layoutTooltipText(text, findColour(juce::TooltipWindow::textColourId))
        .draw(g, juce::Rectangle<float>((float)width, (float)height));
}
