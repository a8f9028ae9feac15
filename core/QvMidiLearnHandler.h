#pragma once

#include <JuceHeader.h>
#include "core/QvSpscFifo.h"

/** MIDI learn: binds incoming controllers to parameters, per sequencer engine or for the common group.

    Threads: the learn menu arms learning on the message thread; the render thread's input walk only records
    the controller that arrives while armed (assignMidiCcToParam) and queues all others; the binding itself
    and the application of queued controllers happen on the message thread (completePendingLearn, then the
    parameter base's handleMidiCcIn).
*/
class QvMidiLearnHandler : private juce::Timer
{
public:
    static constexpr int numGroups = 6; // 0 Acid, 1 Dark, 2 M5816, 3 Step16, 4 Hexa, 5 common
    static constexpr int commonGroup = 5;
    static constexpr int learnWindowMs = 5000;

    struct CcEvent
    {
        int number = 0, value = 0;
    };

    QvMidiLearnHandler();
    ~QvMidiLearnHandler() override;

    /** Message thread: the next incoming controller is bound to paramID within the learn window. */
    void armLearning(const juce::String& paramID);

    /** Render thread: called for a controller that arrives while learning is armed; records it and disarms.
     */
    void assignMidiCcToParam(int cc) noexcept;

    /** Render thread: queues a controller for handleMidiCcIn. Never blocks; a full queue drops it. */
    void queueMidiCc(int cc, int value) noexcept { ccQueue.push({cc, value}); }

    bool isLearnArmed() const noexcept { return learnArmed.load(std::memory_order_acquire); }

    /** Message thread: binds a controller recorded by the render thread, if any. */
    void completePendingLearn();

    /** (Re)builds the controller tables; called once the learn groups are filled. */
    void getMidiTableSetting();

    /** The parameter ID bound to controller cc in group g, or an empty string. */
    juce::String getBoundParam(int group, int cc) const;

    /** Group 0..5 that may learn paramID, or -1 when it cannot be learned. */
    int getLearnGroupOf(const juce::String& paramID) const;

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

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvMidiLearnHandler)
};
