#pragma once

#include <JuceHeader.h>
#include <vector>

/** Drives components with mouse events headless, the way the framework routes a click: the component that
    receives it is the one the root finds under the point (hit tests included) while the real-time modifier
    state holds the pressed button and keys, which is what a control reads during the click. */
class MouseDriver
{
public:
    /** The modifiers of a plain left click, a right click and a control-click. */
    static juce::ModifierKeys left();
    static juce::ModifierKeys right();
    static juce::ModifierKeys controlLeft();

    /** Presses and releases at point (in root's coordinates) on whatever lies there; returns it. */
    static juce::Component* click(juce::Component& root, juce::Point<int> point,
                                  juce::ModifierKeys mods = left());
    /** Presses and releases in the middle of target, routed through root. */
    static juce::Component* clickOn(juce::Component& root, juce::Component& target,
                                    juce::ModifierKeys mods = left());
    /** Presses at path's first point, drags through every further point in order and releases at the last,
        all on the component found under the first (as the framework keeps a drag on the pressed component).
     */
    static juce::Component* dragPath(juce::Component& root, const std::vector<juce::Point<int>>& path,
                                     juce::ModifierKeys mods = left());
    /** Presses at from, drags to to, releases there, all on the component found under from. */
    static juce::Component* drag(juce::Component& root, juce::Point<int> from, juce::Point<int> to,
                                 juce::ModifierKeys mods = left());
};
