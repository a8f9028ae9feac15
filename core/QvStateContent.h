#pragma once

#include <JuceHeader.h>
#include <array>
#include <vector>
#include "core/QvParamIndex.h"

/** What a state element holds that the state loader applies, read once: from a parsed element, or straight
    from the plug-in's own saved text (QvStateTextReader). Both roads give the same content for the same
    text, so the loader has one form of its input. */
struct QvStateContent
{
    juce::String presetName;
    /** By table index: the parameter's attribute read as a normalised value (clamped to 0..1), NaN where the
        attribute is missing or is not a finite number. */
    std::vector<float> values;
    /** By sequencer type: the stored values of the element's child at that position, pattern after pattern,
        each in the order of the type's run; empty where the element has no such child. */
    std::array<std::vector<float>, QvParamIndex::numSeqTypes> patterns;
};
