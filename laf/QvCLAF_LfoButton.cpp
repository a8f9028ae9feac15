/*
 * Draws the LFO waveform buttons as a flat body with a stroked icon chosen by the button text.
 * Both paint callbacks first call updateGeometry. It rebuilds all six icon paths and the stroke
 * width only when the painted width differs from the last one, so buttons of the same width reuse
 * them. drawButtonText then asks iconFor which of those paths matches the text and strokes it.
 */
#include "laf/QvCLAF_LfoButton.h"

#include "laf/QvLafDraw.h"

QvCLAF_LfoButton::QvCLAF_LfoButton() = default;
QvCLAF_LfoButton::~QvCLAF_LfoButton() = default;

void QvCLAF_LfoButton::updateGeometry(const juce::Button& button)
{
    const int w = button.getWidth();
    // Only the width is compared, so a button with the same width and a different height keeps the
    // paths built for the earlier height.
    if (w == cachedWidth)
        return;
    // cachedWidth starts at 0, so the first paint of a button with nonzero width builds the paths.
    // A zero-width button never builds them, and iconFor then hands out empty paths.
    cachedWidth = w;

    // The icons fill a square of 85% of the shorter side, centred horizontally. For a 40x20
    // button, side is 17, x0 is 11.5, xM is 20 and xR is 28.5.
    const auto side = 0.85f * (float)juce::jmin(w, button.getHeight());
    const auto x0 = 0.5f * (float)w - 0.5f * side, xM = x0 + 0.5f * side, xR = x0 + side;
    // Heights are measured from the button's top edge, not from the icon square's.
    const auto yB = 0.93f * side, yT = 0.2f * side, yM = 0.5f * side;

    // Replaces the path with one open subpath through the points in the given order.
    auto polyline = [](juce::Path& p, std::initializer_list<juce::Point<float>> points)
    {
        p.clear();
        bool first = true;
        for (auto pt : points)
        {
            if (first)
                p.startNewSubPath(pt);
            else
                p.lineTo(pt);
            first = false;
        }
    };

    sinIcon.clear();
    sinIcon.startNewSubPath(x0, yB);
    // The control point lies above the top edge at -0.5*side, so the curve peaks midway between it
    // and the baseline. For side 17 the apex is at about 3.7.
    sinIcon.quadraticTo(xM, -0.5f * side, xR, yB);
    polyline(triIcon, {{x0, yB}, {xM, yT}, {xR, yB}});
    polyline(upIcon, {{x0, yB}, {xR, yT}});
    polyline(downIcon, {{x0, yT}, {xR, yB}});
    polyline(squIcon, {{x0, yT}, {xM, yT}, {xM, yB}, {xR, yB}});
    // s is 0.165 of the side, so the five steps reach 0.825*side and the last segment runs the
    // remaining 0.175*side to xR.
    const auto s = 0.165f * side;
    polyline(rndIcon, {{x0, yM},
                       {x0 + s, yM},
                       {x0 + s, 0.4f * side},
                       {x0 + 2 * s, 0.4f * side},
                       {x0 + 2 * s, yB},
                       {x0 + 3 * s, yB},
                       {x0 + 3 * s, 0.71f * side},
                       {x0 + 4 * s, 0.71f * side},
                       {x0 + 4 * s, yT},
                       {x0 + 5 * s, yT},
                       {x0 + 5 * s, yM},
                       {xR, yM}});
    // The stroke width scales with the icon but never drops below one pixel. Side 17 gives 1.36.
    iconStrokeWidth = juce::jmax(1.0f, 0.08f * side);
}

const juce::Path* QvCLAF_LfoButton::iconFor(const juce::String& name) const
{
    // The comparisons are exact and case-sensitive. Any other text gets nullptr, so only the body
    // is drawn.
    if (name == "Sin")
        return &sinIcon;
    if (name == "Tri")
        return &triIcon;
    if (name == "Up")
        return &upIcon;
    if (name == "Down")
        return &downIcon;
    if (name == "Squ")
        return &squIcon;
    if (name == "Rnd")
        return &rndIcon;
    return nullptr;
}

void QvCLAF_LfoButton::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                            const juce::Colour& backgroundColour, bool isMouseOverButton,
                                            bool isButtonDown)
{
    // Either callback may paint first, so both refresh the geometry.
    updateGeometry(button);
    QvLafDraw::flatBackground(g, button, backgroundColour, isMouseOverButton, isButtonDown, 0.7f);
}

void QvCLAF_LfoButton::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    updateGeometry(button);
    g.setColour(button.getToggleState() ? button.findColour(juce::TextButton::textColourOnId)
                                        : QvLafDraw::hoverBrightenedOff(button, button.isMouseOver(false)));
    if (const auto* icon = iconFor(button.getButtonText()))
        g.strokePath(*icon, juce::PathStrokeType(iconStrokeWidth));
}
