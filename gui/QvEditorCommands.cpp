/*
 * Carries out the editor's commands: button clicks and menu items arrive here, most of them first
 * take the live parameter values into the state tree, then call the processor, the menu handler or
 * a preset save or load. Menus, questions, messages and the save chooser answer asynchronously, so
 * every callback holds a weak reference to this object and returns if it is gone. Questions and
 * messages go to the okCancelBox and messageBox hooks and the file choice to saveChooser when
 * those are set; otherwise an alert window or file chooser owned here is shown, so it closes with
 * these commands. Lane buttons are resolved through a fixed table to a randomize or reset call.
 */
#include "gui/QvEditorCommands.h"
#include "core/PluginProcessor.h"
#include "core/QvPresetFile.h"

namespace
{
// The chooser's filter: any file name ending in the preset extension.
const juce::String chooserPresetWildcard{juce::String("*") + QvPresetFile::extension};
} // namespace

// Maps each lane key to the processor method and the lane index passed to it; built once on the
// first call and shared after. Indices count from 0 within each sequencer, and each group's "_all"
// entry takes the last index of that group.
const std::vector<QvEditorCommands::LaneKey>& QvEditorCommands::getLaneKeys()
{
    static const std::vector<LaneKey> keys{
        {"acid_pitch", &QvParamBase::rndrstAcidSeq, 0},
        {"acid_oct", &QvParamBase::rndrstAcidSeq, 1},
        {"acid_acc", &QvParamBase::rndrstAcidSeq, 2},
        {"acid_slide", &QvParamBase::rndrstAcidSeq, 3},
        {"acid_onoff", &QvParamBase::rndrstAcidSeq, 4},
        {"acid_all", &QvParamBase::rndrstAcidSeq, 5},
        {"dark_pitch1", &QvParamBase::rndrstDarkSeq, 0},
        {"dark_pitch2", &QvParamBase::rndrstDarkSeq, 1},
        {"dark_button1_1", &QvParamBase::rndrstDarkSeq, 2},
        {"dark_button1_2", &QvParamBase::rndrstDarkSeq, 3},
        {"dark_button2_1", &QvParamBase::rndrstDarkSeq, 4},
        {"dark_button2_2", &QvParamBase::rndrstDarkSeq, 5},
        {"dark_all", &QvParamBase::rndrstDarkSeq, 6},
        {"m5816_pitch", &QvParamBase::rndrstM5816Seq, 0},
        {"m5816_oct", &QvParamBase::rndrstM5816Seq, 1},
        {"m5816_velo", &QvParamBase::rndrstM5816Seq, 2},
        {"m5816_count", &QvParamBase::rndrstM5816Seq, 3},
        {"m5816_gate", &QvParamBase::rndrstM5816Seq, 4},
        {"m5816_slide", &QvParamBase::rndrstM5816Seq, 5},
        {"m5816_skip", &QvParamBase::rndrstM5816Seq, 6},
        {"m5816_all", &QvParamBase::rndrstM5816Seq, 7},
        {"step16_pitch", &QvParamBase::rndrstStep16Seq, 0},
        {"step16_oct", &QvParamBase::rndrstStep16Seq, 1},
        {"step16_action", &QvParamBase::rndrstStep16Seq, 2},
        {"step16_all", &QvParamBase::rndrstStep16Seq, 3},
        {"hexa_pitch", &QvParamBase::rndrstHexaSeq, 0},
    };
    return keys;
}

// The editor gives the bounds and size for menus and is the component the system boxes are tied
// to; the menu handler opens the menus and keeps the preset list.
QvEditorCommands::QvEditorCommands(juce::Component& e, QvMainMenuHandler& m, QvtarvexAudioProcessor& p)
    : editor(e)
    , menus(m)
    , processor(p)
{
}

QvEditorCommands::~QvEditorCommands()
{
    // The folder chooser belongs to the processor, which outlives the editor; it goes with the editor
    // that opened it, as the boxes and the save chooser held here do.
    processor.closePresetFolderChooser();
}

juce::String QvEditorCommands::getAboutText()
{
    return juce::String("QV-Tarvex ver ") + JucePlugin_VersionString + "\nMIDI step sequencer by QV-Plugins";
}

//==============================================================================
void QvEditorCommands::buttonClicked(juce::Button& button)
{
    // Dispatch rests on the component ID alone; an ID matching no command falls to
    // dispatchLaneKey, which ignores it if no lane key matches.
    const auto id = button.getComponentID();

    // "steprec" and "midi_learn" act through their parameters: the editor follows those by every path
    // (click, undo, automation, preset), so a click needs nothing more here.
    if (id == Ids::stepRec || id == Ids::midiLearn)
        return;

    // Not before Undo and Redo: taking edits in then would make a step of its own for Undo to take back.
    if (id != Ids::undo && id != Ids::redo)
        catchUpTree();
    // The shift and copy/paste calls take 0 or 1 to pick the action: 0 shifts left or copies, 1
    // shifts right or pastes.
    if (id == Ids::undo)
        processor.undo();
    else if (id == Ids::redo)
        processor.redo();
    else if (id == Ids::shiftLeft)
        processor.shiftStepValues(0);
    else if (id == Ids::shiftRight)
        processor.shiftStepValues(1);
    else if (id == Ids::menu)
        openPluginMenu(button);
    else if (id == Ids::preset)
        openPresetMenu(button);
    else if (id == Ids::presetLeft || id == Ids::presetRight)
        stepPreset(id == Ids::presetRight);
    else if (id == Ids::copyPattern)
        processor.copyPasteSnapshot(0);
    else if (id == Ids::pastePattern)
        processor.copyPasteSnapshot(1);
    else
        dispatchLaneKey(id);
}

// Returns true only when the id starts with one of the two prefixes and the rest equals a table
// key; mode 0 randomizes, mode 1 resets. For example, randomizePrefix followed by "dark_pitch2"
// calls rndrstDarkSeq(0, 1).
bool QvEditorCommands::dispatchLaneKey(const juce::String& id)
{
    int mode;
    // The randomize prefix is tested first, so an id that starts with both takes mode 0.
    if (id.startsWith(Ids::randomizePrefix))
        mode = 0;
    else if (id.startsWith(Ids::resetPrefix))
        mode = 1;
    else
        return false;

    // The key is the id with as many leading characters dropped as randomizePrefix has.
    const auto key = id.substring(juce::String(Ids::randomizePrefix).length());
    for (const auto& lane : getLaneKeys())
    {
        if (key == lane.key)
        {
            (processor.*lane.operation)(mode, lane.lane);
            return true;
        }
    }
    return false;
}

void QvEditorCommands::openPluginMenu(juce::Button& button)
{
    // The menu answers later, when these commands or the button may already be gone, so both are
    // checked in the callback before use.
    const juce::WeakReference<QvEditorCommands> self(this);
    const juce::Component::SafePointer<juce::Button> anchor(&button);
    menus.openMyPluginMenu(editor.getLocalBounds(), &button,
                           [self, anchor](int result)
                           {
                               if (self == nullptr)
                                   return;
                               // A result of 0 means the menu closed with nothing chosen.
                               if (result > 0)
                                   self->menuItemSelected(result);
                               // The button returns to its normal look after the menu closes,
                               // whether or not an item was chosen.
                               if (anchor != nullptr)
                                   anchor.getComponent()->setState(juce::Button::buttonNormal);
                           });
}

void QvEditorCommands::openPresetMenu(juce::Button& button)
{
    // No preset menu opens while a state load is in progress.
    if (processor.isLoadingState())
        return;
    const auto folder = processor.presetLocation.toString();
    // With no preset folder set, no menu opens and the button only returns to normal.
    if (folder.isEmpty())
    {
        button.setState(juce::Button::buttonNormal);
        return;
    }

    const juce::WeakReference<QvEditorCommands> self(this);
    const juce::Component::SafePointer<juce::Button> anchor(&button);
    menus.openMyPresetMenu(editor.getWidth(), editor.getHeight(), &button, folder,
                           [self, anchor](int result)
                           {
                               if (self == nullptr)
                                   return;
                               if (result > 0)
                               {
                                   self->menuItemSelected(result);
                                   // After a preset is picked, keyboard focus is dropped from
                                   // every component.
                                   juce::Component::unfocusAllComponents();
                               }
                               if (anchor != nullptr)
                                   anchor.getComponent()->setState(juce::Button::buttonNormal);
                           });
}

void QvEditorCommands::stepPreset(bool next)
{
    if (processor.isLoadingState())
        return;
    // The menu handler works out the neighbouring preset's id from the current path and the
    // folder; only an id from 1 to getNumPresets is loaded, so 0 or an id past the list does
    // nothing.
    const int id =
        menus.presetSelectArrow(next, processor.currentPresetPath, processor.presetLocation.toString());
    if (id > 0 && id <= menus.getNumPresets())
        menuItemSelected(id);
}

//==============================================================================
void QvEditorCommands::menuItemSelected(int id)
{
    // Every menu item first takes the live values into the tree, as most buttons do.
    catchUpTree();
    switch (id)
    {
        case QvMainMenuHandler::saveId:
            save();
            break;
        case QvMainMenuHandler::saveAsId:
            saveAs();
            break;
        case QvMainMenuHandler::initializeAllId:
            processor.initializeAllParamValues();
            // Clearing the current path makes the next Save fall through to Save As.
            processor.setPresetName(initialisedPresetName);
            processor.currentPresetPath = {};
            break;
        case QvMainMenuHandler::setPresetFolderId:
            processor.selectPresetFolderLocation();
            break;
        case QvMainMenuHandler::openPresetFolderId:
            openPresetFolder();
            break;
        case QvMainMenuHandler::visitSiteId:
        case QvMainMenuHandler::manualPageId:
        case QvMainMenuHandler::bugReportId:
            menus.openLink(id);
            break;
        case QvMainMenuHandler::aboutId:
            tell(getAboutText());
            break;
        case QvMainMenuHandler::resetWindowSizeId:
            // The editor goes back to the processor's default size; its own resize path then lays
            // it out.
            editor.setSize(processor.defaultWidthHeight.x, processor.defaultWidthHeight.y);
            break;
        default:
            // Any other id is taken as a preset id; negative ids are ignored.
            if (id >= 0)
                loadMyPreset(id);
            break;
    }
}

void QvEditorCommands::openPresetFolder()
{
    using Result = QvMainMenuHandler::FolderResult;
    // A folder that is not set, or one that opened, needs no message.
    switch (QvMainMenuHandler::openPresetFolder(processor.presetLocation.toString()))
    {
        case Result::notFound:
            tell(folderNotFoundMessage);
            break;
        case Result::notOpened:
            tell("The preset folder could not be opened");
            break;
        case Result::noFolderSet:
        case Result::opened:
            break;
    }
}

//==============================================================================
void QvEditorCommands::save()
{
    // With no current file, Save acts as Save As.
    if (processor.currentPresetPath.isEmpty())
    {
        saveAs();
        return;
    }

    // The question is about this file, whatever becomes current while it is open.
    const juce::File file(processor.currentPresetPath);
    const juce::WeakReference<QvEditorCommands> self(this);
    // Save asks before overwriting the current file every time; it writes only on OK and only
    // while these commands still exist.
    ask(overwriteQuestion,
        [self, file](bool ok)
        {
            if (self != nullptr && ok)
                self->writePreset(file, false);
        });
}

void QvEditorCommands::saveAs()
{
    // The start is the last Save As location, else the preset folder; a location that is not an
    // absolute path leaves the chooser with no start file.
    auto start = juce::File();
    const auto location = processor.lastSaveAsPath.isNotEmpty() ? processor.lastSaveAsPath
                                                                : processor.presetLocation.toString();
    if (juce::File::isAbsolutePath(location))
        start = juce::File(location);
    // The per-user default folder is made on first use, so the chooser can open in it.
    if (start == PluginSettingState::getDefaultPresetFolder() && !start.exists())
        start.createDirectory();

    const juce::WeakReference<QvEditorCommands> self(this);
    chooseSaveFile(start,
                   [self](const juce::File& chosen)
                   {
                       // A cancelled chooser gives an empty File, which ends the save here.
                       if (self == nullptr || chosen == juce::File())
                           return;
                       // The write goes to the chosen name with the preset extension, while the
                       // overwrite question is judged on the chosen file as given.
                       const auto target = QvPresetFile::withPresetExtension(chosen);
                       if (!QvPresetFile::needsOverwriteQuestion(chosen))
                       {
                           self->writePreset(target, true);
                           return;
                       }
                       self->ask(overwriteQuestion,
                                 [self, target](bool ok)
                                 {
                                     if (self != nullptr && ok)
                                         self->writePreset(target, true);
                                 });
                   });
}

// asNew is true from Save As and false from Save; when savePreset reports failure, the message
// shows the full path.
void QvEditorCommands::writePreset(const juce::File& file, bool asNew)
{
    if (!QvMainMenuHandler::savePreset(file, processor, asNew))
        tell("The preset could not be saved:\n" + file.getFullPathName());
}

void QvEditorCommands::loadMyPreset(int id)
{
    // Preset id n is list entry n - 1, so id 3 reads entry 2; an id outside the list leaves the
    // name empty in any message.
    const auto paths = menus.getPresetFilePaths();
    const auto name = juce::isPositiveAndBelow(id - 1, paths.size())
                          ? juce::File(paths.getReference(id - 1)).getFileName()
                          : juce::String();

    using Result = QvMainMenuHandler::LoadResult;
    // The load itself goes through the menu handler with the same id; only the two failures bring
    // a message.
    switch (menus.loadPresetFromList(id, processor))
    {
        case Result::loaded:
            break;
        case Result::fileMissing:
            tell("Preset file not found:\n" + name);
            break;
        case Result::notAPreset:
            tell("Not a QV-Tarvex preset:\n" + name);
            break;
    }
}

// Takes the current parameter values into the state tree, when the processor has one, so the
// command works on the latest edits.
void QvEditorCommands::catchUpTree()
{
    if (auto* state = processor.getValueTreeState())
        state->copyState();
}

//==============================================================================
void QvEditorCommands::ask(const juce::String& message, std::function<void(bool)> onAnswer)
{
    // Set hooks replace the boxes; without them a system alert window is shown.
    if (okCancelBox)
        okCancelBox(message, std::move(onAnswer));
    else
        showSystemBox(message, true, std::move(onAnswer));
}

void QvEditorCommands::tell(const juce::String& message)
{
    if (messageBox)
        messageBox(message);
    else
        showSystemBox(message, false, nullptr);
}

void QvEditorCommands::showSystemBox(const juce::String& message, bool withCancel,
                                     std::function<void(bool)> onAnswer)
{
    // Held here, so it closes with the editor rather than outliving it over a window it points at.
    systemBox = std::make_unique<juce::AlertWindow>(
        juce::String(), message,
        withCancel ? juce::MessageBoxIconType::QuestionIcon : juce::MessageBoxIconType::NoIcon, &editor);
    // OK returns 1 and Cancel 0; Return and Escape press them, and only 1 counts as a yes.
    systemBox->addButton("OK", 1, juce::KeyPress(juce::KeyPress::returnKey));
    if (withCancel)
        systemBox->addButton("Cancel", 0, juce::KeyPress(juce::KeyPress::escapeKey));

    const juce::WeakReference<QvEditorCommands> self(this);
    // The serial marks this box as the current one, so a late answer from a box replaced since can
    // still run its callback without closing the newer box.
    const int serial = ++boxSerial;
    // The box takes keyboard focus and does not delete itself when it closes, since systemBox owns
    // it.
    systemBox->enterModalState(true,
                               juce::ModalCallbackFunction::create(
                                   [self, serial, onAnswer = std::move(onAnswer)](int result)
                                   {
                                       if (self == nullptr)
                                           return;
                                       // A box replaced by a later one answers too, but must not close that
                                       // one.
                                       if (self->boxSerial == serial)
                                           self->systemBox.reset();
                                       if (onAnswer)
                                           onAnswer(result == 1);
                                   }),
                               false);
}

void QvEditorCommands::chooseSaveFile(const juce::File& start,
                                      std::function<void(const juce::File&)> onChosen)
{
    // A chooser set through saveChooser takes the call in place of the system one.
    if (saveChooser)
    {
        saveChooser(start, std::move(onChosen));
        return;
    }

    // No overwrite warning from the chooser: the framework's own chooser shows it in a box nobody owns,
    // which stays on screen after the editor closes; saveAs() asks its own question instead.
    systemChooser = std::make_unique<juce::FileChooser>(saveChooserTitle, start, chooserPresetWildcard, true);
    const juce::WeakReference<QvEditorCommands> self(this);
    // Save mode picking one file; no overwrite warning flag is passed.
    systemChooser->launchAsync(juce::FileBrowserComponent::saveMode |
                                   juce::FileBrowserComponent::canSelectFiles,
                               [self, onChosen = std::move(onChosen)](const juce::FileChooser& chooser)
                               {
                                   // On cancel the result is an empty File, which the callback
                                   // given by saveAs treats as no choice.
                                   if (self != nullptr)
                                       onChosen(chooser.getResult());
                               });
}
