#pragma once

#include "laf/QvCLAF_Base.h"

/** The LFO waveform selector: a flat body and, for the texts "Sin", "Tri", "Up", "Down", "Squ" and "Rnd", a
    stroked waveform icon. The icons are rebuilt only when a button of another width paints. */
class QvCLAF_LfoButton : public QvCLAF_Base
{
public:
    QvCLAF_LfoButton();
    ~QvCLAF_LfoButton() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

    /** The icon for a waveform name as last built, or nullptr for a name that has none. */
    const juce::Path* iconFor(const juce::String& name) const;
    float getIconStrokeWidth() const noexcept { return iconStrokeWidth; }

private:
    void updateGeometry(const juce::Button&);

    int cachedWidth = 0;
    float iconStrokeWidth = 1.0f;
    juce::Path sinIcon, triIcon, upIcon, downIcon, squIcon, rndIcon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_LfoButton)
};
