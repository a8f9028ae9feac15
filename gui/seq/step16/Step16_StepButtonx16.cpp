/*
 * Fills the Step16 action row with sixteen selectors and fans out attachment, resync and
 * start/size dimming to each one. Layout and dimming go through QvStepRow16, as in the pitch row.
 */
#include "gui/seq/step16/Step16_StepButtonx16.h"

Step16_StepButtonx16::Step16_StepButtonx16()
{
    for (auto& s : selectors)
    {
        s = std::make_unique<Step16_StepButton>();
        addAndMakeVisible(*s);
    }
    setOpaque(true);
}

Step16_StepButtonx16::~Step16_StepButtonx16() = default;

void Step16_StepButtonx16::setAttachment(juce::AudioProcessorValueTreeState& state,
                                         const juce::String& prefix)
{
    // Each selector's parameter ID is the prefix plus its step index, built by
    // QvStepRow16::stepParamID.
    for (int i = 0; i < QvStepRow16::numSteps; ++i)
        selectors[(size_t)i]->setAttachment(state, QvStepRow16::stepParamID(prefix, i));
}

void Step16_StepButtonx16::buttonStateResync()
{
    for (auto& s : selectors)
        s->buttonStateResync();
}

void Step16_StepButtonx16::setStartSize(int start, int size)
{
    QvStepRow16::dim(QvStepRow16::pointers(selectors), start, size, stepAlpha);
}

void Step16_StepButtonx16::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void Step16_StepButtonx16::resized()
{
    QvStepRow16::layout(QvStepRow16::pointers(selectors), getWidth(), getHeight());
}
