#include "gui/seq/common/QvTarvex_SeqPanel_StepLedx16.h"

QvTarvex_SeqPanel_StepLedx16::QvTarvex_SeqPanel_StepLedx16(UnitMaker makeUnit)
{
    for (int i = 0; i < QvStepRow16::numSteps; ++i)
    {
        auto& unit = units[(size_t)i];
        unit = makeUnit != nullptr ? makeUnit(i) : std::make_unique<QvTarvex_SeqPanel_StepLedUnit>();
        addAndMakeVisible(*unit);
    }
    setOpaque(true);
}

QvTarvex_SeqPanel_StepLedx16::~QvTarvex_SeqPanel_StepLedx16()
{
    stepValue.removeListener(this);
    cancelPendingUpdate();
}

void QvTarvex_SeqPanel_StepLedx16::setStepValSource(const juce::Value& source)
{
    stepValue.removeListener(this);
    stepValue.referTo(source);
    stepValue.addListener(this);
}

void QvTarvex_SeqPanel_StepLedx16::valueChanged(juce::Value&)
{
    if (!isEnabled())
        return;
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void QvTarvex_SeqPanel_StepLedx16::handleAsyncUpdate()
{
    const int v = juce::jmin(stepValue.toString().getIntValue(), QvStepRow16::numSteps - 1);
    if (v < 0)
    {
        for (auto& unit : units)
            unit->setLedState(false);
        return;
    }
    if (litIndex >= 0)
        units[(size_t)litIndex]->setLedState(false);
    units[(size_t)v]->setLedState(true);
    litIndex = v;
}

void QvTarvex_SeqPanel_StepLedx16::setStartSize(int start, int size)
{
    QvStepRow16::dim(QvStepRow16::pointers(units), start, size, stepAlpha);
}

void QvTarvex_SeqPanel_StepLedx16::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvTarvex_SeqPanel_StepLedx16::resized()
{
    QvStepRow16::layout(QvStepRow16::pointers(units), getWidth(), getHeight());
}
