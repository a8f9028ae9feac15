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
    // The generator's own choice of rate; a value beyond the knob's range names none.
    if (!(value >= 0.0 && value <= 1.0))
        return "none";
    return QvLfoUnit::getSyncedRateName(QvLfoUnit::getSyncedRateIndex((float)value));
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
