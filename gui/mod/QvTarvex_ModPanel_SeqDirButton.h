#pragma once

#include "gui/QvRadioButtonBar.h"

/** The running-direction bar of the modulation step and grid sequencers: six radio buttons ">", "<",
    "><1", "><2", "R1", "R2" joined into one strip, bound to a "_dir" parameter (0..5). */
class QvTarvex_ModPanel_SeqDirButton : public QvRadioButtonBar
{
public:
    QvTarvex_ModPanel_SeqDirButton(int unitIndex, int radioGroupId);

    void resized() override;
};
