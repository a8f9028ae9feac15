#pragma once

#include "gui/seq/common/QvCellRow16.h"
#include "gui/seq/m5816/QvM5816_StepBehaveButton.h"

/** The M5816 gate-action row: one selector per step. */
using QvM5816_StepBehavex16 = QvCellRow16<QvM5816_StepBehaveButton>;
