#pragma once

#include <JuceHeader.h>

/** The small layout arithmetic the modulation panels share. */
namespace QvModLayout
{
/** trunc(size x fraction) of a single-precision product. */
inline int trunc(int size, float fraction)
{
    return (int)((float)size * fraction);
}

/** r with its bottom edge moved to bottom (a top below it moves up to it, height 0). */
inline juce::Rectangle<int> withBottomAt(juce::Rectangle<int> r, int bottom)
{
    r.setBottom(bottom);
    return r;
}

/** The outline every generator panel draws: its bounds reduced by max(1, 1.4 % of its width). */
inline juce::Rectangle<int> outlineOf(const juce::Component& panel)
{
    return panel.getLocalBounds().reduced(juce::jmax(1, panel.proportionOfWidth(0.014f)));
}
} // namespace QvModLayout
