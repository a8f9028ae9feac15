/*
 * Builds the four matrix slot rows and binds row k to the IDs that QvModAssignPanel::parameterIDs
 * gives for slot k + 1. It stacks the rows inside a rounded outline drawn in the matrix colour;
 * resized stores the layout that paint reads.
 */
#include "gui/mod/QvTarvex_ModPanel_ModMatrix.h"
#include "gui/mod/QvModLayout.h"

QvTarvex_ModPanel_ModMatrix::QvTarvex_ModPanel_ModMatrix(juce::AudioProcessorValueTreeState& state)
{
    for (int slot = 0; slot < numSlots; ++slot)
    {
        addAndMakeVisible(rows[(size_t)slot]);
        rows[(size_t)slot].setAttachment(state, QvModAssignPanel::parameterIDs(slot + 1));
    }
    setOpaque(true);
}

// These sizes are rounded against the width and height passed in, so the layout can be computed
// without a component.
QvTarvex_ModPanel_ModMatrix::Layout QvTarvex_ModPanel_ModMatrix::computeLayout(int w, int h)
{
    const auto pw = [w](float f) { return juce::roundToInt(f * (float)w); };
    const auto ph = [h](float f) { return juce::roundToInt(f * (float)h); };

    Layout l;
    const int m1 = juce::jmax(1, pw(0.025f));
    const int p99 = pw(0.99f);
    const int left = pw(0.01f);
    // The outline runs from 1 % of the width to 99 % less the top margin, and its height is kept
    // non-negative. At 400 x 600: m1 10, left 4, giving the outline {4, 10, 386, 580}.
    const int ow = p99 - juce::jmin(m1, p99);
    l.outline = {left, m1, ow, juce::jmax(0, h - 2 * m1)};

    const int m3 = juce::jmax(1, pw(0.03f));
    const int rh = QvModLayout::trunc(l.outline.getHeight(), 0.165f);
    int y = juce::jmax(1, ph(0.085f));
    // Each row is 16.5 % of the outline's height, with a gap of 7.3 % of the panel height. In the
    // example, rh is 95 and the rows sit at y 51, 190, 329 and 468, each {16, y, 362, 95}.
    for (auto& row : l.rows)
    {
        row = {left + m3, y, juce::jmax(0, ow - 2 * m3), rh};
        y += rh + ph(0.073f);
    }
    return l;
}

void QvTarvex_ModPanel_ModMatrix::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
    g.setColour(modMatrixPanelColor_);
    g.drawRoundedRectangle(layout.outline.toFloat(), 4.0f, 1.0f);
}

void QvTarvex_ModPanel_ModMatrix::resized()
{
    layout = computeLayout(getWidth(), getHeight());
    for (int slot = 0; slot < numSlots; ++slot)
        rows[(size_t)slot].setBounds(layout.rows[(size_t)slot]);
}
