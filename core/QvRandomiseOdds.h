#pragma once

#include <JuceHeader.h>

/** The odds of the randomize command: one draw per kind of step value, each returning a normalised value
    (0..1) taken from the generator it is handed. */
namespace QvRandomiseOdds
{
/** Any value, evenly. */
float uniform(juce::Random& r);
/** Octaves 0..4 with 10, 20, 40, 20 and 10 per cent. */
float octave(juce::Random& r);
/** Acid accent or slide on with 19 per cent. */
float acidAccentOrSlide(juce::Random& r);
/** Acid step on with 80 per cent. */
float acidOnOff(juce::Random& r);
/** Velocities leaning loud. */
float loudVelocity(juce::Random& r);
/** M5816 step count: mostly a single step. */
float stepCount(juce::Random& r);
/** M5816 gate actions 0..3 with 30, 30, 30 and 10 per cent. */
float gateAction(juce::Random& r);
/** M5816 slide on with 19 per cent. */
float m5816Slide(juce::Random& r);
/** M5816 skip on with 15 per cent. */
float m5816Skip(juce::Random& r);
/** Step16 actions 0..7 with 30, 18, 15, 10, 10, 10, 3 and 4 per cent. */
float step16Action(juce::Random& r);
/** Dark button 1: On, Off, Skip with 46, 28 and 26 per cent. */
float darkButton1(juce::Random& r);
/** Dark button 2: Cont or Jump; Stop is never drawn. */
float darkButton2(juce::Random& r);
} // namespace QvRandomiseOdds
