#pragma once

#include <JuceHeader.h>
#include "core/QvParamTable.h"
#include "core/QvSpscFifo.h"

/** MIDI learn: binds incoming controllers to parameters, per sequencer engine or for the common group, and
    keeps the bindings in the MIDI table file.

    A controller maps to at most one parameter in each engine's table (used while that engine is active) or
    to one parameter of the common table (used when the active engine's table has none); a parameter has at
    most one controller.

    Threads: the learn menu arms learning on the message thread; the render thread's input walk only records
    the controller that arrives while armed (assignMidiCcToParam) and queues all others; the binding, the
    table file and the application of queued controllers belong to the message thread (completePendingLearn,
    then the parameter base's handleMidiCcIn). The tables are never touched by the render thread.
*/
class QvMidiLearnHandler
{
public:
    /** The groups of the parameter table's rows: 0 Acid, 1 Dark, 2 M5816, 3 Step16, 4 Hexa, 5 common. */
    static constexpr int commonGroup = QvParamTable::commonLearnGroup;
    static constexpr int numGroups = commonGroup + 1;
    static constexpr int numControllers = 128;
    static constexpr int learnWindowMs = 5000;

    /** Items of the learn menu. */
    enum MenuItem
    {
        learnItem = 1,
        unLearnItem = 2,
        assignedCcItem = 3
    };

    struct CcEvent
    {
        int number = 0, value = 0;
        /** Its place among every input the render thread queued (takeInputOrder). */
        juce::uint32 order = 0;
    };

    QvMidiLearnHandler();
    virtual ~QvMidiLearnHandler();

    /** The MIDI table file, in the settings folder. */
    static juce::File getMidiTableFile();

    /** Message thread, while learnMode is set: picks the learnable parameter of the clicked control
        (getLearnTargetFor) and shows its learn menu; a click on nothing learnable shows none. area is the
        editor's local bounds. */
    void handleRightClick(const juce::MouseEvent& e, juce::Rectangle<int> area);

    /** The parameter a click on component learns: its own ID or else its parent's, the groups tried in the
        order Acid, Dark, M5816, Step16, Hexa, common; empty when neither ID is learnable. */
    juce::String getLearnTargetFor(const juce::Component& component) const;

    /** Shows the learn menu for id asynchronously next to the clicked component; the choice is applied by
        handleMidiLearnMenuResult as long as that component still exists. */
    void handleMidiLearnMenu(const juce::MouseEvent& e, juce::Rectangle<int> area, const juce::String& id);

    /** "Midi Learn", "Midi UnLearn", a separator and the disabled "Assigned CC: " line for id. */
    juce::PopupMenu getMyMidiLearnMenu(const juce::String& id) const;

    /** Applies a learn-menu choice for id: learnItem arms learning, unLearnItem unbinds; others do nothing.
     */
    void handleMidiLearnMenuResult(int result, const juce::String& id);

    /** Message thread: the next incoming controller is bound to paramID within the learn window of 5000 ms;
        arming again retargets and restarts the window. */
    void armLearning(const juce::String& paramID);

    /** Render thread: called for a controller that arrives while learning is armed; records it and disarms.
        The binding follows on the message thread. */
    void assignMidiCcToParam(int cc) noexcept;

    /** Render thread: queues a controller for handleMidiCcIn. Never blocks; a full queue drops it. */
    void queueMidiCc(int cc, int value) noexcept { ccQueue.push({cc, value, takeInputOrder()}); }

    /** Render thread: numbers the inputs it queues (controllers, key-control and step-record notes) in the
        order they arrive, so that the drain applies them in that order across the queues. */
    juce::uint32 takeInputOrder() noexcept { return inputOrder.fetch_add(1, std::memory_order_relaxed); }

    bool isLearnArmed() const noexcept { return learnArmed.load(std::memory_order_acquire); }
    bool isLearnWindowRunning() const { return learnWindow.isTimerRunning(); }

    /** Message thread: binds a controller recorded by the render thread, if any, and rewrites the file. A
        number outside 0..127 binds nothing but still rewrites the file. */
    void completePendingLearn();

    /** Message thread: the learn window ended without a controller; learning disarms. */
    void learnWindowEnded();

    /** Message thread: releases id's controller in every table, disarms and rewrites the file. */
    void midiUnLearn(const juce::String& id);

    /** Message thread: (re)builds the tables from the file, creating an empty file when there is none. A
        file that does not parse gives empty tables and is left as it is until the next change. Entries that
        are not whole numbers 0..127 or name no learnable parameter are ignored. Call it once the learn
        groups are filled. */
    void getMidiTableSetting();

    /** Message thread: writes the tables into the file (a temporary file renamed over the old one, so a
        failed write leaves the old bindings). Returns false when the file could not be written. */
    bool saveMidiTableSetting() const;

    /** The parameter ID bound to controller cc in group g, or an empty string. */
    juce::String getBoundParam(int group, int cc) const;

    /** The controller bound to id in the first table that holds it, or -1. */
    int getAssignedCc(const juce::String& id) const;

    /** Group 0..5 that may learn paramID, or -1 when it cannot be learned. */
    int getLearnGroupOf(const juce::String& paramID) const;

    /** Mirrors "midi_learn": the editor opens the learn menu only while it is set. */
    std::atomic<bool> learnMode{false};

protected:
    /** Called by the parameter base while it creates the parameters. */
    void addToLearnGroup(int group, const juce::String& paramID);

    /** Binds cc to paramID in the group that paramID belongs to, keeping one binding per controller. */
    void bind(int cc, const juce::String& paramID);

    juce::String learnTargetID;
    std::atomic<bool> learnArmed{false};
    std::atomic<int> pendingLearnedCc{-1};
    juce::StringArray controllerTables[numGroups];
    juce::StringArray learnGroups[numGroups];
    QvSpscFifo<CcEvent, 2048> ccQueue;
    std::atomic<juce::uint32> inputOrder{0};

private:
    /** The learn window's timer, held rather than inherited so that the parameter base's own timers
        (a MultiTimer) keep their callback's name to themselves. */
    struct LearnWindowTimer : juce::Timer
    {
        explicit LearnWindowTimer(QvMidiLearnHandler& o)
            : owner(o)
        {
        }
        void timerCallback() override { owner.learnWindowEnded(); }
        QvMidiLearnHandler& owner;
    };

    void clearTables();

    LearnWindowTimer learnWindow{*this};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvMidiLearnHandler)
};
