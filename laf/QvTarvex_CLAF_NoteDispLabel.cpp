/*
 * Draws a note-name label as a faint fill of its background colour, the text in a heavy face, and
 * an open square bracket at each side. The bracket path, its stroke width and the bounds are
 * cached in the look object. They are rebuilt only when a label of another width paints.
 */
#include "laf/QvTarvex_CLAF_NoteDispLabel.h"

#include "laf/QvLafDraw.h"

QvTarvex_CLAF_NoteDispLabel::QvTarvex_CLAF_NoteDispLabel() = default;
QvTarvex_CLAF_NoteDispLabel::~QvTarvex_CLAF_NoteDispLabel() = default;

void QvTarvex_CLAF_NoteDispLabel::drawLabel(juce::Graphics& g, juce::Label& label)
{
    if (label.getWidth() != cachedWidth)
    {
        cachedWidth = label.getWidth();
        localBounds = label.getLocalBounds();
        const auto b = localBounds.toFloat();
        // Each bracket's arms reach 15% of the width inward: 12 pixels on an 80-pixel label.
        const auto a = 0.15f * b.getWidth();
        brackets.clear();
        brackets.startNewSubPath(b.getX() + a, b.getY());
        brackets.lineTo(b.getX(), b.getY());
        brackets.lineTo(b.getX(), b.getBottom());
        brackets.lineTo(b.getX() + a, b.getBottom());
        brackets.startNewSubPath(b.getRight() - a, b.getY());
        brackets.lineTo(b.getRight(), b.getY());
        brackets.lineTo(b.getRight(), b.getBottom());
        brackets.lineTo(b.getRight() - a, b.getBottom());
        // The stroke width is 13% of the height but at least 1 pixel: 2.6 for a 20-pixel label,
        // and 1 below a height of about 7.7.
        bracketStrokeWidth = juce::jmax(0.13f * b.getHeight(), 1.0f);
    }

    const auto background = label.findColour(juce::Label::backgroundColourId);
    g.fillAll(background.withAlpha(0.05f));
    // The font size comes from the cached bounds, while the text area below uses the label's
    // current bounds.
    g.setFont(QvLafDraw::aliasFont("Robot Black", 0.85f * (float)localBounds.getHeight()));
    g.setColour(label.findColour(juce::Label::textColourId));
    QvLafDraw::fittedText(g, label.getText(), label.getBorderSize().subtractedFrom(label.getLocalBounds()));
    g.setColour(background);
    // The brackets are stroked after the text, so they are drawn over it.
    g.strokePath(brackets, juce::PathStrokeType(bracketStrokeWidth));
}

juce::Font QvTarvex_CLAF_NoteDispLabel::getLabelFont(juce::Label& label)
{
    return label.getFont();
}
