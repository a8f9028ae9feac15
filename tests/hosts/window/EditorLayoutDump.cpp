#include "core/PluginProcessor.h"
#include "gui/PluginEditor.h"
#include <iostream>

// Prints where the editor's controls lie, so the X input check knows where to click: the editor is built
// headless at a given size on a processor that has loaded a given state (the engine shown and the
// step-record area depend on it), and every showing component with a component ID, a name or a button
// text is printed with its bounds relative to the editor, one per line, tab-separated:
//     id  name  text  x  y  width  height
// Usage: qvt_editor_layout <width> <height> [state.xml]. Run it with a HOME of its own: the processor
// reads the per-user settings.

namespace
{
void dump(const juce::Component& editor, const juce::Component& c, std::ostream& out)
{
    for (auto* child : c.getChildren())
    {
        if (!child->isVisible())
            continue;
        juce::String text;
        if (auto* button = dynamic_cast<const juce::Button*>(child))
            text = button->getButtonText();
        const auto id = child->getComponentID(), name = child->getName();
        const auto r = editor.getLocalArea(child, child->getLocalBounds());
        if ((id.isNotEmpty() || name.isNotEmpty() || text.isNotEmpty()) && !r.isEmpty())
            out << id << '\t' << name << '\t' << text << '\t' << r.getX() << '\t' << r.getY() << '\t'
                << r.getWidth() << '\t' << r.getHeight() << '\n';
        dump(editor, *child, out);
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: qvt_editor_layout <width> <height> [state.xml]\n";
        return 2;
    }
    const juce::ScopedJuceInitialiser_GUI gui;
    int rc = 0;
    {
        QvtarvexAudioProcessor processor;
        // As a host does before it loads a state and opens the editor.
        processor.setRateAndBufferSizeDetails(44100.0, 512);
        processor.prepareToPlay(44100.0, 512);
        if (argc > 3)
        {
            auto xml = juce::parseXML(
                juce::File::getCurrentWorkingDirectory().getChildFile(argv[3]).loadFileAsString());
            if (xml == nullptr)
            {
                std::cerr << "cannot read the state " << argv[3] << "\n";
                return 1;
            }
            juce::MemoryBlock blob;
            juce::AudioProcessor::copyXmlToBinary(*xml, blob);
            processor.setStateInformation(blob.getData(), (int)blob.getSize());
        }
        std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditorIfNeeded());
        if (editor == nullptr)
            rc = 1;
        else
        {
            editor->setVisible(true);
            editor->setSize(juce::String(argv[1]).getIntValue(), juce::String(argv[2]).getIntValue());
            // The sequencer-type poll and the asynchronous updates show the stored engine's panel.
            juce::MessageManager::getInstance()->runDispatchLoopUntil(400);
            dump(*editor, *editor, std::cout);
            processor.editorBeingDeleted(editor.get());
        }
        processor.releaseResources();
    }
    return rc;
}
