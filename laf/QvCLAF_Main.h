#pragma once

#include "laf/QvCLAF_Base.h"

/** The look of everything no per-control look draws: alert windows, plain text buttons, tooltip windows and
   the background of popup menus. Sets no colours of its own: its owner sets them after construction. Being a
    QvCLAF_Base, it makes the typeface aliases work for every text while it is the default look-and-feel.
    Message thread only. */
class QvCLAF_Main : public QvCLAF_Base
{
public:
    QvCLAF_Main();
    ~QvCLAF_Main() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

    juce::AlertWindow* createAlertWindow(const juce::String& title, const juce::String& message,
                                         const juce::String& button1, const juce::String& button2,
                                         const juce::String& button3, juce::MessageBoxIconType iconType,
                                         int numButtons, juce::Component* associatedComponent) override;
    void drawAlertBox(juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                      juce::TextLayout&) override;
    int getAlertBoxWindowFlags() override;
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    void drawPopupMenuBackground(juce::Graphics&, int width, int height) override;

    juce::Rectangle<int> getTooltipBounds(const juce::String& tipText, juce::Point<int> screenPos,
                                          juce::Rectangle<int> parentArea) override;
    void drawTooltip(juce::Graphics&, const juce::String& text, int width, int height) override;

    /** The icon rectangle drawAlertBox uses for a window of this height and text area. */
    static juce::Rectangle<int> alertIconArea(int windowHeight, int textAreaHeight,
                                              bool hasExtrasOrManyButtons);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_Main)
};
