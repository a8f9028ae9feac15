#pragma once

#include <JuceHeader.h>
#include "core/QvParamTable.h"
#include <utility>

class QvParamBase;

/** Where each sequencer engine keeps its steps in the parameter table, for the commands that edit steps
    as a whole (rotate, randomize, reset, step record). */
namespace QvStepLanes
{
constexpr int numSteps = 16;

/** Step position 0..15 of any whole number, negative ones included. */
int wrapStep(int step);

/** A lane of 16 step parameters: the index of its step 1, its reset value and its randomize draw, as
    the parameter table's rows give them. */
using StepLane = QvParamTable::StepLane;

/** An engine whose step edits keep to its step window and spare its locked steps: Acid, M5816, Step16.
    The lane number numLanes selects every lane; lanes 0 and 1 are pitch and octave. */
struct WindowedEngine
{
    int startIndex;
    int sizeIndex;
    const StepLane* lanes;
    int numLanes;
    int lockStep1;
};

/** Sequencer type 0 (Acid), 2 (M5816) or 3 (Step16). */
const WindowedEngine& getWindowedEngine(int type);
/** True for the types getWindowedEngine takes. */
bool isWindowed(int type);

/** Dark's lanes: pitch, button 1, button 2. */
constexpr int numDarkLanes = 3;
const StepLane* getDarkLanes();

/** Hexa's pitch knobs, as a lane of numHexaPitchKnobs steps. */
const StepLane& getHexaKnobs();

/** The engine's step window as the parameters hold it now: its first step 0..15 and its number of
    steps 1..16. */
std::pair<int, int> getStepWindow(const QvParamBase& params, const WindowedEngine& engine);
} // namespace QvStepLanes
