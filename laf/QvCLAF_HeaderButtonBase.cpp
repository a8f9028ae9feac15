/*
 * Shared background for header buttons. The first paint at a new width builds the text area and
 * rounded shape, then rebuildGeometry lets a subclass rebuild its own paths; each paint fills the
 * shape through drawButtonShape in a shaded colour. The cache belongs to the look object, so
 * buttons of equal width but other heights share one geometry.
 */
#include "laf/QvCLAF_HeaderButtonBase.h"

#include "laf/QvLafDraw.h"

QvCLAF_HeaderButtonBase::QvCLAF_HeaderButtonBase() = default;
QvCLAF_HeaderButtonBase::~QvCLAF_HeaderButtonBase() = default;

// Does nothing here; subclasses override it for their own paths.
void QvCLAF_HeaderButtonBase::rebuildGeometry(int, int) {}

void QvCLAF_HeaderButtonBase::updateGeometry(const juce::Button& button)
{
    const int w = button.getWidth(), h = button.getHeight();
    // Keyed on width only; cachedWidth starts at 0, so the first nonzero-width paint builds.
    if (w == cachedWidth)
        return;

    cachedWidth = w;
    // A 1-pixel-high button gives shapeHeight 0, an empty path and no body drawn.
    shapeHeight = h - 1;
    textArea = QvLafDraw::textArea(w, h);
    shape = shapeHeight > 0 ? QvLafDraw::roundedBody(button) : juce::Path();
    // Called last, so an override sees the new width, text area and shape.
    rebuildGeometry(w, h);
}

void QvCLAF_HeaderButtonBase::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                                   const juce::Colour& backgroundColour,
                                                   bool isMouseOverButton, bool isButtonDown)
{
    updateGeometry(button);
    const auto colour = QvLafDraw::shaded(button, backgroundColour, 0.9f, 0.9f,
                                          isMouseOverButton || isButtonDown, isButtonDown);
    if (shapeHeight > 0)
        drawButtonShape(g, shape, colour, (float)shapeHeight);
}
