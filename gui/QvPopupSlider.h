#pragma once

#include <JuceHeader.h>

/** A slider whose value text (for its value pop-up) reads as an LFO rate or a percentage instead of the
    plain number. The rate text names what the LFO generator plays: its frequency, or while synced the
    note length of its tempo-synced rate. Message thread only. */
class QvPopupSlider : public juce::Slider
{
public:
    enum DisplayMode
    {
        noText = 0,
        lfoRate = 1,
        percentage = 2
    };

    /** One of DisplayMode; any other value gives no text. */
    int displayMode = noText;
    /** Read in lfoRate mode only: true shows the synced note length, false the frequency. */
    bool synced = false;

    juce::String getTextFromValue(double value) override;

    /** The name of the synced rate the LFO selects for a rate value, or "none" for a value beyond 0..1. */
    static juce::String getSyncedLfoRateDisp(double value);
    /** The free rate the LFO runs at for a rate value, floored to three decimals, with " Hz". */
    static juce::String getLfoRateDisp(double value);
    /** floor(100 x value) limited to 0..100, with " %". */
    static juce::String getDryWetLevel(double value);
};
