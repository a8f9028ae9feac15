/*
 * Paints the octave selector as five equal segments centred in the slider. Only the segment at the
 * integer value is lit, and a frame appears while hovered. The segment rectangles are rebuilt only
 * when the width changes, and getSegments exposes them.
 */
#include "laf/QvCLAF_OctSlider.h"

QvCLAF_OctSlider::QvCLAF_OctSlider() = default;
QvCLAF_OctSlider::~QvCLAF_OctSlider() = default;

void QvCLAF_OctSlider::drawLinearSlider(juce::Graphics& g, int, int, int width, int, float, float, float,
                                        juce::Slider::SliderStyle, juce::Slider& slider)
{
    if (width != cachedWidth)
    {
        cachedWidth = width;
        // Local coordinates throughout, so a slider placed anywhere in its parent draws within itself.
        frameRect = slider.getLocalBounds();
        const int w = frameRect.getWidth(), h = frameRect.getHeight();
        // For w = 100: s = 13, gap = 4, middle = 44. The segments then start at 10, 27, 44, 61 and
        // 78 and end at 91.
        const int s = (int)(0.133f * (float)w), gap = juce::jmax((int)(0.04f * (float)w), 1);
        const int middle = (int)(0.5f * (float)w) - s / 2;
        for (int k = 0; k < 5; ++k)
            segments[(size_t)k] = {middle + (k - 2) * (s + gap), 0, s, h};
    }

    // The value is truncated to an int. Any value outside 0–4 lights no segment.
    const int n = (int)slider.getValue();
    const auto track = slider.findColour(juce::Slider::trackColourId);
    const auto background = slider.findColour(juce::Slider::backgroundColourId);
    for (int k = 0; k < 5; ++k)
    {
        g.setColour(k == n ? track : background);
        g.fillRect(segments[(size_t)k]);
    }

    if (slider.isMouseOverOrDragging())
    {
        g.setColour(track.withAlpha(0.48f));
        // A 1 px frame in the track colour at 48% alpha.
        g.drawRect(frameRect, 1);
    }
}
