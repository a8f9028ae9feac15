#pragma once

#include "gui/seq/common/QvCellRow16.h"
#include "gui/seq/step16/Step16_StepButton.h"

/** The Step16 action row: one action selector per step. */
using Step16_StepButtonx16 = QvCellRow16<Step16_StepButton>;
