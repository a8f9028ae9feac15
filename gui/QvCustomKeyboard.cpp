/*
 * Redraws the keys of the framework keyboard for the horizontal orientation only; any other
 * orientation falls through to the base drawing. White keys get an outline tinted by the press and
 * hover overlays, a squeezed label and a separator line. Black keys get a fill with the same
 * overlays and, while not pressed, a brighter inner strip. The orientation is fixed at
 * construction in keyOrientation and checked on every key drawn.
 */
#include "gui/QvCustomKeyboard.h"

QvCustomKeyboard::QvCustomKeyboard(juce::MidiKeyboardState& state,
                                   juce::MidiKeyboardComponent::Orientation orientation)
    : juce::MidiKeyboardComponent(state, orientation)
    , keyOrientation(orientation)
{
}

QvCustomKeyboard::~QvCustomKeyboard() = default;

void QvCustomKeyboard::drawWhiteNote(int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                                     bool isDown, bool isOver, juce::Colour lineColour,
                                     juce::Colour textColour)
{
    if (keyOrientation != horizontalKeyboard)
    {
        juce::MidiKeyboardComponent::drawWhiteNote(midiNoteNumber, g, area, isDown, isOver, lineColour,
                                                   textColour);
        return;
    }

    // An idle key starts transparent, so its outline is invisible; a press sets the down overlay
    // and hover is layered over that.
    auto c = juce::Colours::transparentWhite;
    if (isDown)
        c = findColour(keyDownOverlayColourId);
    if (isOver)
        c = c.overlaidWith(findColour(mouseOverKeyOverlayColourId));
    g.setColour(c);
    g.drawRect(area, 1.0f);

    const auto text = getWhiteNoteText(midiNoteNumber);
    if (text.isNotEmpty())
    {
        const float w = area.getWidth();
        g.setColour(textColour);
        // The font height is 0.9 of the key width, squeezed to 80% horizontally; a 20 px key gives
        // 18 px text, inset 1 px from the left and 2 px from the bottom.
        g.setFont(juce::Font(0.9f * w).withHorizontalScale(0.8f));
        g.drawText(text,
                   juce::Rectangle<float>(area.getX() + 1.0f, area.getY(), w - 1.0f, area.getHeight() - 2.0f),
                   juce::Justification::centredBottom, false);
    }

    if (!lineColour.isTransparent())
    {
        g.setColour(lineColour);
        // The separator runs down each key's left edge; only the last key of the range also gets
        // one on its right, closing the final edge.
        g.fillRect(area.withWidth(1.0f));
        if (midiNoteNumber == getRangeEnd())
            g.fillRect(area.withX(area.getRight()).withWidth(1.0f));
    }
}

void QvCustomKeyboard::drawBlackNote(int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                                     bool isDown, bool isOver, juce::Colour noteFillColour)
{
    if (keyOrientation != horizontalKeyboard)
    {
        juce::MidiKeyboardComponent::drawBlackNote(midiNoteNumber, g, area, isDown, isOver, noteFillColour);
        return;
    }

    auto c = noteFillColour;
    if (isDown)
        c = c.overlaidWith(findColour(keyDownOverlayColourId));
    if (isOver)
        c = c.overlaidWith(findColour(mouseOverKeyOverlayColourId));
    g.setColour(c);
    g.fillRect(area);

    // A pressed black key shows a flat fill with a border in its unpressed colour and no
    // highlight.
    if (isDown)
    {
        g.setColour(noteFillColour);
        g.drawRect(area, 1.0f);
        return;
    }
    // The inset is 1/8 of the smaller side, at least 1 px and truncated: a 12 x 60 key gives 1.5,
    // so 1 px; a 20 x 80 key gives 2.5, so 2 px.
    const float i = std::trunc(juce::jmax(0.125f * juce::jmin(area.getWidth(), area.getHeight()), 1.0f));
    g.setColour(c.brighter(0.4f));
    // The highlight covers the top 7/8 of the key's height, leaving the bottom band in the plain
    // fill.
    g.fillRect(juce::Rectangle<float>(area.getX() + i, area.getY(), area.getWidth() - 2.0f * i,
                                      0.875f * area.getHeight()));
}
