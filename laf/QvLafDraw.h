#pragma once

#include <JuceHeader.h>

/** Small drawing helpers that several looks share. Message thread only. */
namespace QvLafDraw
{
/** A font of one of the typeface aliases, with the bold flag, sized by point height. */
inline juce::Font aliasFont(const char* alias, float pointHeight)
{
    return juce::Font(alias, 10.0f, juce::Font::bold).withPointHeight(pointHeight);
}

/** A font of one of the typeface aliases, with the bold flag, sized by font height. */
inline juce::Font aliasFontOfHeight(const char* alias, float height)
{
    return juce::Font(alias, height, juce::Font::bold);
}

/** One line of text fitted into an area, centred unless told otherwise. */
inline void fittedText(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                       float minScale = 0.3f, juce::Justification just = juce::Justification::centred)
{
    g.drawFittedText(text, area, just, 1, minScale);
}

/** The button's text area: (2, 1, w - 4, h - 2), never negative. */
inline juce::Rectangle<int> textArea(int w, int h)
{
    return {2, 1, juce::jmax(0, w - 4), juce::jmax(0, h - 2)};
}

/** A rounded rectangle at (0.5, 0.5) of (w - 1, h - 1), radius 4, square where the button is connected;
    empty when the button has no room for it. */
inline juce::Path roundedBody(const juce::Button& b)
{
    juce::Path p;
    const auto w = (float)b.getWidth() - 1.0f, h = (float)b.getHeight() - 1.0f;
    if (w <= 0.0f || h <= 0.0f)
        return p;
    const bool l = b.isConnectedOnLeft(), r = b.isConnectedOnRight();
    const bool t = b.isConnectedOnTop(), bo = b.isConnectedOnBottom();
    p.addRoundedRectangle(0.5f, 0.5f, w, h, 4.0f, 4.0f, !(l || t), !(r || t), !(l || bo), !(r || bo));
    return p;
}

/** The shared colour shading of flat buttons: saturation times 1.3 with keyboard focus (else s), alpha times
   a when enabled (else 0.5), then contrasting by 0.2 (down) or 0.1 while `highlight` holds. */
inline juce::Colour shaded(const juce::Button& b, juce::Colour c, float s, float a, bool highlight,
                           bool isDown)
{
    c = c.withMultipliedSaturation(b.hasKeyboardFocus(true) ? 1.3f : s)
            .withMultipliedAlpha(b.isEnabled() ? a : 0.5f);
    return highlight ? c.contrasting(isDown ? 0.2f : 0.1f) : c;
}

/** Four L-shaped open paths, one at each corner of `r`, each leg `len` long. */
inline juce::Path cornerBrackets(juce::Rectangle<float> r, float len)
{
    juce::Path p;
    const auto l = r.getX(), t = r.getY(), rt = r.getRight(), b = r.getBottom();
    p.startNewSubPath(l, t + len);
    p.lineTo(l, t);
    p.lineTo(l + len, t);
    p.startNewSubPath(rt - len, t);
    p.lineTo(rt, t);
    p.lineTo(rt, t + len);
    p.startNewSubPath(rt, b - len);
    p.lineTo(rt, b);
    p.lineTo(rt - len, b);
    p.startNewSubPath(l + len, b);
    p.lineTo(l, b);
    p.lineTo(l, b - len);
    return p;
}

/** The flat button background: the shaded background colour filling the rounded body, outlined in the
    button-on colour at `outlineAlpha` while the mouse is over the button. */
inline void flatBackground(juce::Graphics& g, const juce::Button& b, juce::Colour background,
                           bool isMouseOver, bool isDown, float outlineAlpha)
{
    const auto body = roundedBody(b);
    g.setColour(shaded(b, background, 1.0f, 1.0f, isMouseOver || isDown, isDown));
    g.fillPath(body);
    if (isMouseOver)
    {
        g.setColour(b.findColour(juce::TextButton::buttonOnColourId).withAlpha(outlineAlpha));
        g.strokePath(body, juce::PathStrokeType(1.0f));
    }
}

/** `textColourOffId` made brighter by 0.7 while hovered. */
inline juce::Colour hoverBrightenedOff(const juce::Button& b, bool hovered)
{
    const auto c = b.findColour(juce::TextButton::textColourOffId);
    return hovered ? c.brighter(0.7f) : c;
}
} // namespace QvLafDraw
