#include "gui/seq/common/QvTarvex_SeqPanel_OctButtonx16.h"

const juce::String QvTarvex_SeqPanel_OctButtonx16::tooltip{"octave state of this step ( -2 to +2 )"};

QvTarvex_SeqPanel_OctButtonx16::QvTarvex_SeqPanel_OctButtonx16()
{
    for (auto& slider : sliders)
    {
        slider = std::make_unique<juce::Slider>();
        slider->setLookAndFeel(&octLook);
        slider->setSliderStyle(juce::Slider::LinearHorizontal);
        slider->setTextBoxStyle(juce::Slider::NoTextBox, true, 20, 20);
        slider->setTooltip(tooltip);
        slider->setColour(juce::Slider::trackColourId, seqPanelColor_);
        slider->setColour(juce::Slider::backgroundColourId, seqPanelOffColor_);
        addAndMakeVisible(*slider);
    }
    setOpaque(true);
}

QvTarvex_SeqPanel_OctButtonx16::~QvTarvex_SeqPanel_OctButtonx16()
{
    attachments.clear();
    for (auto& slider : sliders)
        slider->setLookAndFeel(nullptr);
}

void QvTarvex_SeqPanel_OctButtonx16::setAttachment(juce::AudioProcessorValueTreeState& state,
                                                   const juce::String& parameterID, int index)
{
    if (juce::isPositiveAndBelow(index, QvStepRow16::numSteps))
        attachments.push_back(QvParamAttach::attach(state, parameterID, *sliders[(size_t)index], tooltip));
}

void QvTarvex_SeqPanel_OctButtonx16::setStartSize(int start, int size)
{
    QvStepRow16::dim(QvStepRow16::pointers(sliders), start, size, stepAlpha);
}

void QvTarvex_SeqPanel_OctButtonx16::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvTarvex_SeqPanel_OctButtonx16::resized()
{
    QvStepRow16::layout(QvStepRow16::pointers(sliders), getWidth(), getHeight());
}
