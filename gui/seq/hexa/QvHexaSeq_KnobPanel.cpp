/*
 * Holds seven Hexa knob units bound to prefix + 0..6, places knob 0 in the centre and knobs 1 to 6
 * on a hexagon, and lights the knob named by the shared step Value. Changes to that Value are
 * collapsed into one async update, which clears the last lit knob and lights the new one. The
 * lights follow only while the panel is enabled.
 */
#include "gui/seq/hexa/QvHexaSeq_KnobPanel.h"

QvHexaSeq_KnobPanel::QvHexaSeq_KnobPanel()
{
    for (int i = 0; i < numKnobs; ++i)
    {
        auto& unit = units[(size_t)i];
        unit = std::make_unique<QvHexaSeq_KnobUnit>();
        // Names "1" to "7", which the unit shows as 0 to 6.
        unit->setKnobName(juce::String(i + 1));
        addAndMakeVisible(*unit);
    }
    setOpaque(true);
}

QvHexaSeq_KnobPanel::~QvHexaSeq_KnobPanel()
{
    stepValue.removeListener(this);
    cancelPendingUpdate();
}

void QvHexaSeq_KnobPanel::setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& prefix)
{
    for (int i = 0; i < numKnobs; ++i)
        units[(size_t)i]->setAttachment(state, prefix + juce::String(i)); // counted from 0
}

void QvHexaSeq_KnobPanel::setCurScaleTable(const juce::String& text)
{
    for (auto& u : units)
        u->setCurScaleTable(text);
}

void QvHexaSeq_KnobPanel::setCurRootTranspState(int source)
{
    for (auto& u : units)
        u->setCurRootTranspState(source);
}

void QvHexaSeq_KnobPanel::setStepValSource(const juce::Value& source)
{
    // Removing first keeps a repeated call from adding the listener twice.
    stepValue.removeListener(this);
    stepValue.referTo(source);
    stepValue.addListener(this);
}

void QvHexaSeq_KnobPanel::valueChanged(juce::Value&)
{
    if (!isEnabled())
        return;
    // Deferred, so rapid changes collapse into one update.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void QvHexaSeq_KnobPanel::handleAsyncUpdate()
{
    const int v = stepValue.toString().getIntValue();
    // A negative step turns every light off; a value above 6, such as 9, lights knob 6.
    if (v < 0)
    {
        for (auto& u : units)
            u->setLedState(false);
        return;
    }
    if (litIndex >= 0)
        units[(size_t)litIndex]->setLedState(false);
    litIndex = juce::jmin(v, numKnobs - 1);
    units[(size_t)litIndex]->setLedState(true);
}

void QvHexaSeq_KnobPanel::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
    g.setColour(seqPanelColor_.darker(0.1f).withAlpha(0.35f));
    g.strokePath(lines, juce::PathStrokeType(lineThickness));
}

void QvHexaSeq_KnobPanel::calcGuiBaseStuff()
{
    const int W = getWidth(), H = getHeight();
    // Each unit is a square 23% of the width across; corner units sit at 15% or 85% of the width
    // and at 15%, 30%, 70% or 85% of the height.
    const int s = (int)((float)W * 0.23f);
    unitRects[0] = {W / 2 - s / 2, H / 2 - s / 2, s, s};
    const int cx = unitRects[0].getCentreX();
    const auto at = [&](int x, float fy)
    { return juce::Rectangle<int>(x - s / 2, getPropHeightInt(fy) - s / 2, s, s); };
    const int left = getPropWidthInt(0.15f), right = getPropWidthInt(0.85f);
    unitRects[1] = at(cx, 0.15f);
    unitRects[2] = at(right, 0.3f);
    unitRects[3] = at(right, 0.7f);
    unitRects[4] = at(cx, 0.85f);
    unitRects[5] = at(left, 0.7f);
    unitRects[6] = at(left, 0.3f);

    const auto centre = [this](int i) { return unitRects[i].getCentre().toFloat(); };
    lines.clear();
    // One path: the top-to-bottom diagonal, then the six edges back to knob 1, then the diagonals
    // 2-5 and 3-6.
    lines.startNewSubPath(centre(4));
    lines.lineTo(centre(1)); // the vertical diagonal
    for (int i : {2, 3, 4, 5, 6, 1})
        lines.lineTo(centre(i));
    lines.startNewSubPath(centre(2));
    lines.lineTo(centre(5));
    lines.startNewSubPath(centre(3));
    lines.lineTo(centre(6));
    // The line thickness is 1.1% of the height, at least 1 pixel.
    lineThickness = (float)juce::jmax(1, getPropHeightInt(0.011f));
}

void QvHexaSeq_KnobPanel::resized()
{
    calcGuiBaseStuff();
    for (int i = 0; i < numKnobs; ++i)
        units[(size_t)i]->setBounds(unitRects[i]);
}
