#pragma once

#include "gui/seq/common/QvCellRow16.h"
#include "gui/seq/common/QvTarvex_SeqPanel_StepLedUnit.h"
#include <functional>

/** A row of 16 running-step lights following the engine's running-step Value (-1 when stopped): the light
    of the playing step is on, the others off; values above 15 light step 16. Changes within one
    message-loop turn light only the last step. The row follows the Value only while it is enabled (its
    panel is the one shown). Engines with lights of their own look pass a maker of their units.
    Message thread only (the Value notifies its listeners there). */
class QvTarvex_SeqPanel_StepLedx16 : public QvCellRow16<QvTarvex_SeqPanel_StepLedUnit>
{
public:
    /** Makes the light of step index (0..15). */
    using UnitMaker = CellMaker;

    explicit QvTarvex_SeqPanel_StepLedx16(const UnitMaker& makeUnit = nullptr);
    ~QvTarvex_SeqPanel_StepLedx16() override;

    /** Follows source from now on. */
    void setStepValSource(const juce::Value& source);

    /** The step last lit, -1 before any. */
    int getLitIndex() const { return litIndex; }

    void valueChanged(juce::Value&) override;
    void handleAsyncUpdate() override;

private:
    juce::Value stepValue;
    int litIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqPanel_StepLedx16)
};
