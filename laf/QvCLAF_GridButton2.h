#pragma once

#include "laf/QvCLAF_Base.h"

/** The cells of the modulation grid sequencer: a label with a frame on top and, below it, the cell that
   lights while toggled on. */
class QvCLAF_GridButton2 : public QvCLAF_Base
{
public:
    QvCLAF_GridButton2();
    ~QvCLAF_GridButton2() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

    /** The cell and the label area of a button of this size. */
    static juce::Rectangle<int> cellFor(int w, int h);
    static juce::Rectangle<int> labelAreaFor(int w, int h);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_GridButton2)
};
