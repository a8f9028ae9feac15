#pragma once

#include "gui/QvTarvex_GuiCommon.h"
#include <array>

/** The LFO's waveform display: the chosen wave as a line and a glowing dot that runs along it with the
    LFO's phase; for the random wave a level line at the LFO's output with the dot on it.

    It listens to the phase Value (published by the engine at most every 40 ms) and reads the output
    Value; changes within one message-loop turn give one dot update. Message thread only. */
class LFO_WaveformDisp : public QvTarvex_GuiCommon
{
public:
    static constexpr int numPoints = 2048;
    static constexpr int numTableWaves = 5; // "Sin", "Tri", "Up", "Down", "Squ"
    static constexpr int randomWave = 5;

    LFO_WaveformDisp();
    ~LFO_WaveformDisp() override;

    void setBaseColor(juce::Colour colour) { baseColour = colour; }
    void setPhaseSource(const juce::Value& source);
    void setCurOutValSource(const juce::Value& source);
    /** Redraws the wave line at once when index differs from the current wave. */
    void setWaveformIndex(int index);
    int getWaveformIndex() const { return waveIndex; }

    /** Point i of table wave w, as fractions of the width and the height (0 at the top). */
    juce::Point<float> getTablePoint(int w, int i) const
    {
        return {xTable[(size_t)i], yTables[(size_t)w][(size_t)i]};
    }
    /** The dot's centre as last placed; no dot is shown while it is empty. */
    juce::Optional<juce::Point<float>> getDotCentre() const { return dotCentre; }
    const juce::Path& getWavePath() const { return wavePath; }
    float getStrokeWidth() const { return strokeWidth; }
    float getDotRadius() const { return dotRadius; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(juce::Value&) override;
    void handleAsyncUpdate() override;

private:
    void makeLfoTable();
    void calcWaveformPath();

    juce::Value phaseValue, outputValue;
    int waveIndex = 0;
    std::array<float, numPoints> xTable{};
    std::array<std::array<float, numPoints>, numTableWaves> yTables{};
    juce::Path wavePath, dotPath, glowPath;
    juce::Optional<juce::Point<float>> dotCentre;
    float width = 0.0f, height = 0.0f, dotRadius = 1.0f, strokeWidth = 1.0f;
    juce::Colour baseColour{0xff000000};
    bool fullRepaintDue = true; // the line changed: the dot's rectangle alone is not enough

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LFO_WaveformDisp)
};
