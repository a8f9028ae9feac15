/*
 * Builds the row of sixteen gate-action selectors. Binding, state resync, start/size dimming and
 * layout are each applied to every selector, with the QvStepRow16 helpers giving the per-step
 * parameter IDs and the cell geometry.
 */
#include "gui/seq/m5816/QvM5816_StepBehavex16.h"

QvM5816_StepBehavex16::QvM5816_StepBehavex16()
{
    for (auto& s : selectors)
    {
        s = std::make_unique<QvM5816_StepBehaveButton>();
        addAndMakeVisible(*s);
    }
    setOpaque(true);
}

QvM5816_StepBehavex16::~QvM5816_StepBehavex16() = default;

void QvM5816_StepBehavex16::setAttachment(juce::AudioProcessorValueTreeState& state,
                                          const juce::String& prefix)
{
    // Selector i is bound to the per-step ID that stepParamID builds from the prefix and i.
    for (int i = 0; i < QvStepRow16::numSteps; ++i)
        selectors[(size_t)i]->setAttachment(state, QvStepRow16::stepParamID(prefix, i));
}

void QvM5816_StepBehavex16::buttonStateResync()
{
    // Each selector's buttons are brought back in line with its parameter value.
    for (auto& s : selectors)
        s->buttonStateResync();
}

void QvM5816_StepBehavex16::setStartSize(int start, int size)
{
    // Selectors outside the start/size range are drawn with stepAlpha.
    QvStepRow16::dim(QvStepRow16::pointers(selectors), start, size, stepAlpha);
}

void QvM5816_StepBehavex16::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvM5816_StepBehavex16::resized()
{
    QvStepRow16::layout(QvStepRow16::pointers(selectors), getWidth(), getHeight());
}
