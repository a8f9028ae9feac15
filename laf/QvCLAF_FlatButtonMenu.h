#pragma once

#include "laf/QvCLAF_Base.h"

/** The per-step menus of the pattern chainer: a filled rounded box with the text centred, no arrow and no
    outline. The box bounds are kept until a box of another width paints. Message thread only. */
class QvCLAF_FlatButtonMenu : public QvCLAF_Base
{
public:
    QvCLAF_FlatButtonMenu();
    ~QvCLAF_FlatButtonMenu() override;

    void drawComboBox(juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont(juce::ComboBox&) override;
    void positionComboBoxText(juce::ComboBox&, juce::Label&) override;

private:
    juce::Rectangle<int> localBounds;
    juce::Rectangle<float> localBoundsF;
    int cachedWidth = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_FlatButtonMenu)
};
