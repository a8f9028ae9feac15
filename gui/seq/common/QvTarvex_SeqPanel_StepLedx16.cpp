/*
 * The row listens to a running-step Value. Each change, while enabled, posts an asynchronous
 * update, and the update switches off the previously lit light and lights the new one, or switches
 * all off for negative values.
 */
#include "gui/seq/common/QvTarvex_SeqPanel_StepLedx16.h"

QvTarvex_SeqPanel_StepLedx16::QvTarvex_SeqPanel_StepLedx16(const UnitMaker& makeUnit)
    : QvCellRow16(makeUnit)
{
}

QvTarvex_SeqPanel_StepLedx16::~QvTarvex_SeqPanel_StepLedx16()
{
    stepValue.removeListener(this);
    cancelPendingUpdate();
}

void QvTarvex_SeqPanel_StepLedx16::setStepValSource(const juce::Value& source)
{
    // Removing first avoids listening twice when a source is set again.
    stepValue.removeListener(this);
    stepValue.referTo(source);
    stepValue.addListener(this);
}

void QvTarvex_SeqPanel_StepLedx16::valueChanged(juce::Value&)
{
    // A disabled row drops the change; it shows nothing new until the next change after it is
    // re-enabled.
    if (!isEnabled())
        return;
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void QvTarvex_SeqPanel_StepLedx16::handleAsyncUpdate()
{
    // Only the upper end is clamped: 20 gives 15, and -1 passes through to the all-off branch.
    const int v = juce::jmin(stepValue.toString().getIntValue(), QvStepRow16::numSteps - 1);
    if (v < 0)
    {
        for (auto& unit : cells)
            unit->setLedState(false);
        return;
    }
    // Only the previously lit light needs switching off.
    if (litIndex >= 0)
        cells[(size_t)litIndex]->setLedState(false);
    cells[(size_t)v]->setLedState(true);
    litIndex = v;
}
