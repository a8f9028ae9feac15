/*
 * Draws the matrix source switch as two stacked rounded halves labelled "Mod1" and "Mod2",
 * swapping which half takes the button-on colour when the toggle flips. The text is drawn inside
 * the background pass, and drawButtonText is left empty so the button's own text never shows.
 */
#include "laf/QvCLAF_ModSourceButton.h"

#include "laf/QvLafDraw.h"

QvCLAF_ModSourceButton::QvCLAF_ModSourceButton() = default;
QvCLAF_ModSourceButton::~QvCLAF_ModSourceButton() = default;

void QvCLAF_ModSourceButton::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                  const juce::Colour&, bool isMouseOverButton, bool)
{
    const auto w = (float)button.getWidth(), h = (float)button.getHeight();
    // Half height; for h = 20, jmin(20, 11) = 11 and hh = 9, so the lower half starts at 10. The
    // jmin keeps hh at zero or above for tiny buttons.
    const auto hh = h - juce::jmin(h, 0.5f * h + 1.0f);
    const bool toggled = button.getToggleState();
    const bool hovered = button.isMouseOver(false);

    // Halves the alpha of disabled buttons, and shifts the fill towards a contrasting colour while
    // hovered.
    auto shade = [&](juce::Colour c)
    {
        c = c.withMultipliedAlpha(button.isEnabled() ? 1.0f : 0.5f);
        return isMouseOverButton ? c.contrasting(0.2f) : c;
    };
    const auto on = button.findColour(juce::TextButton::buttonOnColourId);
    const auto off = button.findColour(juce::TextButton::buttonColourId);
    const auto lit = button.findColour(juce::TextButton::textColourOnId);
    // isMouseOver(false) ignores child components, so only a pointer over the button itself
    // brightens the unlit text.
    const auto unlit = QvLafDraw::hoverBrightenedOff(button, hovered);
    g.setFont(QvLafDraw::aliasFont("Robot Medium", 0.72f * hh));

    juce::Path top;
    // Rounded only on the top corners so the two halves read as one split body.
    top.addRoundedRectangle(0.5f, 0.5f, w, hh, 4.0f, 4.0f, true, true, false, false);
    g.setColour(shade(toggled ? off : on));
    g.fillPath(top);
    g.setColour(toggled ? unlit : lit);
    QvLafDraw::fittedText(g, "Mod1", {0, 0, (int)w, juce::roundToInt(hh)});

    juce::Path bottom;
    bottom.addRoundedRectangle(0.5f, hh + 1.0f, w, hh, 4.0f, 4.0f, false, false, true, true);
    g.setColour(shade(toggled ? on : off));
    g.fillPath(bottom);
    g.setColour(toggled ? lit : unlit);
    QvLafDraw::fittedText(g, "Mod2", {0, juce::roundToInt(hh + 1.0f), (int)w, juce::roundToInt(hh)});
}

// Left empty on purpose, since the labels are drawn in drawButtonBackground.
void QvCLAF_ModSourceButton::drawButtonText(juce::Graphics&, juce::TextButton&, bool, bool) {}
