#pragma once

#include <JuceHeader.h>
#include <functional>
#include "core/QvMainMenuHandler.h"
#include "core/QvParamBase.h"

class QvtarvexAudioProcessor;

/** The editor's commands: every command button's click, dispatched by its component ID, and every item of
    the plug-in and preset menus, carried out on the processor's core operations; saving and loading preset
    files.

    Questions, messages and the save chooser are asynchronous and go through replaceable seams (tests answer
    them); the system's boxes and chooser belong to this object and close with it, so an answer that comes
    after the editor closed does nothing. Edits the parameter tree has not taken in yet are taken in before
    each command
    (Undo and Redo excepted), so a command never joins the undo step of an earlier edit.

    Owned by the editor. Message thread only.
*/
class QvEditorCommands
{
public:
    /** Asks message with "OK" and "Cancel"; onAnswer gets true for OK. */
    using OkCancelBox =
        std::function<void(const juce::String& message, std::function<void(bool ok)> onAnswer)>;
    /** Shows message with an "OK" button; the box does not block. */
    using MessageBox = std::function<void(const juce::String& message)>;
    /** Asks for a preset file to save, starting in start; onChosen gets the file, or juce::File() on cancel.
     */
    using SaveChooser =
        std::function<void(const juce::File& start, std::function<void(const juce::File& chosen)> onChosen)>;

    /** Component IDs of the command buttons. */
    struct Ids
    {
        static constexpr const char* stepRec = "steprec";
        static constexpr const char* midiLearn = "midi_learn";
        static constexpr const char* undo = "undo";
        static constexpr const char* redo = "redo";
        static constexpr const char* shiftLeft = "shiftStepValues_left";
        static constexpr const char* shiftRight = "shiftStepValues_right";
        static constexpr const char* menu = "menu";
        static constexpr const char* preset = "preset";
        static constexpr const char* presetLeft = "preset_left";
        static constexpr const char* presetRight = "preset_right";
        static constexpr const char* randomizePrefix = "rnd_";
        static constexpr const char* resetPrefix = "rst_";
        static constexpr const char* copyPattern = "copy_pattern";
        static constexpr const char* pastePattern = "paste_pattern";
    };

    /** A lane of a randomize ("rnd_" + key) or reset ("rst_" + key) button: the engine's operation and the
        lane number it takes. */
    struct LaneKey
    {
        const char* key;
        void (QvParamBase::*operation)(int mode, int lane);
        int lane;
    };
    /** Every key a randomize or reset button can carry. */
    static const std::vector<LaneKey>& getLaneKeys();

    static constexpr const char* overwriteQuestion = "Overwrite existing file?";
    static constexpr const char* folderNotFoundMessage = "Preset folder not found";
    static constexpr const char* saveChooserTitle = "save preset as...";
    /** The preset name after "Initialize All Param Values". */
    static constexpr const char* initialisedPresetName = "init*";

    /** editor is the window the boxes belong to and the one "Reset Window Size" resizes; menus shows the
        menus and keeps the preset list. */
    QvEditorCommands(juce::Component& editor, QvMainMenuHandler& menus, QvtarvexAudioProcessor& processor);
    ~QvEditorCommands();

    /** Carries out the command of button's component ID; any other ID does nothing. */
    void buttonClicked(juce::Button& button);
    /** Carries out a plug-in menu item, or loads the preset of a preset id. */
    void menuItemSelected(int id);
    /** "Save": over the current preset file after the overwrite question, or "Save as..." when none. */
    void save();
    /** "Save as...": the chooser, then the file with the preset extension completed. */
    void saveAs();
    /** Loads the preset with this id of the menu handler's list; tells the user when it cannot. */
    void loadMyPreset(int id);

    void setOkCancelBox(OkCancelBox box) { okCancelBox = std::move(box); }
    void setMessageBox(MessageBox box) { messageBox = std::move(box); }
    void setSaveChooser(SaveChooser chooser) { saveChooser = std::move(chooser); }

    /** The text of the About box. */
    static juce::String getAboutText();

private:
    void openPluginMenu(juce::Button& button);
    void openPresetMenu(juce::Button& button);
    void stepPreset(bool next);
    bool dispatchLaneKey(const juce::String& id);
    void writePreset(const juce::File& file, bool asNew);
    void openPresetFolder();
    /** The tree takes in parameter edits on a timer; commands and undo must see them first. */
    void catchUpTree();

    void ask(const juce::String& message, std::function<void(bool)> onAnswer);
    void tell(const juce::String& message);
    void chooseSaveFile(const juce::File& start, std::function<void(const juce::File&)> onChosen);
    void showSystemBox(const juce::String& message, bool withCancel, std::function<void(bool)> onAnswer);

    juce::Component& editor;
    QvMainMenuHandler& menus;
    QvtarvexAudioProcessor& processor;

    OkCancelBox okCancelBox;
    MessageBox messageBox;
    SaveChooser saveChooser;
    std::unique_ptr<juce::AlertWindow> systemBox;
    int boxSerial = 0;
    std::unique_ptr<juce::FileChooser> systemChooser;

    JUCE_DECLARE_WEAK_REFERENCEABLE(QvEditorCommands)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvEditorCommands)
};
