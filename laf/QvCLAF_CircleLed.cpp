/*
 * Paints a light label as a thick ring in the label's background colour with the label text fitted
 * into its lower-right corner. The ring path and both rectangles are cached and rebuilt only when
 * the painted label's width differs from the cached one.
 */
#include "laf/QvCLAF_CircleLed.h"

#include "laf/QvLafDraw.h"

QvCLAF_CircleLed::QvCLAF_CircleLed() = default;
QvCLAF_CircleLed::~QvCLAF_CircleLed() = default;

void QvCLAF_CircleLed::drawLabel(juce::Graphics& g, juce::Label& label)
{
    if (label.getWidth() != cachedWidth)
    {
        cachedWidth = label.getWidth();
        const auto local = label.getLocalBounds();
        const int x = local.getX(), y = local.getY(), w = local.getWidth(), h = local.getHeight();
        // For a 50-pixel label: inset round(4) = 4 per side, a 42-pixel circle, and a stroke of
        // 0.08 * 42 = 3.36 truncated to 3.
        circleRect = local.reduced(label.proportionOfWidth(0.08f));
        ring.clear();
        ring.addEllipse(circleRect.toFloat());
        // The stroked outline replaces the ellipse in ring, so fillPath paints a ring, not a disc.
        juce::PathStrokeType((float)(int)(0.08f * (float)circleRect.getWidth()), juce::PathStrokeType::curved,
                             juce::PathStrokeType::rounded)
            .createStrokedPath(ring, ring);
        // The corner box starts at 70% of the width and 75% of the height; jmin keeps the start
        // inside the bounds.
        const int left = juce::jmin(w, (int)(0.7f * (float)w)), top = juce::jmin(h, (int)(0.75f * (float)h));
        cornerTextRect = {x + left, y + top, w - left, h - top};
    }

    g.setColour(label.findColour(juce::Label::backgroundColourId));
    g.fillPath(ring);
    g.setColour(label.findColour(juce::Label::textColourId));
    g.setFont(QvLafDraw::aliasFontOfHeight("Robot Bold", (float)cornerTextRect.getHeight()));
    QvLafDraw::fittedText(g, label.getText(), cornerTextRect, 0.3f, juce::Justification::bottomRight);
}
