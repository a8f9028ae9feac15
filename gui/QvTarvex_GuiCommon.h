#pragma once

#include <JuceHeader.h>

/** The base of every panel and composite widget of the editor: a component that already is the listener
    of sliders, buttons, combo boxes and Values, an asynchronous updater and a timer, with empty handlers,
    so a panel overrides only what it uses. It also holds the editor's palette and the proportional layout
    functions every panel places its children with.

    Message thread only; the palette is constant and may be read anywhere.
*/
class QvTarvex_GuiCommon : public juce::Component,
                           public juce::AsyncUpdater,
                           public juce::Timer,
                           public juce::Slider::Listener,
                           public juce::Button::Listener,
                           public juce::ComboBox::Listener,
                           public juce::Value::Listener
{
public:
    QvTarvex_GuiCommon();
    ~QvTarvex_GuiCommon() override;

    void timerCallback() override {}
    void sliderValueChanged(juce::Slider*) override {}
    void buttonClicked(juce::Button*) override {}
    void comboBoxChanged(juce::ComboBox*) override {}
    void valueChanged(juce::Value&) override {}
    void handleAsyncUpdate() override {}

    /** fraction x the current width (or height), rounded to the nearest pixel, halves to even. */
    int getPropWidthInt(float fraction) const { return proportionOfWidth(fraction); }
    int getPropHeightInt(float fraction) const { return proportionOfHeight(fraction); }
    /** The rounded pixel counts above as floats: never a finer value. */
    float getPropWidthFloat(float fraction) const { return (float)getPropWidthInt(fraction); }
    float getPropHeightFloat(float fraction) const { return (float)getPropHeightInt(fraction); }

    /** A slider that sticks at its centre (0.5) while dragged through a narrow band around it. */
    class CenterSnapSlider : public juce::Slider
    {
    public:
        double snapValue(double value, juce::Slider::DragMode) override;
    };

    // The palette: one section colour per area of the editor.
    static const juce::Colour mainBgColor_;
    static const juce::Colour menuBarColor_;
    static const juce::Colour seqPanelColor_;
    static const juce::Colour seqPanelOffColor_;
    static const juce::Colour mod1PanelColor_;
    static const juce::Colour mod2PanelColor_;
    static const juce::Colour modMatrixPanelColor_;
    static const juce::Colour variousSettingPanelColor_;
    static const juce::Colour patternChainnerPanelColor_;

    /** Alpha of a step control inside [0] and outside [1] the sequencer's active window. */
    float stepAlpha[2] = {1.0f, 0.3f};
    /** The panel's current start step and size value, as its sequencer panel last set them. */
    int curStart = 0;
    int curSize = 16;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_GuiCommon)
};
