#pragma once

#include "gui/seq/hexa/QvHexaSeq_MultiSlider.h"

/** A titled group of weight or range sliders of the Hexa engine with a text under each column: the
    step, step-0 and octave weights show fixed texts, the velocity, gate and probability panels the
    column's value scaled (x 127 or x 100, rounded down). The six kinds differ only in their Kind.
    Message thread only. */
class QvHexaSeq_BehavePanel : public QvTarvex_GuiCommon
{
public:
    struct Kind
    {
        juce::String title;
        juce::StringArray columnTexts; // at construction; one per column
        juce::String prefix;           // the parameters are prefix + 1 .. n
        int scale = 0;                 // > 0: the column texts show value x scale
        bool wideTitle = false;
        bool velocityFonts = false;
    };
    static const Kind stepBehave, step0Behave, knobRangeBehave, veloBehave, gateBehave, probBehave;

    explicit QvHexaSeq_BehavePanel(const Kind& kind);
    ~QvHexaSeq_BehavePanel() override;

    void setAttachment(juce::AudioProcessorValueTreeState& state);
    void setMidiLearnState(bool on) { multiSlider->setMidiLearnState(on); }

    const Kind& getKind() const { return kind; }
    const juce::StringArray& getColumnTexts() const { return columnTexts; }
    QvHexaSeq_MultiSlider& getMultiSlider() { return *multiSlider; }

    void sliderValueChanged(juce::Slider* slider) override;
    void handleAsyncUpdate() override { repaint(); }
    void paint(juce::Graphics& g) override;
    void resized() override;
    void calcGuiBaseStuff();

private:
    void showValue(int column);

    const Kind& kind;
    juce::StringArray columnTexts;
    std::unique_ptr<QvHexaSeq_MultiSlider> multiSlider;
    juce::Rectangle<int> titleRect, sliderRect;
    std::vector<juce::Rectangle<int>> textCells;
    int band = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvHexaSeq_BehavePanel)
};
