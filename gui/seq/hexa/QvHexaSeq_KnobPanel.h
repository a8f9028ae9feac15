#pragma once

#include "gui/seq/hexa/QvHexaSeq_KnobUnit.h"

/** The seven Hexa pitch knobs: knob 0 in the centre, 1 to 6 clockwise from the top on the corners of a
    hexagon, joined along its edges and long diagonals. The light of the knob the engine plays is on, and
    only while the panel is enabled (shown) does it follow. Message thread only. */
class QvHexaSeq_KnobPanel : public QvTarvex_GuiCommon
{
public:
    static constexpr int numKnobs = 7;

    QvHexaSeq_KnobPanel();
    ~QvHexaSeq_KnobPanel() override;

    /** Binds knob i (0..6) to prefix + i. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& prefix);
    void setCurScaleTable(const juce::String& text);
    void setCurRootTranspState(int source);
    void setStepValSource(const juce::Value& source);

    QvHexaSeq_KnobUnit& getUnit(int index) { return *units[(size_t)index]; }

    void valueChanged(juce::Value&) override;
    void handleAsyncUpdate() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void calcGuiBaseStuff();

private:
    std::array<std::unique_ptr<QvHexaSeq_KnobUnit>, numKnobs> units;
    juce::Value stepValue;
    int litIndex = -1;
    juce::Rectangle<int> unitRects[numKnobs];
    juce::Path lines;
    float lineThickness = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvHexaSeq_KnobPanel)
};
