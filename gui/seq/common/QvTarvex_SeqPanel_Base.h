#pragma once

#include "gui/QvTarvex_GuiCommon.h"

/** The base of the five sequencer panels: a panel with its own layout step, which resized() calls first.
    Message thread only. */
class QvTarvex_SeqPanel_Base : public QvTarvex_GuiCommon
{
public:
    QvTarvex_SeqPanel_Base() = default;
    ~QvTarvex_SeqPanel_Base() override = default;

    /** Computes the children's rectangles from the panel's current size alone. */
    virtual void calcGuiBaseStuff() {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqPanel_Base)
};
