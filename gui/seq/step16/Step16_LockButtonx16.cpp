#include "gui/seq/step16/Step16_LockButtonx16.h"

const juce::String Step16_LockButtonx16::tooltip{
    "when lock is active, that step will ignore randomize/clear action"};

Step16_LockButtonx16::Step16_LockButtonx16()
{
    const auto c = seqPanelColor_;
    for (auto& b : buttons)
    {
        b = std::make_unique<juce::TextButton>();
        b->setLookAndFeel(&lockLook);
        b->setClickingTogglesState(true);
        b->setTooltip(tooltip);
        b->setColour(juce::TextButton::buttonOnColourId, c);
        b->setColour(juce::TextButton::buttonColourId, c.withAlpha(0.25f));
        b->setColour(juce::TextButton::textColourOnId, c.brighter(0.2f));
        b->setColour(juce::TextButton::textColourOffId, c.withAlpha(0.25f));
        addAndMakeVisible(*b);
    }
    setOpaque(true);
}

Step16_LockButtonx16::~Step16_LockButtonx16()
{
    attachments.clear();
    for (auto& b : buttons)
        b->setLookAndFeel(nullptr);
}

void Step16_LockButtonx16::setAttachment(juce::AudioProcessorValueTreeState& state,
                                         const juce::String& prefix)
{
    attachments.clear();
    for (int i = 0; i < QvStepRow16::numSteps; ++i)
        attachments.push_back(
            QvParamAttach::attach(state, QvStepRow16::stepParamID(prefix, i), *buttons[(size_t)i], tooltip));
}

void Step16_LockButtonx16::setStartSize(int start, int size)
{
    QvStepRow16::dim(QvStepRow16::pointers(buttons), start, size, stepAlpha);
}

void Step16_LockButtonx16::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void Step16_LockButtonx16::resized()
{
    QvStepRow16::layout(QvStepRow16::pointers(buttons), getWidth(), getHeight(), 2);
}
