#include "gui/QvPopupSlider.h"
#include "engine/QvLfoUnit.h"

juce::String QvPopupSlider::getTextFromValue(double value)
{
    switch (displayMode)
    {
        case lfoRate:
            return synced ? getSyncedLfoRateDisp(value) : getLfoRateDisp(value);
        case percentage:
            return getDryWetLevel(value);
        default:
            return {};
    }
}

juce::String QvPopupSlider::getSyncedLfoRateDisp(double value)
{
    const auto* name = QvLfoUnit::getSyncedRateName((int)(value * (QvLfoUnit::numSyncedRates - 1)));
    return name != nullptr ? juce::String(name) : juce::String("none");
}

juce::String QvPopupSlider::getLfoRateDisp(double value)
{
    // Never rounds up: the text shows at most the rate that plays.
    const double hz = QvLfoUnit::getFreeRate((float)value);
    return juce::String(std::floor((float)(hz * 1000.0)) * 0.001) + " Hz";
}

juce::String QvPopupSlider::getDryWetLevel(double value)
{
    return juce::String(juce::jlimit(0.0, 100.0, std::floor(100.0 * value))) + " %";
}
