#pragma once

#include <JuceHeader.h>

/** Runs the message loop for a while, so timers, async updates and posted reactions take place. */
inline void pump(int ms = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(ms);
}
