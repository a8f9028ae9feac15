#pragma once

#include <JuceHeader.h>
#include "core/QvStateContent.h"

class QvParamNames;

/** Reads a host state blob straight into its content when it holds exactly the text the plug-in's own
    save writes (QvtarvexAudioProcessor::getStateInformation): the declaration, the state element with the
    version, the preset name and every parameter in table order, then the five pattern elements with their
    twelve patterns, each attribute once, in that order, on one line.

    Such text is what hosts hand back on every reload, and it parses and loads by name at a cost that
    dwarfs the load itself. Anything else, down to a single extra space or a number with a reference in it,
    is declined and takes the general road (QvStateFileReader), which gives the same content for every
    text accepted here: the text is plain ASCII, well-formed, names each attribute once, and holds
    references only in the preset name, only those the save writes. Any thread.
*/
class QvStateTextReader
{
public:
    /** Fills content and returns true for a blob in the layout copyXmlToBinary writes whose text is the
        plug-in's own layout; returns false, leaving content in any state, for every other blob. */
    static bool readBinary(const void* data, int sizeInBytes, const QvParamNames& names,
                           QvStateContent& content);
};
