#pragma once

#include "engine/QvFixedQueue.h"

/** A note that a unit started and has not ended yet, with the channel its note-on used. */
struct QvSoundingNote
{
    int note = 0;
    int channel = 1;
};

/** The engine's notes started and not yet ended, oldest first (render thread only). A unit appends through
    QvSeqUnitBase::makeNoteOn and removes the oldest entry through makeNoteOff; the engine ends what is left
    on a stopped block, at a trigger stop, at a unit reset and while muted, and has the unit forget its
    held notes each time. */
using QvSoundingNotes = QvFixedQueue<QvSoundingNote, 128>;
