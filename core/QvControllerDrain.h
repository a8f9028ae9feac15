#pragma once

#include <JuceHeader.h>
#include "core/QvMidiLearnHandler.h"

class QvParamBase;

/** Applies the MIDI controllers that the render thread queued to the parameters they are learned to. */
class QvControllerDrain
{
public:
    explicit QvControllerDrain(QvParamBase& params);

    /** Message thread: applies what was queued when the call began; the active engine's bindings win over
        the common ones. */
    void drain();
    /** Message thread: applies one queued controller. */
    void apply(const QvMidiLearnHandler::CcEvent& ev);

private:
    QvParamBase& params;

    JUCE_DECLARE_NON_COPYABLE(QvControllerDrain)
};
