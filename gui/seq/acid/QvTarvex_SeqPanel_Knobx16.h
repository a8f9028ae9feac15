#pragma once

#include "gui/seq/acid/QvTarvex_SeqPanel_KnobUnit.h"
#include "gui/seq/common/QvCellRow16.h"

/** The Acid panel's row of 16 pitch knob units named "1" to "16"; it hands the scale table and the
    root-and-transpose source to every unit. */
using QvTarvex_SeqPanel_Knobx16 = QvCellRow16<QvTarvex_SeqPanel_KnobUnit>;
