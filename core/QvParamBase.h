#pragma once

#include <JuceHeader.h>
#include "core/QvMidiLearnHandler.h"
#include "core/QvPatternSnapshotHandler.h"
#include "core/QvTarvex_ParamProfile.h"

/** The plug-in's parameter state: the parameter tree with its 594 parameters, the undo manager behind it,
    and value access by table index.

    Every value the core writes into a parameter goes through setValueToValueTree, so it is an ordinary,
    undoable change of the tree that reaches parameterChanged (and the engine) before the call returns.
    Threads: message thread, except parameterChanged (the thread of the change) and the snapshot and state
    operations, which may also run on a host's state-call thread. Those take the snapshot lock (never taken
    by the render thread) and write parameters through their thread-safe setters when off the message thread;
    code inside a parameter listener only ever try-locks it, since the tree calls listeners under a
    per-parameter lock that a loader holding the snapshot lock also takes.
*/
class QvParamBase : public QvMidiLearnHandler,
                    public juce::MultiTimer,
                    public juce::AudioProcessorValueTreeState::Listener,
                    public QvPatternSnapshotHandler
{
public:
    static constexpr int numParams = QvTarvex_ParamProfile::numParams;
    static constexpr int patternSnapshotIndex = 513;

    QvParamBase();
    ~QvParamBase() override;

    using juce::MultiTimer::isTimerRunning;
    using juce::MultiTimer::startTimer;
    using juce::MultiTimer::stopTimer;
    void timerCallback(int) override {}

    /** Creates the 594 parameters in table order; called once, after the tree exists. */
    void makeMyParamState();

    juce::AudioProcessorValueTreeState* getValueTreeState() const { return valueTreeState.get(); }

    /** Current normalised value (0..1) of parameter index. */
    void getValueFromValueTree(float& out, int index) const;

    /** Sets parameter index to normalised (clamped to 0..1) x its maximum, snapped to its interval; the
       change reaches parameterChanged on the calling thread before the call returns.

        On the message thread the write goes through the tree with undo. On any other thread (a host state
        call) it goes through the parameter's own thread-safe setter and the tree catches up on its flush
        timer, so the tree is never written off the message thread.
    */
    void setValueToValueTree(int index, float normalised);

    /** Every parameter but "pattern_snapshot" back to its default; stored patterns are not touched. */
    void initializeAllParamValues();

    void undo();
    void redo();

    /** Applies the controllers queued by the render thread (message thread). */
    void handleMidiCcIn();

    /** Writes an incoming note into the current step of the active engine (message thread). */
    virtual void handleStepRecNoteIn(int note);

    juce::UndoManager& getUndoManager() { return *undoManager; }
    const QvTarvex_ParamProfile& getParamProfile() const { return *paramProfile; }
    const juce::String& getParamID(int index) const { return paramIDs.getReference(index); }
    float getMaxValue(int index) const { return maxValues[(size_t)index]; }

    // QvPatternSnapshotHandler
    /** Stores the live values of all five engines into the old pattern and recalls the new one; while a
        state load or an undo or redo step runs it only moves the current pattern. */
    void changeSnapshot(int newSnapshot) override;
    /** changeSnapshot, unless another thread is in a snapshot operation or a state load: then nothing
        happens and false is returned. Parameter listeners use it: they run under the tree's per-parameter
        lock, which a load on another thread takes while holding the snapshot lock. */
    bool tryChangeSnapshot(int newSnapshot);
    void handleCopyPasteSnapshot() override;
    void initializeSnapshot() override {}

    /** op 0 remembers the current pattern, op 1 pastes it onto the current pattern of the active engine. */
    void copyPasteSnapshot(int op);

    /** A new element holding the stored patterns of type 0..4 (Acid for any other value), after the live
        values of every engine have been stored into their current pattern. */
    std::unique_ptr<juce::XmlElement> getSnapshotXml(int type);

    /** Sets a self-resetting button back to 0. */
    void initializeResetRestartButtonState(int index);

    /** The current pattern computed from "pattern_snapshot"'s normalised value, in single precision. */
    int getPatternFromParameter() const;

    int getCurrentSeqType() const noexcept { return currentSeqType.load(std::memory_order_relaxed); }
    int getStepRecPos() const noexcept { return stepRecPos.load(std::memory_order_relaxed); }
    bool isLoadingState() const noexcept { return loadingState.load(std::memory_order_acquire); }

    /** True on the message thread, and in a program that has no message thread. */
    static bool isMessageThread();

protected:
    /** changeSnapshot's work; the caller holds snapshotLock. */
    void changeSnapshotLocked(int newSnapshot);
    /** Stores the live values of every engine into its current pattern (caller holds snapshotLock). */
    void storeLiveValuesIntoCurrentPattern();
    /** Whether this thread is the one running a state load. */
    bool isLoadingOnThisThread() const noexcept;

    juce::StringArray paramIDs;
    int copySourceSnapshot = -1;
    int pasteDestSnapshot = -1;
    juce::Random random;
    std::atomic<int> currentSeqType{0};
    std::atomic<bool> loadingState{false};
    std::atomic<juce::Thread::ThreadID> loadingThread{nullptr};
    std::atomic<int> stepRecPos{0};

    std::unique_ptr<juce::AudioProcessorValueTreeState> valueTreeState;
    std::unique_ptr<juce::UndoManager> undoManager;
    std::unique_ptr<QvTarvex_ParamProfile> paramProfile;

private:
    static int learnGroupForIndex(int index);
    /** The tree learns of host and attachment edits only on its flush timer; copy the parameter's live
        value into the tree first, so a write of the value the tree still holds is not lost. */
    void syncTreeWithParameter(const juce::String& paramID);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvParamBase)
};
