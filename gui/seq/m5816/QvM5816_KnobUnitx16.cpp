/*
 * Builds the M5816 pitch row of sixteen knob units named "1" to "16". Binding is by step index,
 * setCurScaleTable and setCurRootTranspState go to every unit, and the shared QvStepRow16 helpers
 * dim units outside the start/size range and lay the units out across the row.
 */
#include "gui/seq/m5816/QvM5816_KnobUnitx16.h"

QvM5816_KnobUnitx16::QvM5816_KnobUnitx16()
{
    for (size_t i = 0; i < units.size(); ++i)
    {
        units[i] = std::make_unique<QvM5816_KnobUnit>();
        // Step i is shown as i + 1, so the names run from "1" to "16".
        units[i]->setKnobName(juce::String((int)i + 1));
        addAndMakeVisible(*units[i]);
    }
    setOpaque(true);
}

QvM5816_KnobUnitx16::~QvM5816_KnobUnitx16() = default;

void QvM5816_KnobUnitx16::setAttachment(juce::AudioProcessorValueTreeState& state,
                                        const juce::String& pitchID, const juce::String& lockID, int index)
{
    // Debug builds stop on a bad index; release builds skip it and leave every unit unbound by
    // this call.
    jassert(juce::isPositiveAndBelow(index, QvStepRow16::numSteps));
    if (juce::isPositiveAndBelow(index, QvStepRow16::numSteps))
        units[(size_t)index]->setAttachment(state, pitchID, lockID);
}

void QvM5816_KnobUnitx16::setCurScaleTable(const juce::String& text)
{
    for (auto& u : units)
        u->setCurScaleTable(text);
}

void QvM5816_KnobUnitx16::setCurRootTranspState(int source)
{
    for (auto& u : units)
        u->setCurRootTranspState(source);
}

void QvM5816_KnobUnitx16::setStartSize(int start, int size)
{
    // Units outside the range given by start and size are drawn with stepAlpha.
    QvStepRow16::dim(QvStepRow16::pointers(units), start, size, stepAlpha);
}

void QvM5816_KnobUnitx16::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvM5816_KnobUnitx16::resized()
{
    QvStepRow16::layout(QvStepRow16::pointers(units), getWidth(), getHeight());
}
