#pragma once

#include <JuceHeader.h>
#include "core/QvMainMenuHandler.h"
#include "gui/QvBlankPanel.h"
#include "gui/QvLearnClickGuard.h"
#include "gui/QvStepRecPanel.h"
#include "gui/QvEditorCommands.h"
#include "gui/QvTarvex_GuiMain.h"
#include "gui/TooltipComponent.h"
#include "laf/QvCLAF_MainDefault.h"
#include "laf/QvCLAF_StepRecButton.h"

class QvtarvexAudioProcessor;

/** The plug-in's editor window. Created by the processor on the message thread, owned and deleted by the
    host; it keeps a reference to the processor for its commands and never owns it.

    It builds the main panel with the parameter tree and the live Values, keeps the fixed 1126:586 ratio
    within its size limits through a corner handle, and hands its size to the settings state 500 ms after
    the last resize. It follows "midi_steprec" (the step-record area over its lower part) and "midi_learn"
    (learn clicks, the panels' learn state) by whatever path they change. Every panel's button clicks come
    here. Message thread only.
*/
class QvtarvexAudioProcessorEditor : public QvMainMenuHandler,
                                     public QvStepRecPanel,
                                     public juce::AudioProcessorEditor,
                                     public juce::MultiTimer,
                                     public juce::Slider::Listener,
                                     public juce::Button::Listener,
                                     public juce::ComboBox::Listener,
                                     public juce::AsyncUpdater
{
public:
    static constexpr int baseWidth = 1126;
    static constexpr int baseHeight = 586;
    static constexpr float aspectRatio = (float)baseWidth / (float)baseHeight;
    /** The size limits: 0.4 and 8 times the design size, truncated. */
    static constexpr int minWidth = (int)(baseWidth * 0.4f), minHeight = (int)(baseHeight * 0.4f);
    static constexpr int maxWidth = baseWidth * 8, maxHeight = baseHeight * 8;

    enum TimerIds
    {
        sizeSaveTimerId = 0
    };
    static constexpr int sizeSaveDelayMs = 500;

    explicit QvtarvexAudioProcessorEditor(QvtarvexAudioProcessor& processor);
    ~QvtarvexAudioProcessorEditor() override;

    void paint(juce::Graphics& g) override;
    /** Lays the window out and (re)starts the size-save timer. While the corner handle is dragged, the
        panels are laid out once a frame (the handle follows at once); the release lays out the last size. */
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void timerCallback(int timerID) override;
    /** Brings the step-record area and the learn state in line with their parameters. */
    void handleAsyncUpdate() override;

    void sliderValueChanged(juce::Slider*) override {}
    void sliderDragStarted(juce::Slider*) override {}
    void sliderDragEnded(juce::Slider*) override {}
    void comboBoxChanged(juce::ComboBox*) override {}
    /** The command buttons of every panel, dispatched by component ID (QvEditorCommands). */
    void buttonClicked(juce::Button* button) override;
    /** Carries out a plug-in menu item or loads the preset of a preset id. */
    void menuItemSelected(int id) { commands.menuItemSelected(id); }

    /** A stored size clamped into the limits at the fixed ratio; a size within them is kept as it is. */
    static juce::Point<int> clampStoredSize(juce::Point<int> size);

    /** Replaces what a learn click does (the learn menu of the clicked control); tests watch it. */
    void setLearnClickHandler(QvLearnClickGuard::LearnClick handler);

    QvTarvex_GuiMain& getGuiMain() { return *guiMain; }
    juce::ComponentBoundsConstrainer& getConstrainer() { return constrainer; }
    juce::ResizableCornerComponent& getResizer() { return *resizer; }
    TooltipComponent& getTooltipComponent() { return tooltipComponent; }
    QvBlankPanel& getStepRecBackdrop() { return blankPanel; }
    juce::MidiKeyboardComponent& getStepRecKeyboard() { return keyboard; }
    juce::Label& getStepRecInfoLabel() { return infoLabel; }
    juce::TextButton& getStepRecButton(int index) { return stepButtons[index]; }
    QvLearnClickGuard& getLearnClickGuard() { return learnGuard; }
    QvEditorCommands& getCommands() { return commands; }

private:
    /** Places every child; the step-record area shows while step record is on. */
    void layoutChildren();
    void styleStepRecArea();
    void placeResizer();
    /** Lays out a size that a corner drag left waiting. */
    void layoutPendingSize();
    void applyLearnState();

    juce::SharedResourcePointer<QvCLAF_MainDefault> mainLookAndFeel;
    QvCLAF_StepRecButton stepRecButtonLookAndFeel;
    juce::ComponentBoundsConstrainer constrainer;
    TooltipComponent tooltipComponent;
    QvBlankPanel blankPanel;
    std::unique_ptr<QvTarvex_GuiMain> guiMain;
    QvLearnClickGuard learnGuard;
    std::unique_ptr<juce::ResizableCornerComponent> resizer;
    QvtarvexAudioProcessor& processor;
    /** Watch "midi_steprec" and "midi_learn" and hand their changes to the message thread. */
    std::unique_ptr<juce::ParameterAttachment> stepRecWatch, learnWatch;
    bool learnStateShown = false;
    /** While the corner handle is held: the frame callback that lays out the latest size. */
    std::unique_ptr<juce::VBlankAttachment> dragFrames;
    juce::Rectangle<int> dragStartBounds;
    bool cornerHeld = false, sizePending = false;
    // Last, so its boxes and chooser close before anything they point at.
    QvEditorCommands commands{*this, *this, processor};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvtarvexAudioProcessorEditor)
};
