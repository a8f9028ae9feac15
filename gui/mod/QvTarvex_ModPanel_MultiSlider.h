#pragma once

#include "gui/QvParamAttach.h"
#include "gui/seq/common/MultiSlider_MouseCover.h"
#include "laf/QvCLAF_FlatSlider.h"
#include <array>

/** The 16 step bars of a modulation step sequencer, painted by dragging: a press sets the bar under the
    pointer to the pointer's height and a drag sets every bar it passes over, each as its own gesture.
    A light marks the running step, following the sequencer's position Value. Message thread only. */
class QvTarvex_ModPanel_MultiSlider : public MultiSlider_MouseCover
{
public:
    static constexpr int numSteps = 16;
    static const juce::Colour lightColour;

    QvTarvex_ModPanel_MultiSlider(juce::Value stepSeqPosition, int unitIndex);
    ~QvTarvex_ModPanel_MultiSlider() override;

    /** Binds bar k (1..16) to prefix + k. The bars carry no component ID. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& prefix);

    juce::Slider& getBar(int index) { return bars[(size_t)index]; }
    /** The running-step light; it has no bounds until the position first moves off 0. */
    juce::Label& getLight() { return light; }
    int getCurrentPosition() const { return currentPosition; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(juce::Value&) override;
    void handleAsyncUpdate() override;
    void handleMouse(const juce::MouseEvent& e) override;
    void handleMouseWheel(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

private:
    /** The bar under x, x held within the bars' span. */
    int barAt(float x) const;

    QvCLAF_FlatSlider barLookAndFeel;
    const int unitIndex;
    int currentPosition = 0;
    juce::Value position;
    std::array<juce::Rectangle<int>, numSteps> barBounds;
    std::array<juce::Slider, numSteps> bars;
    std::array<std::unique_ptr<QvParamAttach::SliderAttachment>, numSteps> attachments;
    juce::Label light;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_ModPanel_MultiSlider)
};
