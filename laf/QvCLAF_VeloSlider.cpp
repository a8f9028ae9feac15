/*
 * Draws a velocity slider as a right-angled wedge rising from bottom left to top right, plus a
 * filled part up to the value position and the velocity as a 0-to-127 number in the upper left.
 * Everything is drawn in the slider's background colour, with its alpha raised while hovered. The
 * wedge path and the bounds are members of the look object and are rebuilt only when a slider of
 * another width paints.
 */
#include "laf/QvCLAF_VeloSlider.h"

#include "laf/QvLafDraw.h"

QvCLAF_VeloSlider::QvCLAF_VeloSlider() = default;
QvCLAF_VeloSlider::~QvCLAF_VeloSlider() = default;

void QvCLAF_VeloSlider::drawLinearSlider(juce::Graphics& g, int, int, int width, int, float sliderPos, float,
                                         float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    if (width != cachedWidth)
    {
        cachedWidth = width;
        localBounds = slider.getLocalBounds();
        barRect = localBounds;
        const auto b = localBounds.toFloat();
        wedge.clear();
        wedge.startNewSubPath(b.getX(), b.getBottom());
        wedge.lineTo(b.getRight(), b.getY());
        wedge.lineTo(b.getRight(), b.getBottom());
        wedge.closeSubPath();
    }

    const auto v = slider.getValue();
    const bool hover = slider.isMouseOverOrDragging();
    const auto background = slider.findColour(juce::Slider::backgroundColourId);
    const int pos = (int)sliderPos;
    barRect.setRight(pos);

    juce::Path value;
    value.startNewSubPath((float)localBounds.getX(), (float)localBounds.getBottom());
    // The top corner sits at height × (1 − v), which lies on the wedge's slope when the position
    // is v of the width: a 20-pixel slider at v = 0.5 puts it at y = 10.
    value.lineTo((float)pos, (float)(int)((double)localBounds.getHeight() * (1.0 - v)));
    value.lineTo((float)pos, (float)localBounds.getBottom());
    value.closeSubPath();

    g.setColour(background.withAlpha(hover ? 1.0f : 0.9f));
    g.fillPath(value);
    g.setColour(background);
    g.fillPath(wedge);
    // The outline's alpha is zero unless the slider is hovered or dragged.
    g.setColour(background.withAlpha(hover ? 0.9f : 0.0f));
    g.strokePath(wedge, juce::PathStrokeType(1.0f));

    // The number's box is 0.38 of the width and 0.75 of the height, anchored top left where the
    // wedge is lowest.
    const int textHeight = (int)(0.75f * (float)localBounds.getHeight());
    g.setColour(background.withAlpha(hover ? 1.0f : 0.9f));
    g.setFont(QvLafDraw::aliasFont("Robot Medium", 0.93f * (float)textHeight));
    // The product is truncated, so v = 1 gives 127 and v = 0.5 gives 63.
    QvLafDraw::fittedText(g, juce::String((int)((float)v * 127.0f)),
                          {0, 0, (int)(0.38f * (float)localBounds.getWidth()), textHeight}, 0.1f,
                          juce::Justification::topLeft);
}
