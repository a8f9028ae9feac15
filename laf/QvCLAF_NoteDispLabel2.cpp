/*
 * Paints a note-name label as bold text only, with bounds and text colour cached per label width.
 */
#include "laf/QvCLAF_NoteDispLabel2.h"

#include "laf/QvLafDraw.h"

QvCLAF_NoteDispLabel2::QvCLAF_NoteDispLabel2() = default;
QvCLAF_NoteDispLabel2::~QvCLAF_NoteDispLabel2() = default;

void QvCLAF_NoteDispLabel2::drawLabel(juce::Graphics& g, juce::Label& label)
{
    // Cached by width alone, so a height change at the same width keeps the old bounds until the
    // width changes.
    if (label.getWidth() != cachedWidth)
    {
        cachedWidth = label.getWidth();
        localBounds = label.getLocalBounds();
        // Taken with the size: a changed text colour shows after the next size change.
        textColour = label.findColour(juce::Label::textColourId);
    }

    // Font height is 88% of the cached height; a 20 px label gets 17.6.
    g.setFont(QvLafDraw::aliasFont("Robot Bold", 0.88f * (float)localBounds.getHeight()));
    g.setColour(textColour);
    QvLafDraw::fittedText(g, label.getText(), localBounds);
}

juce::Font QvCLAF_NoteDispLabel2::getLabelFont(juce::Label& label)
{
    return label.getFont();
}
