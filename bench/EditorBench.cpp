#include <JuceHeader.h>
#include <benchmark/benchmark.h>
#include "core/PluginProcessor.h"
#include "gui/PluginEditor.h"

// The editor as a user meets it: opening it (construction and the first paint) and repainting all of it,
// with the software renderer. Panels show up here as they land.

namespace
{
/** Paints the whole editor into a software image, as a first paint or a full repaint does. */
void paintAll(juce::Component& editor, juce::Image& image)
{
    juce::Graphics g(image);
    editor.paintEntireComponent(g, false);
}

juce::Image makeImage(int w, int h)
{
    return juce::Image(juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
}

void EditorOpen(benchmark::State& state)
{
    const int w = (int)state.range(0), h = (int)state.range(1);
    QvtarvexAudioProcessor processor;
    processor.lastWidthHeight = {w, h};
    auto image = makeImage(w, h);
    for (auto _ : state)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditor());
        paintAll(*editor, image);
        processor.editorBeingDeleted(editor.get());
        editor.reset();
    }
}

void EditorRepaint(benchmark::State& state)
{
    const int w = (int)state.range(0), h = (int)state.range(1);
    QvtarvexAudioProcessor processor;
    processor.lastWidthHeight = {w, h};
    std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditor());
    auto image = makeImage(w, h);
    paintAll(*editor, image);
    for (auto _ : state)
        paintAll(*editor, image);
    processor.editorBeingDeleted(editor.get());
}
} // namespace

BENCHMARK(EditorOpen)->Args({900, 468})->Args({1126, 586})->Unit(benchmark::kMillisecond);
BENCHMARK(EditorRepaint)->Args({900, 468})->Args({1126, 586})->Unit(benchmark::kMillisecond);
