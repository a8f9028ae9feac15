#pragma once

#include "gui/QvParamAttach.h"
#include "gui/QvTarvex_GuiCommon.h"
#include "laf/QvCLAF_MenuButton2.h"
#include "laf/QvCLAF_MidiChCombo.h"
#include "laf/QvCLAF_MidiMuteLearnButton.h"
#include "laf/QvCLAF_UndoRedoButton.h"

/** The menu bar in the main panel's header: the version, the plug-in menu and preset buttons with the two
    preset arrows, undo and redo, the "Midi Mute", "Midi Learn" and "Step Rec" switches, and the MIDI output
    channel with its lock.

    The switches and the channel controls are attached to their parameters. The command buttons carry the
    component IDs the editor dispatches on and report their clicks to the listener the main panel hands in.
    The preset button shows the preset name Value whenever it holds some text. Message thread only.
*/
class QvPluginMenuPanel : public QvTarvex_GuiCommon
{
public:
    static constexpr int numChannels = 16;

    /** Where the controls go, computed from the bar's size alone. */
    struct Layout
    {
        juce::Rectangle<int> version, menu, preset, presetLeft, presetRight, undo, redo, midiMute, midiLearn,
            stepRec, channelMenu, lock;
    };

    QvPluginMenuPanel(juce::AudioProcessorValueTreeState& state, juce::Button::Listener* listener,
                      juce::Value presetName);
    ~QvPluginMenuPanel() override;

    /** The preset name changed: a name with text replaces the preset button's text. */
    void valueChanged(juce::Value& value) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    /** The layout for a bar of width w and height h. */
    static Layout computeLayout(int w, int h);
    void calcGuiBaseStuff();

    juce::TextButton& getVersionButton() { return versionButton; }
    juce::TextButton& getPresetButton() { return presetButton; }
    juce::ComboBox& getChannelMenu() { return channelMenu; }
    juce::DrawableButton& getLockButton() { return *lockButton; }

private:
    void addTextButton(juce::TextButton& button, juce::LookAndFeel& look, const juce::String& text,
                       juce::Colour offColour, const juce::String& componentID, const juce::String& tooltip,
                       juce::Button::Listener* listener);
    void buildChannelMenu(juce::AudioProcessorValueTreeState& state);
    void buildLock(juce::AudioProcessorValueTreeState& state);

    QvCLAF_MenuButton2 menuButtonLookAndFeel;
    QvCLAF_UndoRedoButton undoRedoLookAndFeel;
    QvCLAF_MidiMuteLearnButton midiButtonLookAndFeel;
    QvCLAF_MidiChCombo channelMenuLookAndFeel;

    juce::TextButton versionButton, menuButton, presetButton, presetLeftButton, presetRightButton, undoButton,
        redoButton, midiMuteButton, midiLearnButton, stepRecButton;
    juce::ComboBox channelMenu{"Clock Menu"};
    juce::Value presetNameValue;

    Layout layout;
    juce::Rectangle<int> layoutBounds;

    std::unique_ptr<juce::DrawableButton> lockButton;
    std::unique_ptr<juce::Drawable> lockOpenImage, lockClosedImage;
    std::unique_ptr<QvParamAttach::ButtonAttachment> midiMuteAttachment, midiLearnAttachment,
        stepRecAttachment, lockAttachment;
    std::unique_ptr<QvParamAttach::ComboBoxAttachment> channelAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvPluginMenuPanel)
};
