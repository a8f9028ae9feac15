/*
 * Fills the Step16 pitch row with sixteen pitch units and fans out each scale, root/transpose and
 * start/size change to all of them, leaving layout and dimming to QvStepRow16.
 */
#include "gui/seq/step16/Step16_Knobx16.h"

Step16_Knobx16::Step16_Knobx16()
{
    for (size_t i = 0; i < units.size(); ++i)
    {
        units[i] = std::make_unique<Step16_KnobUnit>();
        // Names are one-based: unit 0 is named "1".
        units[i]->setKnobName(juce::String((int)i + 1));
        addAndMakeVisible(*units[i]);
    }
    setOpaque(true);
}

Step16_Knobx16::~Step16_Knobx16() = default;

void Step16_Knobx16::setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                                   int index)
{
    // A bad index asserts in debug builds and is ignored otherwise, so no attachment lands outside
    // the array.
    jassert(juce::isPositiveAndBelow(index, QvStepRow16::numSteps));
    if (juce::isPositiveAndBelow(index, QvStepRow16::numSteps))
        units[(size_t)index]->setAttachment(state, parameterID);
}

void Step16_Knobx16::setCurScaleTable(const juce::String& text)
{
    for (auto& u : units)
        u->setCurScaleTable(text);
}

void Step16_Knobx16::setCurRootTranspState(int source)
{
    for (auto& u : units)
        u->setCurRootTranspState(source);
}

void Step16_Knobx16::setStartSize(int start, int size)
{
    QvStepRow16::dim(QvStepRow16::pointers(units), start, size, stepAlpha);
}

void Step16_Knobx16::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void Step16_Knobx16::resized()
{
    QvStepRow16::layout(QvStepRow16::pointers(units), getWidth(), getHeight());
}
