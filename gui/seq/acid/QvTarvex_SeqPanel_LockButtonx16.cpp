#include "gui/seq/acid/QvTarvex_SeqPanel_LockButtonx16.h"

const juce::String QvTarvex_SeqPanel_LockButtonx16::tooltip{
    "when lock is active, that step will ignore randomize/clear action"};

QvTarvex_SeqPanel_LockButtonx16::QvTarvex_SeqPanel_LockButtonx16()
{
    for (auto& button : buttons)
    {
        button = std::make_unique<juce::TextButton>();
        button->setLookAndFeel(&lockLook);
        button->setClickingTogglesState(true);
        button->setTooltip(tooltip);
        button->setColour(juce::TextButton::buttonOnColourId, seqPanelColor_);
        button->setColour(juce::TextButton::buttonColourId, seqPanelColor_.withAlpha(0.25f));
        addAndMakeVisible(*button);
    }
    setOpaque(true);
}

QvTarvex_SeqPanel_LockButtonx16::~QvTarvex_SeqPanel_LockButtonx16()
{
    attachments.clear();
    for (auto& button : buttons)
        button->setLookAndFeel(nullptr);
}

void QvTarvex_SeqPanel_LockButtonx16::setAttachment(juce::AudioProcessorValueTreeState& state,
                                                    const juce::String& parameterID, int index)
{
    if (juce::isPositiveAndBelow(index, QvStepRow16::numSteps))
        attachments.push_back(QvParamAttach::attach(state, parameterID, *buttons[(size_t)index], tooltip));
}

void QvTarvex_SeqPanel_LockButtonx16::setStartSize(int start, int size)
{
    QvStepRow16::dim(QvStepRow16::pointers(buttons), start, size, stepAlpha);
}

void QvTarvex_SeqPanel_LockButtonx16::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvTarvex_SeqPanel_LockButtonx16::resized()
{
    QvStepRow16::layout(QvStepRow16::pointers(buttons), getWidth(), getHeight(), 2);
}
