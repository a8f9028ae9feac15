#pragma once

#include "gui/mod/QvTarvex_ModPanel_ModMatrix.h"
#include "gui/mod/QvTarvex_ModPanel_Unit.h"

/** The modulation section: unit 0 (the first generator) above unit 1 (the second) on the left, the
    matrix on the right. It hands each unit the live Values of its generator and has no controls of its
    own. Message thread only. */
class QvTarvex_ModPanel_Main : public QvTarvex_GuiCommon
{
public:
    struct Layout
    {
        juce::Rectangle<int> unit0, unit1, matrix;
    };

    /** The Values in this order: LFO phases 1 and 2, LFO outputs 1 and 2, step-sequencer positions 1 and
        2, grid-sequencer positions 1 and 2. */
    QvTarvex_ModPanel_Main(juce::AudioProcessorValueTreeState& state, juce::Value lfo1Phase,
                           juce::Value lfo2Phase, juce::Value lfo1Output, juce::Value lfo2Output,
                           juce::Value stepSeq1Position, juce::Value stepSeq2Position,
                           juce::Value gridSeq1Position, juce::Value gridSeq2Position);
    ~QvTarvex_ModPanel_Main() override;

    static Layout computeLayout(int width, int height);

    QvTarvex_ModPanel_Unit& getUnit(int index) { return index == 0 ? *unit0 : *unit1; }
    QvTarvex_ModPanel_ModMatrix& getMatrix() { return *matrix; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::unique_ptr<QvTarvex_ModPanel_Unit> unit0, unit1;
    std::unique_ptr<QvTarvex_ModPanel_ModMatrix> matrix;
    Layout layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_ModPanel_Main)
};
