#pragma once

#include "laf/QvCLAF_Base.h"

/** The MIDI output channel menu: no box; the label inside is drawn as a shaded button (constant dark grey)
   with the text centred. Message thread only. */
class QvCLAF_MidiChCombo : public QvCLAF_Base
{
public:
    QvCLAF_MidiChCombo();
    ~QvCLAF_MidiChCombo() override;

    void drawComboBox(juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont(juce::ComboBox&) override;
    juce::Label* createComboBoxTextBox(juce::ComboBox&) override;
    void positionComboBoxText(juce::ComboBox&, juce::Label&) override;
    void drawLabel(juce::Graphics&, juce::Label&) override;

    /** The shape and its height as built by the last drawLabel. */
    const juce::Path& getShape() const noexcept { return shape; }
    int getShapeHeight() const noexcept { return shapeHeight; }

private:
    juce::Rectangle<int> labelBounds;
    const juce::Colour baseColour{0xff121212};
    juce::Path shape;
    int shapeHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_MidiChCombo)
};
