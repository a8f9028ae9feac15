#pragma once

#include "gui/seq/common/QvCellRow16.h"
#include "gui/seq/m5816/QvM5816_KnobUnit.h"

/** The M5816 pitch row: 16 knob units named "1" to "16", each with its note name and lock switch (bound
    by setAttachment(state, pitchID, lockID, index)). */
using QvM5816_KnobUnitx16 = QvCellRow16<QvM5816_KnobUnit>;
