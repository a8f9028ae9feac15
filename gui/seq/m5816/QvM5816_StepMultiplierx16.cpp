#include "gui/seq/m5816/QvM5816_StepMultiplierx16.h"

QvM5816_StepMultiplierx16::QvM5816_StepMultiplierx16()
{
    const auto c = seqPanelColor_;
    for (auto& m : menus)
    {
        m = std::make_unique<juce::ComboBox>("M5816 step mul");
        m->setLookAndFeel(&menuLook);
        m->setEditableText(false);
        m->setJustificationType(juce::Justification::centredLeft);
        m->setScrollWheelEnabled(true);
        m->setColour(juce::ComboBox::backgroundColourId, mainBgColor_);
        m->setColour(juce::ComboBox::textColourId, c);
        m->setColour(juce::ComboBox::outlineColourId, c.withAlpha(0.5f));
        for (int k = 1; k <= 8; ++k)
            m->addItem("x" + juce::String(k), k);
        addAndMakeVisible(*m);
    }
    menuLook.setColour(juce::PopupMenu::backgroundColourId, c.darker(0.5f));
    menuLook.setColour(juce::PopupMenu::textColourId, mainBgColor_);
    menuLook.setColour(juce::PopupMenu::highlightedTextColourId, c.brighter(0.15f));
    menuLook.setColour(juce::PopupMenu::highlightedBackgroundColourId, mainBgColor_);
    setOpaque(true);
}

QvM5816_StepMultiplierx16::~QvM5816_StepMultiplierx16()
{
    attachments.clear();
    for (auto& m : menus)
        m->setLookAndFeel(nullptr);
}

void QvM5816_StepMultiplierx16::setAttachment(juce::AudioProcessorValueTreeState& state,
                                              const juce::String& prefix)
{
    attachments.clear();
    for (int i = 0; i < QvStepRow16::numSteps; ++i)
        attachments.push_back(
            QvParamAttach::attach(state, QvStepRow16::stepParamID(prefix, i), *menus[(size_t)i]));
}

void QvM5816_StepMultiplierx16::setStartSize(int start, int size)
{
    QvStepRow16::dim(QvStepRow16::pointers(menus), start, size, stepAlpha);
}

void QvM5816_StepMultiplierx16::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvM5816_StepMultiplierx16::resized()
{
    const int c = QvStepRow16::cellWidth(getWidth()), g = getPropWidthInt(0.004f);
    for (int i = 0; i < QvStepRow16::numSteps; ++i)
        menus[(size_t)i]->setBounds(i * c + g, 0, juce::jmax(0, c - 2 * g), getHeight());
}
