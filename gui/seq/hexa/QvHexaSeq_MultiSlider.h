#pragma once

#include "gui/QvParamAttach.h"
#include "gui/seq/common/MultiSlider_MouseCover.h"
#include "laf/QvCLAF_HexaSlider.h"

/** A group of n vertical sliders edited by drawing: every mouse event with a button down sets the column
    under the pointer to the mouse height as one complete gesture (no interpolation between events;
    left of the first column is the first, right of the last the last). While MIDI learn is on the
    sliders take their own clicks instead. Message thread only. */
class QvHexaSeq_MultiSlider : public MultiSlider_MouseCover
{
public:
    explicit QvHexaSeq_MultiSlider(int n);
    ~QvHexaSeq_MultiSlider() override;

    /** Binds slider i to prefix + (i + 1), which becomes its component ID. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& prefix);
    void addListener(juce::Slider::Listener* listener);
    /** Slider i's value, 0 when there is no slider i. */
    float getSliderValue(int i) const;
    void setMidiLearnState(bool on);

    int getNumSliders() const { return (int)sliders.size(); }
    juce::Slider& getSlider(int i) { return *sliders[(size_t)i]; }

    void handleMouse(const juce::MouseEvent& e) override;
    void handleMouseWheel(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void calcGuiBaseStuff();

private:
    /** The slider under x, clamped to the columns; null without sliders. */
    juce::Slider* sliderAt(int x);

    QvCLAF_HexaSlider sliderLook;
    std::vector<std::unique_ptr<juce::Slider>> sliders;
    std::vector<std::unique_ptr<QvParamAttach::SliderAttachment>> attachments;
    std::vector<juce::Rectangle<int>> columns;
    juce::Path outline;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvHexaSeq_MultiSlider)
};
