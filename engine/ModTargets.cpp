/*
 * Gives ModTargets' virtual destructor its single out-of-line definition.
 */
#include "engine/ModTargets.h"

ModTargets::~ModTargets() = default;
