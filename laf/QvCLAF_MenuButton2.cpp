/*
 * Draws the text layer of the header's menu and preset buttons over the shape from
 * QvCLAF_HeaderButtonBase. The texts "<" and ">" become filled triangles, and any other text is
 * fitted into the base's textArea. rebuildGeometry sizes both arrows for a given width and height.
 */
#include "laf/QvCLAF_MenuButton2.h"

#include "laf/QvLafDraw.h"

QvCLAF_MenuButton2::QvCLAF_MenuButton2() = default;
QvCLAF_MenuButton2::~QvCLAF_MenuButton2() = default;

void QvCLAF_MenuButton2::rebuildGeometry(int w, int h)
{
    // The arrows are laid out in the size minus 2 pixels, clamped at zero. For a 32x22 button, iw
    // is 30 and ih is 20, so the left arrow's tip is at (9, 10) and its base runs at x 21 from y 5
    // to 15.
    const auto iw = (float)juce::jmax(0, w - 2), ih = (float)juce::jmax(0, h - 2);
    leftArrow.clear();
    leftArrow.addTriangle(0.3f * iw, 0.5f * ih, 0.7f * iw, 0.25f * ih, 0.7f * iw, 0.75f * ih);
    rightArrow.clear();
    rightArrow.addTriangle(0.7f * iw, 0.5f * ih, 0.3f * iw, 0.25f * ih, 0.3f * iw, 0.75f * ih);
}

void QvCLAF_MenuButton2::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    updateGeometry(button);
    const auto& text = button.getButtonText();

    if (text == "<" || text == ">")
    {
        // A pressed arrow uses the text-on colour. Otherwise it uses the text-off colour at full
        // alpha when hovered or dragged, and 0.9 otherwise.
        g.setColour(button.isDown() ? button.findColour(juce::TextButton::textColourOnId)
                                    : button.findColour(juce::TextButton::textColourOffId)
                                          .withAlpha(button.isMouseOverOrDragging() ? 1.0f : 0.9f));
        g.fillPath(text == "<" ? leftArrow : rightArrow);
        return;
    }

    // Other texts use a fixed colour whatever the toggle state or colour ids.
    g.setColour(juce::Colour(0xffdddddd));
    g.setFont(QvLafDraw::aliasFont("Robot Bold", 0.58f * (float)textArea.getHeight()));
    QvLafDraw::fittedText(g, text, textArea);
}
