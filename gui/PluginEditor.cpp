#include "gui/PluginEditor.h"
#include "core/PluginProcessor.h"

QvtarvexAudioProcessorEditor::QvtarvexAudioProcessorEditor(QvtarvexAudioProcessor& p)
    : juce::AudioProcessorEditor(p)
    , processor(p)
{
    const auto size = processor.getLastWidthHeight();
    setSize(size.x, size.y);
}

QvtarvexAudioProcessorEditor::~QvtarvexAudioProcessorEditor() = default;

void QvtarvexAudioProcessorEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff1e2226));
}
