#pragma once

#include "gui/seq/common/QvCellRow16.h"
#include "gui/seq/step16/Step16_KnobUnit.h"

/** The Step16 pitch row: 16 vertical pitch bars named "1" to "16", each with its note name. */
using Step16_Knobx16 = QvCellRow16<Step16_KnobUnit>;
