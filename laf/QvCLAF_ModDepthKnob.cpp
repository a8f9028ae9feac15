/*
 * Draws the bipolar modulation-depth knob. It shows background arcs, a value arc running from near
 * the top toward the side of the current value, minus and plus marks, and corner brackets while
 * hovered and enabled. The radius, centre, background arcs and brackets are rebuilt only when the
 * width changes, while the colours are reread on every paint. valueArcAngles is static, so the
 * value span can be computed without painting.
 */
#include "laf/QvCLAF_ModDepthKnob.h"

#include "laf/QvLafDraw.h"

namespace
{
// Adds each span as a separate arc on one circle, then replaces the path with its stroked outline
// with rounded ends. The result is filled rather than stroked.
juce::Path strokedArcs(float cx, float cy, float r, std::initializer_list<std::pair<float, float>> spans,
                       float thickness)
{
    juce::Path arcs;
    for (auto [from, to] : spans)
        arcs.addCentredArc(cx, cy, r, r, 0.0f, from, to, true);
    juce::PathStrokeType(thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath(arcs, arcs, {}, 1.0f);
    return arcs;
}
} // namespace

QvCLAF_ModDepthKnob::QvCLAF_ModDepthKnob() = default;
QvCLAF_ModDepthKnob::~QvCLAF_ModDepthKnob() = default;

std::optional<std::pair<float, float>> QvCLAF_ModDepthKnob::valueArcAngles(float startAngle, float endAngle,
                                                                           float sliderPos)
{
    // The sweep is proportional to the distance from the centre position. With start -2.5 and end
    // 2.5, sliderPos 0.8 gives an arc from 0.1 to 1.5, and 0.2 gives one from -0.1 to -1.5.
    // Exactly 0.5 gives no arc.
    const auto sweep = (endAngle - startAngle) * (sliderPos - 0.5f);
    if (sliderPos < 0.5f)
        return std::pair{-0.1f, sweep};
    if (sliderPos > 0.5f)
        return std::pair{0.1f, sweep};
    return std::nullopt;
}

void QvCLAF_ModDepthKnob::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height,
                                           float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                                           juce::Slider& slider)
{
    if (width != cachedWidth)
    {
        cachedWidth = width;
        localBounds = slider.getLocalBounds();
        // The radius uses integer halves minus 2, so 40x40 gives 18. The arcs sit at 90% of that,
        // 16.2, and are 13% of the width thick, 5.2.
        radius = (float)(juce::jmin(width / 2, height / 2) - 2);
        centreX = (float)x + 0.5f * (float)width;
        centreY = (float)y + 0.5f * (float)height;
        backgroundArcs = strokedArcs(centreX, centreY, 0.9f * radius,
                                     {{arcAngle1, arcAngle2}, {arcAngle3, arcAngle4}}, 0.13f * (float)width);
        brackets = QvLafDraw::cornerBrackets(localBounds.toFloat(), 0.18f * (float)localBounds.getWidth());
        // The bracket stroke is 7% of the width, but at least one pixel.
        bracketStrokeWidth = juce::jmax(0.07f * (float)width, 1.0f);
    }

    // A disabled knob never shows the hover brackets or the track-coloured marks.
    const bool hover = slider.isMouseOverOrDragging() && slider.isEnabled();
    outlineColour = slider.findColour(juce::Slider::textBoxOutlineColourId);
    trackColour = slider.findColour(juce::Slider::trackColourId);
    highlightColour = slider.findColour(juce::Slider::textBoxHighlightColourId);
    markColour = hover ? trackColour : slider.findColour(juce::Slider::textBoxTextColourId);

    if (hover)
    {
        g.setColour(highlightColour.brighter(0.3f));
        g.strokePath(brackets, juce::PathStrokeType(bracketStrokeWidth));
    }

    g.setColour(outlineColour);
    g.fillPath(backgroundArcs);

    if (const auto span = valueArcAngles(rotaryStartAngle, rotaryEndAngle, sliderPos))
    {
        g.setColour(trackColour.withAlpha(0.95f));
        g.fillPath(strokedArcs(centreX, centreY, 0.9f * radius, {*span}, 0.13f * (float)width));
    }

    // The marks box is inset on each side by 29% of the width, truncated and capped at half of
    // each size. A 40x40 knob gives an inset of 11, leaving an 18-pixel box.
    const int m = (int)(0.29f * (float)localBounds.getWidth());
    const auto marks = localBounds.reduced(juce::jmin(m, localBounds.getWidth() / 2),
                                           juce::jmin(m, localBounds.getHeight() / 2));
    g.setColour(markColour.darker(0.4f));
    g.setFont(QvLafDraw::aliasFont("Robot Bold", 0.8f * (float)marks.getHeight()));
    // Both marks share one box, "-" pinned to its left edge and "+" to its right.
    QvLafDraw::fittedText(g, "-", marks, 0.3f, juce::Justification::left);
    QvLafDraw::fittedText(g, "+", marks, 0.3f, juce::Justification::right);
}
