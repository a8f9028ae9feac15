#pragma once

#include "laf/QvCLAF_Base.h"

/** The restart, resync, copy and paste push buttons: the body lights in the button-on colour while held down.
 */
class QvCLAF_FlatPushButton : public QvCLAF_Base
{
public:
    QvCLAF_FlatPushButton();
    ~QvCLAF_FlatPushButton() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

    /** The text's point height for this button's size, text and component name. */
    static float textPointHeight(const juce::Button&);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_FlatPushButton)
};
