#pragma once

#include <JuceHeader.h>
#include <functional>
#include "core/QvSpscFifo.h"
#include "engine/QvProcBase.h"
#include "engine/QvRootScaleHandler.h"

/** Per-user settings (the file "QV-Tarvex.settings"), the Values through which the editor shows core state,
    and the state of the MIDI input routing that the processor shares with its timers.

    Threads: the settings file, the folder chooser, the Values and the scale handler belong to the message
    thread. The note queues cross from the render thread (producer) to the message thread (consumer); the
    mirrors of the routing switches are written on the thread of a parameter change and read on the render
    thread, so they are atomics. The preset name can be read on any thread through getPresetNameText.
*/
class PluginSettingState : private juce::Value::Listener
{
public:
    static constexpr int queueCapacity = 2048;

    /** Asks the user for a folder, starting in start; calls onChosen with the folder, or with an empty
        File when the user cancels. May answer at once or later, on the message thread. */
    using FolderChooser =
        std::function<void(const juce::File& start, std::function<void(const juce::File&)> onChosen)>;

    PluginSettingState();
    ~PluginSettingState() override;

    /** The folder of the settings and MIDI-table files (not created here; see QvUserFolders). */
    static juce::File getSettingsFolder();
    /** The preset folder used until the user chooses one (created by the first save into it). */
    static juce::File getDefaultPresetFolder();

    /** The settings file; creates its folder and, when missing, a file with the defaults. */
    juce::File getPluginSettingFile();
    /** Reads the settings file into the members; an unreadable file gives the defaults. */
    void getSettingFile();
    /** Writes the preset folder, last size and OpenGL switch into the file, keeping its other attributes. */
    void updateSettingFile();

    /** Stores size and rewrites the file when the width changed; a new height alone is not stored. */
    void setLastWidthHeight(juce::Point<int> size);
    /** Last editor size, or the default size when none was stored. */
    juce::Point<int> getLastWidthHeight() const;

    /** Lets the user choose the preset folder; a confirmed folder becomes presetLocation and is written
        to the settings file, a cancel changes nothing. */
    void selectPresetFolderLocation();
    /** Replaces the system's folder chooser (tests answer it themselves). */
    void setPresetFolderChooser(FolderChooser chooser) { folderChooser = std::move(chooser); }
    /** Closes the system's folder chooser, if one is open, without an answer: the editor that opened it
        calls this as it closes, so no chooser of a closed editor stays on screen. */
    void closePresetFolderChooser() { systemChooser.reset(); }

    /** Republishes the scale-table text: which 0 the ordinary scale (only while custom scale is off),
        1 the custom scale (only while it is on), 2 the current mode's text. */
    void updateCurScaleTableString(int which);
    /** rootAndRootTranspSource := the root while root transpose is on and the custom scale off, else -1. */
    void updateRootAndRootTranspSource();
    /** The scale-table text of the current mode. */
    juce::String getCurScaleString() const;

    /** Sets the preset name from any thread; off the message thread the Value follows on the next call of
        applyPendingPresetName. */
    void setPresetName(const juce::String& name);
    /** The preset name; any thread. */
    juce::String getPresetNameText() const;
    /** Message thread: brings the presetName Value up to a name set on another thread. */
    void applyPendingPresetName();

    bool openglonoff = false;
    juce::String currentPresetPath;
    juce::String lastSaveAsPath;
    juce::Value presetName;
    juce::Value presetLocation;
    juce::Point<int> lastWidthHeight{900, 468};
    const juce::Point<int> defaultWidthHeight{900, 468};

    /** The core's own root, scale and custom-scale state; used only for the scale-table text. */
    QvRootScaleHandler scaleHandler;
    /** The settings-side handler keeps root transpose to itself; the core mirrors it for the source Value. */
    bool rootTranspOn = false;
    juce::Value curScaleTableString;
    juce::Value rootAndRootTranspSource;
    /** "customscale_button1".."customscale_button12" -> key 0..11. */
    juce::HashMap<juce::String, int> customKeyIds;
    juce::Value darkKnobRange;

    /** Key-control note -> (parameter index, normalised value). */
    std::map<int, std::pair<int, float>> keyCtrlNoteMap;

    /** A note queued by the render thread, with its place among every queued input. */
    struct QueuedNote
    {
        int note = 0;
        juce::uint32 order = 0;
    };
    QvSpscFifo<QueuedNote, queueCapacity> keyCtrlNotes, stepRecNotes;
    QvTriggerQueue triggerEvents;
    int triggerNote = 48;

    std::atomic<bool> midiInputOn{false}, stepRecOn{false};
    std::atomic<bool> scaleLock{false}, midiOutChLock{false};
    std::atomic<bool> initialising{true};

private:
    void valueChanged(juce::Value& value) override;
    /** The settings element read from file, or null when the file is missing, empty or not ours. */
    static std::unique_ptr<juce::XmlElement> readSettingsElement(const juce::File& file);
    void writeSettingsAttributes(juce::XmlElement& xml) const;
    void launchSystemFolderChooser(const juce::File& start, std::function<void(const juce::File&)> onChosen);

    FolderChooser folderChooser;
    std::unique_ptr<juce::FileChooser> systemChooser;

    juce::CriticalSection presetNameLock;
    juce::String presetNameText{"Preset"};
    std::atomic<bool> presetNamePending{false};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginSettingState)
};
