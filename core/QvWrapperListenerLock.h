#pragma once

#include <JuceHeader.h>

/** Holds a processor's listener lock for its lifetime, on the message thread while the drain writes
    parameters.

    A plug-in wrapper listens to its processor and removes itself when the host frees the instance, on
    whichever thread the host frees it: JUCE's LV2 client does so on the host's thread, while the drain runs
    on the plug-in's own message thread. JUCE calls a processor's listeners about a parameter change without
    taking the lock its removal takes, so a removal could free the listener while the drain's change is
    calling it. Holding the lock across the drain makes the removal wait for the change to pass, and a change
    after it no longer finds the listener. Nothing takes this lock on the render thread. */
class QvWrapperListenerLock
{
public:
    explicit QvWrapperListenerLock(juce::AudioProcessor& processor);

private:
    const juce::ScopedLock lock;

    JUCE_DECLARE_NON_COPYABLE(QvWrapperListenerLock)
};
