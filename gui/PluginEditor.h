#pragma once

#include <JuceHeader.h>

class QvtarvexAudioProcessor;

/** The plug-in's editor window. Created by the processor on the message thread, owned and deleted by the
    host; it keeps a reference to the processor for its commands and never owns it. */
class QvtarvexAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit QvtarvexAudioProcessorEditor(QvtarvexAudioProcessor& processor);
    ~QvtarvexAudioProcessorEditor() override;

    void paint(juce::Graphics& g) override;

private:
    QvtarvexAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvtarvexAudioProcessorEditor)
};
