#pragma once

#include "gui/QvTarvex_GuiCommon.h"

/** The base of the modulation step and grid rows: the place of the shared multi-step mouse cover, which
    hands every mouse event over a row to its handleMouse so that a drag paints across the steps. Until the
    cover is in, this is the plain panel base and each cell takes its own clicks: a press sets or toggles
    the step under the pointer, with no painting across steps. */
using QvModRowCover = QvTarvex_GuiCommon;

/** Whether the rows' base routes their mouse events to handleMouse. */
constexpr bool modRowCoverPaints = false;
