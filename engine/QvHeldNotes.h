#pragma once

#include "engine/QvFixedQueue.h"

/** A note that a unit started and has not ended: its number, whether it is held past its gate (slide),
    and the channel its note-on used, so its note-off goes to the same channel. */
struct QvHeldNote
{
    int note = 0;
    bool hold = false;
    int channel = 1;
};

/** The notes a unit holds, oldest first (render thread only). A unit holds at most two at a time (a note
    and the sliding one under it); the spare room only makes a refused push impossible. */
using QvHeldNotes = QvFixedQueue<QvHeldNote, 4>;
