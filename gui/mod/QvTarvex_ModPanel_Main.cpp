/*
 * Creates the two modulation units, each handed its generator's phase, output and position Values,
 * and the matrix. It splits the panel among them and paints only the background.
 */
#include "gui/mod/QvTarvex_ModPanel_Main.h"
#include "gui/mod/QvModLayout.h"

QvTarvex_ModPanel_Main::QvTarvex_ModPanel_Main(juce::AudioProcessorValueTreeState& state,
                                               juce::Value lfo1Phase, juce::Value lfo2Phase,
                                               juce::Value lfo1Output, juce::Value lfo2Output,
                                               juce::Value stepSeq1Position, juce::Value stepSeq2Position,
                                               juce::Value gridSeq1Position, juce::Value gridSeq2Position)
{
    unit0 = std::make_unique<QvTarvex_ModPanel_Unit>(state, 0, lfo1Phase, lfo1Output, stepSeq1Position,
                                                     gridSeq1Position);
    addAndMakeVisible(*unit0);
    unit1 = std::make_unique<QvTarvex_ModPanel_Unit>(state, 1, lfo2Phase, lfo2Output, stepSeq2Position,
                                                     gridSeq2Position);
    addAndMakeVisible(*unit1);
    matrix = std::make_unique<QvTarvex_ModPanel_ModMatrix>(state);
    addAndMakeVisible(*matrix);
    setOpaque(true);
}

// The children are released explicitly, matrix first, in the reverse order of their creation.
QvTarvex_ModPanel_Main::~QvTarvex_ModPanel_Main()
{
    matrix.reset();
    unit1.reset();
    unit0.reset();
}

QvTarvex_ModPanel_Main::Layout QvTarvex_ModPanel_Main::computeLayout(int w, int h)
{
    // The units take the left 63.2 % and split the height, with unit 1 taking any odd pixel, and
    // the matrix takes the rest. At 1000 x 501: c 632 and half 250, giving unit 0 {0, 0, 632,
    // 250}, unit 1 {0, 250, 632, 251} and the matrix {632, 0, 368, 501}.
    const int c = QvModLayout::trunc(w, 0.632f), half = QvModLayout::trunc(h, 0.5f);
    return {{0, 0, c, half}, {0, half, c, h - half}, {c, 0, w - c, h}};
}

void QvTarvex_ModPanel_Main::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvTarvex_ModPanel_Main::resized()
{
    layout = computeLayout(getWidth(), getHeight());
    unit0->setBounds(layout.unit0);
    unit1->setBounds(layout.unit1);
    matrix->setBounds(layout.matrix);
}
