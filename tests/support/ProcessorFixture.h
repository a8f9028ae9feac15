#pragma once

#include "TestHome.h"
#include "core/PluginProcessor.h"

/** A processor in a temporary HOME with the parameter access the core tests share. Processor is the
    plug-in's processor or a subclass of it that records what it receives. */
template <typename Processor = QvtarvexAudioProcessor> class ProcessorFixture : public TempHomeTest
{
protected:
    int indexOf(const juce::String& id) { return processor.getParamProfile().indexOf(id); }
    juce::RangedAudioParameter* param(const juce::String& id)
    {
        return processor.getValueTreeState()->getParameter(id);
    }
    /** The parameter's current value in its own range. */
    float valueOf(const juce::String& id) { return param(id)->convertFrom0to1(param(id)->getValue()); }
    /** Sets a parameter to a value in its own range, as an editor control would. */
    void set(const juce::String& id, float value)
    {
        processor.setValueToValueTree(indexOf(id), value / processor.getMaxValue(indexOf(id)));
    }

    /** Moves a parameter to a value in its own range as host automation does. */
    void automate(const juce::String& id, float value)
    {
        param(id)->setValueNotifyingHost(param(id)->convertTo0to1(value));
    }

    Processor processor;
};
