/*
 * Builds the row of 16 pitch knob units, each knob named by its step number from 1. Binding goes
 * one unit per call; the scale table and root source reach every unit, and dimming and layout use
 * the shared QvStepRow16 rules.
 */
#include "gui/seq/acid/QvTarvex_SeqPanel_Knobx16.h"

QvTarvex_SeqPanel_Knobx16::QvTarvex_SeqPanel_Knobx16()
{
    for (int i = 0; i < QvStepRow16::numSteps; ++i)
    {
        auto& unit = units[(size_t)i];
        unit = std::make_unique<QvTarvex_SeqPanel_KnobUnit>();
        unit->setKnobName(juce::String(i + 1));
        addAndMakeVisible(*unit);
    }
    // Opaque because paint fills the whole row.
    setOpaque(true);
}

QvTarvex_SeqPanel_Knobx16::~QvTarvex_SeqPanel_Knobx16() = default;

void QvTarvex_SeqPanel_Knobx16::setAttachment(juce::AudioProcessorValueTreeState& state,
                                              const juce::String& parameterID, int index)
{
    // An index outside 0..15 binds nothing.
    if (juce::isPositiveAndBelow(index, QvStepRow16::numSteps))
        units[(size_t)index]->setAttachment(state, parameterID);
}

void QvTarvex_SeqPanel_Knobx16::setCurScaleTable(const juce::String& text)
{
    for (auto& unit : units)
        unit->setCurScaleTable(text);
}

void QvTarvex_SeqPanel_Knobx16::setCurRootTranspState(int root)
{
    for (auto& unit : units)
        unit->setCurRootTranspState(root);
}

void QvTarvex_SeqPanel_Knobx16::setStartSize(int start, int size)
{
    // Start 4, size 3 keeps steps 4..7 at stepAlpha[0] and dims the other twelve.
    QvStepRow16::dim(QvStepRow16::pointers(units), start, size, stepAlpha);
}

void QvTarvex_SeqPanel_Knobx16::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvTarvex_SeqPanel_Knobx16::resized()
{
    // Width 330 gives 20-pixel cells; the last 10 pixels stay background.
    QvStepRow16::layout(QvStepRow16::pointers(units), getWidth(), getHeight());
}
