#include "gui/seq/m5816/QvM5816_VeloSliderx16.h"

QvM5816_VeloSliderx16::QvM5816_VeloSliderx16()
{
    const auto c = seqPanelColor_;
    for (auto& s : sliders)
    {
        s = std::make_unique<juce::Slider>();
        s->setLookAndFeel(&veloLook);
        s->setSliderStyle(juce::Slider::LinearBar);
        s->setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
        s->setColour(juce::Slider::backgroundColourId, c.withAlpha(0.2f));
        s->setColour(juce::Slider::trackColourId, c.brighter(0.2f));
        s->setColour(juce::Slider::textBoxOutlineColourId, c.withAlpha(0.0f));
        addAndMakeVisible(*s);
    }
    setOpaque(true);
}

QvM5816_VeloSliderx16::~QvM5816_VeloSliderx16()
{
    attachments.clear();
    for (auto& s : sliders)
        s->setLookAndFeel(nullptr);
}

void QvM5816_VeloSliderx16::setAttachment(juce::AudioProcessorValueTreeState& state,
                                          const juce::String& prefix)
{
    attachments.clear();
    for (int i = 0; i < QvStepRow16::numSteps; ++i)
        attachments.push_back(
            QvParamAttach::attach(state, QvStepRow16::stepParamID(prefix, i), *sliders[(size_t)i]));
}

void QvM5816_VeloSliderx16::setStartSize(int start, int size)
{
    QvStepRow16::dim(QvStepRow16::pointers(sliders), start, size, stepAlpha);
}

void QvM5816_VeloSliderx16::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvM5816_VeloSliderx16::resized()
{
    const int c = QvStepRow16::cellWidth(getWidth()), g = getPropWidthInt(0.004f);
    for (int i = 0; i < QvStepRow16::numSteps; ++i)
        sliders[(size_t)i]->setBounds(i * c + g, 0, juce::jmax(0, c - 2 * g), getHeight());
}
