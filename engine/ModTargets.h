#pragma once

/** Common base of the readers of the modulation block: the master clock, the sequencer units and the
    modulation processor. */
class ModTargets
{
public:
    virtual ~ModTargets() = default;
};
