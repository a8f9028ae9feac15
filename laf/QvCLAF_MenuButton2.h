#pragma once

#include "laf/QvCLAF_HeaderButtonBase.h"

/** The header's menu, preset and preset-step buttons: the shaded button shape, and either a triangle (texts
   "<" and ">") or the text in a constant light grey. */
class QvCLAF_MenuButton2 : public QvCLAF_HeaderButtonBase
{
public:
    QvCLAF_MenuButton2();
    ~QvCLAF_MenuButton2() override;

    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

private:
    void rebuildGeometry(int width, int height) override;

    juce::Path leftArrow, rightArrow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_MenuButton2)
};
