#include <JuceHeader.h>
#include <benchmark/benchmark.h>
#include "core/PluginProcessor.h"
#include "gui/PluginEditor.h"
#include "host/QvHeadlessHost.h"
#include "host/QvRecordingWindow.h"

// The editor as a user meets it: opening it (construction and the first paint), repainting all of it, and
// what it paints while the host plays and nobody touches it, with the software renderer.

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

/** One second of a playing host with the editor open and untouched, paced in real time: after each block
    the message loop runs for the block's length (the processor publishes, the panels ask for repaints), then
    the window paints what was asked, as its next frame would. The time is the paint work alone. */
void EditorIdlePaint(benchmark::State& state)
{
    const int engine = (int)state.range(0);
    constexpr int w = 1126, h = 586, blockSize = 512;
    constexpr double sampleRate = 44100.0;
    QvtarvexAudioProcessor processor;
    processor.lastWidthHeight = {w, h};
    QvHeadlessHost host(processor, sampleRate, blockSize);
    host.prepare(blockSize);
    if (auto* seqType = processor.getValueTreeState()->getParameter("seqtype"))
        seqType->setValueNotifyingHost(seqType->convertTo0to1((float)engine));

    std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditor());
    {
        QvRecordingWindow window(*editor);
        auto* mm = juce::MessageManager::getInstance();
        mm->runDispatchLoopUntil(200);
        window.paintAll();
        host.setTempo(120.0);
        host.setPlaying(true);

        const int blocksPerSecond = juce::roundToInt(sampleRate / blockSize);
        const int blockMs = juce::roundToInt(1000.0 * blockSize / sampleRate);
        juce::int64 area = 0, updates = 0;
        double paintSeconds = 0.0;
        for (auto _ : state)
        {
            double seconds = 0.0;
            for (int b = 0; b < blocksPerSecond; ++b)
            {
                host.runBlock(blockSize);
                mm->runDispatchLoopUntil(blockMs);
                const auto start = juce::Time::getHighResolutionTicks();
                const auto painted = window.paintPending();
                seconds +=
                    juce::Time::highResolutionTicksToSeconds(juce::Time::getHighResolutionTicks() - start);
                if (painted > 0)
                {
                    area += painted;
                    ++updates;
                }
            }
            state.SetIterationTime(seconds);
            paintSeconds += seconds;
        }
        const auto iterations = (double)state.iterations();
        state.counters["paint_ms_per_s"] = 1000.0 * paintSeconds / iterations;
        state.counters["updates_per_s"] = (double)updates / iterations;
        state.counters["px_per_update"] = updates > 0 ? (double)area / (double)updates : 0.0;
        state.counters["window_pct_per_update"] =
            updates > 0 ? 100.0 * (double)area / (double)updates / (double)(w * h) : 0.0;
    }
    processor.editorBeingDeleted(editor.get());
}
} // namespace

BENCHMARK(EditorOpen)->Args({900, 468})->Args({1126, 586})->Unit(benchmark::kMillisecond);
BENCHMARK(EditorRepaint)->Args({900, 468})->Args({1126, 586})->Unit(benchmark::kMillisecond);
BENCHMARK(EditorIdlePaint)
    ->ArgName("engine")
    ->DenseRange(0, 4)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
