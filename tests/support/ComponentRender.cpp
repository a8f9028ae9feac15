/*
 * Turns a component and its children into a software-rendered snapshot and writes it as PNG.
 * savePng renders through render, and outputFile picks the path under the working folder.
 */
#include "support/ComponentRender.h"

juce::Image ComponentRender::render(juce::Component& component, float scale)
{
    return component.createComponentSnapshot(component.getLocalBounds(), true, scale);
}

bool ComponentRender::savePng(juce::Component& component, const juce::File& file, float scale)
{
    const auto image = render(component, scale);
    // Deleted first, because a FileOutputStream on an existing file appends, which would leave old
    // bytes in the PNG.
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream(image, out);
}

juce::File ComponentRender::outputFile(const juce::String& name)
{
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile("renders");
    folder.createDirectory();
    return folder.getChildFile(name);
}
