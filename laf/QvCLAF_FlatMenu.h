#pragma once

#include "laf/QvCLAF_Base.h"

/** Flat combo boxes and the popup menus they open: a flat box with a 1-pixel outline and an up-and-down
   double arrow, the text at the left, and popup items measured against the box's height. Reads the box's
   colours and the popup colours set on this look object. Message thread only. */
class QvCLAF_FlatMenu : public QvCLAF_Base
{
public:
    QvCLAF_FlatMenu();
    ~QvCLAF_FlatMenu() override;

    void drawPopupMenuItem(juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                           const juce::String& shortcutKeyText, const juce::Drawable* icon,
                           const juce::Colour* textColour) override;
    void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                   int& idealWidth, int& idealHeight) override;
    void drawMenuBarBackground(juce::Graphics&, int width, int height, bool isMouseOverBar,
                               juce::MenuBarComponent&) override;
    void drawComboBox(juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont(juce::ComboBox&) override;
    void positionComboBoxText(juce::ComboBox&, juce::Label&) override;

    /** The up and down arrows for the button rectangle the framework passes. */
    static juce::Path arrowsFor(juce::Rectangle<float> button);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_FlatMenu)
};
