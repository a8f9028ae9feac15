#pragma once

#include <JuceHeader.h>
#include "core/QvSpscFifo.h"
#include "engine/QvProcBase.h"

/** Per-user settings and the state of the MIDI input routing that the processor shares with its timers.

    The note queues cross from the render thread (producer) to the message thread (consumer); the
    mirrors of the routing switches are written on the thread of a parameter change and read on the
    render thread, so they are atomics.
*/
class PluginSettingState
{
public:
    static constexpr int queueCapacity = 2048;

    PluginSettingState();
    virtual ~PluginSettingState() = default;

    /** Reads the settings file into the members (message thread). */
    void getSettingFile();
    /** Writes the settings back to the file (message thread). */
    void updateSettingFile();

    /** Last editor size, or the default size when none was stored. */
    juce::Point<int> getLastWidthHeight() const;

    juce::Value presetName;
    juce::Point<int> lastWidthHeight{900, 468};
    const juce::Point<int> defaultWidthHeight{900, 468};

    /** Key-control note -> (parameter index, normalised value). */
    std::map<int, std::pair<int, float>> keyCtrlNoteMap;

    QvSpscFifo<int, queueCapacity> keyCtrlNotes, stepRecNotes;
    QvTriggerQueue triggerEvents;
    int triggerNote = 48;

    std::atomic<bool> midiInputOn{false}, stepRecOn{false};
    std::atomic<bool> scaleLock{false}, midiOutChLock{false};
    std::atomic<bool> initialising{true};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginSettingState)
};
