#pragma once

#include <JuceHeader.h>

/** Renders a component (the whole editor or one panel) into an image with the software renderer, headless,
    and saves it as PNG for a person to look at. */
class ComponentRender
{
public:
    /** The component and its children as they paint now, at scale. */
    static juce::Image render(juce::Component& component, float scale = 1.0f);
    /** Renders and writes a PNG; false when the file could not be written. */
    static bool savePng(juce::Component& component, const juce::File& file, float scale = 1.0f);
    /** A file in the test run's render folder ("renders" under the working folder, i.e. the build folder
        under ctest), created when missing. */
    static juce::File outputFile(const juce::String& name);
};
