#pragma once

/** The sequencer engines, numbered as the "seqtype" parameter chooses them. Wherever an engine is picked
    by number (the units, stored patterns, learn groups, the tables of parameters and modulation targets),
    it is this number. */
namespace QvSeqTypes
{
enum SeqType : int
{
    acidType = 0,
    darkType = 1,
    m5816Type = 2,
    step16Type = 3,
    hexaType = 4,
    numSeqTypes
};

/** Belongs to no single engine. */
constexpr int noEngine = -1;
} // namespace QvSeqTypes
