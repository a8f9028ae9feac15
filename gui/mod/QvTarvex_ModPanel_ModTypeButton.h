#pragma once

#include "gui/QvRadioButtonBar.h"

/** A modulation unit's type selector: the radio buttons "LFO", "STEP" and "GRID" stacked in a column,
    bound to "mod_typemenu1" or "mod_typemenu2" (0 LFO, 1 step sequencer, 2 grid sequencer). */
class QvTarvex_ModPanel_ModTypeButton : public QvRadioButtonBar
{
public:
    QvTarvex_ModPanel_ModTypeButton(int unitIndex, int radioGroupId);

    void resized() override;
};
