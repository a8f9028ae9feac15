#pragma once

#include "laf/QvCLAF_Base.h"

/** The flat text button of radio rows and option buttons: a shaded rounded body, an outline while hovered,
   and the text in "Robot Bold" sized by the text or the component name (QvLookNames: goct, knobRange,
   trigMode). */
class QvCLAF_FlatButton : public QvCLAF_Base
{
public:
    QvCLAF_FlatButton();
    ~QvCLAF_FlatButton() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

    /** The text's point height for this button's size, text and component name. */
    static float textPointHeight(const juce::Button&);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_FlatButton)
};
