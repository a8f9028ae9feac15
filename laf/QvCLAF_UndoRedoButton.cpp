/*
 * Draws the undo and redo buttons as one icon path filled in the button's text colour. The path is
 * the redo shape, mirrored for the button whose component ID is "undo", then scaled into an area
 * inset by margins. iconFor rebuilds the path on every paint from the button's current size.
 */
#include "laf/QvCLAF_UndoRedoButton.h"

#include "laf/QvIconPaths.h"

QvCLAF_UndoRedoButton::QvCLAF_UndoRedoButton() = default;
QvCLAF_UndoRedoButton::~QvCLAF_UndoRedoButton() = default;

juce::Path QvCLAF_UndoRedoButton::iconFor(const juce::Button& button)
{
    juce::Path icon;
    icon.loadPathFromData(QvIconPaths::svg_redo, QvIconPaths::svg_redo_size);
    if (button.getComponentID() == "undo")
        icon.applyTransform(juce::AffineTransform::scale(-1.0f, 1.0f));

    const int w = button.getWidth(), h = button.getHeight();
    // The margins are 10% of the width and 18% of the height, each at least 2 pixels: a 30×20
    // button gives dx = 3, dy = 3 and a 24×14 area.
    const int dx = juce::jmax(2, (int)(0.1f * (float)w)), dy = juce::jmax(2, (int)(0.18f * (float)h));
    const juce::Rectangle<float> area((float)dx, (float)dy, (float)juce::jmax(0, w - 2 * dx),
                                      (float)juce::jmax(0, h - 2 * dy));
    // A button too small for its margins gets an empty path, so nothing is filled.
    if (area.isEmpty())
        return {};
    icon.applyTransform(icon.getTransformToScaleToFit(area, true));
    return icon;
}

void QvCLAF_UndoRedoButton::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The on colour is used only while the button is held down.
    g.setColour(button.findColour(button.isDown() ? juce::TextButton::textColourOnId
                                                  : juce::TextButton::textColourOffId));
    g.fillPath(iconFor(button));
}
