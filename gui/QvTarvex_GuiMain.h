#pragma once

#include "gui/QvTarvex_GuiCommon.h"
#include "laf/QvCLAF_TooltipLabel.h"

/** The main panel that fills the editor: the header plate with the title, the menu bar and the maker's
    name; the sequencer panel host in the upper half; below it the strip with the sequencer-type selector,
    an info icon and the tooltip line; the modulation section and the settings panel host at the bottom.

    The panels live in places of their own (menuPanel, seqModeButton, seqPanel, modPanel, settingPanel);
    each is built by its create... function from the parameter tree and the live Values it takes, and is
    laid out from the rectangles of getLayout(). Message thread only.
*/
class QvTarvex_GuiMain : public QvTarvex_GuiCommon
{
public:
    /** The fourteen live Values the processor publishes for the editor, each a copy sharing its source. */
    struct LiveValues
    {
        juce::Value runningStep;      // step of the active sequencer unit, -1 when stopped
        juce::Value chainerSlot;      // current pattern-chainer slot
        juce::Value lfoPhase[2];      // phase of LFO 1 and 2
        juce::Value lfoOutput[2];     // output of LFO 1 and 2
        juce::Value stepSeqPos[2];    // running step of modulation step sequencer 1 and 2
        juce::Value gridSeqPos[2];    // running step of modulation grid sequencer 1 and 2
        juce::Value scaleTableText;   // the scale table text
        juce::Value rootTranspSource; // root 0..11 while root transpose is on, else -1
        juce::Value darkKnobRange;    // Dark knob range 0..4
        juce::Value presetName;       // the preset name
    };

    /** Where the children go, computed from the panel's size alone. */
    struct Layout
    {
        juce::Rectangle<int> menuPanel, seqPanel, seqModeButton, tooltipBackdrop, infoIcon, tooltipLabel,
            modPanel, settingPanel, title, maker;
        int plateInset = 0; // d: the header plate's inset on the left, right and bottom
    };

    /** The editor passes itself as the three listeners: panels report their clicks to it. */
    QvTarvex_GuiMain(juce::AudioProcessorValueTreeState& state, juce::Slider::Listener* sliderListener,
                     juce::Button::Listener* buttonListener, juce::ComboBox::Listener* comboListener,
                     const LiveValues& values);
    ~QvTarvex_GuiMain() override;

    /** The tooltip line shows whatever text source holds. */
    void setTooltipLabelSource(const juce::Value& source);
    /** Passes the MIDI-learn state on to the panels that let learn clicks through. */
    void setMidiLearnState(bool on);
    /** Passes the scale-table text to the settings panel host. */
    void setCurScaleString(const juce::String& text);

    /** The layout for a panel of width w and height h. */
    static Layout computeLayout(int w, int h);
    const Layout& getLayout() const { return layout; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    /** Computes the layout for the current size; does nothing when the size is unchanged. */
    void calcGuiBaseStuff();

    juce::Label& getTooltipLabel() { return tooltipLabel; }

private:
    // Each panel's place and how it is built; a place stays empty until its panel exists.
    void createSeqModeButton();
    void createMenuPanel();
    void createSeqPanel();
    void createModPanel();
    void createSettingPanel();
    /** Shows the sequencer panel of the type the selector holds (every 100 ms). */
    void syncShownSeqPanel();

    juce::AudioProcessorValueTreeState& state;
    juce::Slider::Listener* const sliderListener;
    juce::Button::Listener* const buttonListener;
    juce::ComboBox::Listener* const comboListener;
    const LiveValues values;

    QvCLAF_TooltipLabel tooltipLabelLookAndFeel;
    juce::Label tooltipLabel;

    Layout layout;
    juce::Rectangle<int> layoutBounds;
    juce::Path headerPath;
    std::unique_ptr<juce::Drawable> infoIcon;

    // The panels' places.
    std::unique_ptr<juce::Component> seqModeButton; // sequencer-type selector: "seqtype"
    std::unique_ptr<juce::Component> menuPanel;     // menu bar: presetName
    std::unique_ptr<juce::Component> seqPanel;      // sequencer panel host: runningStep, scaleTableText,
                                                    // rootTranspSource, darkKnobRange
    std::unique_ptr<juce::Component> modPanel;      // modulation section: lfoPhase, lfoOutput, stepSeqPos,
                                                    // gridSeqPos
    std::unique_ptr<juce::Component> settingPanel;  // settings panel host: chainerSlot, scaleTableText

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_GuiMain)
};
