/*
 * Each draw takes one or two uniform floats from the generator it is handed and maps them through
 * fixed thresholds onto normalised step values.
 */
#include "core/QvRandomiseOdds.h"

namespace QvRandomiseOdds
{
float uniform(juce::Random& r)
{
    return r.nextFloat();
}

float octave(juce::Random& r)
{
    const float u = r.nextFloat();
    // The thresholds split 0..1 into bands: u = 0.65 is below 0.7 but above 0.3, so it gives 0.5.
    return u <= 0.1f ? 0.0f : u <= 0.3f ? 0.25f : u < 0.7f ? 0.5f : u < 0.9f ? 0.75f : 1.0f;
}

float acidAccentOrSlide(juce::Random& r)
{
    return r.nextFloat() > 0.81f ? 1.0f : 0.0f;
}

float acidOnOff(juce::Random& r)
{
    return r.nextFloat() > 0.2f ? 1.0f : 0.0f;
}

float loudVelocity(juce::Random& r)
{
    // The square root pulls draws upward: u = 0.25 gives 0.5.
    return std::sqrt(r.nextFloat());
}

float stepCount(juce::Random& r)
{
    // A second, independent draw supplies the value only when the first one is above 0.57.
    return r.nextFloat() <= 0.57f ? 0.0f : r.nextFloat();
}

float gateAction(juce::Random& r)
{
    const float u = r.nextFloat();
    return u < 0.3f ? 0.0f : u < 0.6f ? 0.33f : u < 0.9f ? 0.66f : 1.0f;
}

float m5816Slide(juce::Random& r)
{
    return r.nextFloat() < 0.81f ? 0.0f : 1.0f;
}

float m5816Skip(juce::Random& r)
{
    return r.nextFloat() < 0.85f ? 0.0f : 1.0f;
}

float step16Action(juce::Random& r)
{
    const int n = r.nextInt(100);
    return n < 30   ? 0.0f
           : n < 48 ? 0.143f
           : n < 63 ? 0.286f
           : n < 73 ? 0.429f
           : n < 83 ? 0.572f
           : n < 93 ? 0.715f
           : n < 96 ? 0.858f
                    : 1.0f;
}

float darkButton1(juce::Random& r)
{
    const float u = r.nextFloat();
    return u < 0.46f ? 0.0f : u < 0.74f ? 0.5f : 1.0f;
}

float darkButton2(juce::Random& r)
{
    return r.nextFloat() < 0.7f ? 0.0f : 0.5f;
}
} // namespace QvRandomiseOdds
