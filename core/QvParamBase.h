#pragma once

#include <JuceHeader.h>
#include "core/QvControllerDrain.h"
#include "core/QvMidiLearnHandler.h"
#include "core/QvParamIndex.h"
#include "core/QvPatternSnapshotHandler.h"
#include "core/QvRandomiseReset.h"
#include "core/QvSnapshotRecall.h"
#include "core/QvStepRecorder.h"
#include "core/QvStepRotation.h"
#include "core/QvTarvex_ParamProfile.h"

/** The plug-in's parameter state: the parameter tree with the table's parameters, the undo manager behind
    it, and value access by table index.

    Every value the core writes into a parameter goes through setValueToValueTree, so it is an ordinary,
    undoable change of the tree that reaches parameterChanged (and the engine) before the call returns.
    Threads: message thread, except parameterChanged (the thread of the change) and the snapshot and state
    operations, which may also run on a host's state-call thread. Those take the snapshot lock (never taken
    by the render thread) and write parameters through their thread-safe setters when off the message thread;
    code inside a parameter listener never takes it (it appends to the store's change log instead), since
    the tree calls listeners under a per-parameter lock that a loader holding the snapshot lock also takes.
*/
class QvParamBase : public QvMidiLearnHandler,
                    public juce::MultiTimer,
                    public juce::AudioProcessorValueTreeState::Listener,
                    public QvPatternSnapshotHandler
{
public:
    static constexpr int numParams = QvTarvex_ParamProfile::numParams;
    static constexpr int patternSnapshotIndex = QvParamIndex::patternSnapshot;

    /** Ids of the multi-timer's timers, which the processor starts. */
    enum TimerIds
    {
        drainTimerId = 1,
        initialisingTimerId = 4
    };

    QvParamBase();
    ~QvParamBase() override;

    /** Gives a user command an undo transaction of its own for its lifetime: one opens before the command's
        first change and another when it ends, so that one Undo takes back that command and nothing before
        or after it. Off the message thread (a host's thread) it does nothing, as the undo manager is not
        used there. Nesting is harmless. */
    class ScopedUndoCommand
    {
    public:
        explicit ScopedUndoCommand(QvParamBase& owner);
        ~ScopedUndoCommand();

    private:
        juce::UndoManager* undoManager;
        JUCE_DECLARE_NON_COPYABLE(ScopedUndoCommand)
    };

    void timerCallback(int) override {}

    /** Creates the parameters in table order; called once, after the tree exists. */
    void makeMyParamState();

    juce::AudioProcessorValueTreeState* getValueTreeState() const { return valueTreeState.get(); }

    /** Current normalised value (0..1) of parameter index. */
    void getValueFromValueTree(float& out, int index) const;
    float getNormalisedValue(int index) const;
    /** Parameter index's value in its own range, rounded to a whole number. */
    int getWholeValue(int index) const;

    /** Sets parameter index to normalised (clamped to 0..1) x its maximum, snapped to its interval; the
       change reaches parameterChanged on the calling thread before the call returns.

        On the message thread the write goes through the tree with undo, and the reactions it leaves for
        later run before the call returns (runDeferredReactions), unless a state load is running. On any
        other thread (a host state call) it goes through the parameter's own thread-safe setter and the
        tree catches up on its flush timer, so the tree is never written off the message thread.
    */
    void setValueToValueTree(int index, float normalised);

    /** Every parameter but "pattern_snapshot" back to its default; stored patterns are not touched.
        Like every user command below (shift, randomize, reset, paste) it is one undo transaction. */
    void initializeAllParamValues();

    void undo();
    void redo();

    /** Applies the controllers queued by the render thread (message thread). */
    void handleMidiCcIn();
    /** Applies one controller taken from the queue (message thread). */
    void applyQueuedMidiCc(const CcEvent& ev);

    /** Step record (message thread): a note 24..84 is written into the step at the record position of the
        active engine (pitch and octave for Acid, M5816 and Step16, pitch for Dark, nothing for Hexa), and
        the position moves on, wrapping after the engine's size (after step 16 for Dark and Hexa) to step 1;
        its indicator "steprec_step" n is set. Other notes change nothing. */
    virtual void handleStepRecNoteIn(int note);

    /** Rotates the active engine's steps one place: dir 0 towards step 1, any other value towards step 16.
        Acid, M5816 and Step16 rotate every lane (locks included) within their step window, which wraps
        after step 16; Dark rotates all 16 steps; Hexa is left alone. Message thread; each write joins the
        open undo transaction. */
    void shiftStepValues(int dir);
    void shiftStepValues_Acid(int dir);
    void shiftStepValues_Dark(int dir);
    void shiftStepValues_M5816(int dir);
    void shiftStepValues_Step16(int dir);

    /** Randomize (mode 0) or reset (any other mode) one lane of an engine, or all lanes with the last lane
        number: Acid 0 pitch, 1 oct, 2 acc, 3 slide, 4 onoff, 5 all; Dark 0 pitch1, 1 pitch2, 2 button1_1,
        3 button1_2, 4 button2_1, 5 button2_2, 6 all (each lane one half of the steps); M5816 0 pitch,
        1 oct, 2 velo, 3 count, 4 gate, 5 slide, 6 skip, 7 all; Step16 0 pitch, 1 oct, 2 action, 3 all;
        Hexa its seven pitch knobs, whatever the lane. Acid, M5816 and Step16 write only the unlocked steps
        of their window. Unknown lane numbers do nothing. Message thread. */
    void rndrstAcidSeq(int mode, int lane);
    void rndrstDarkSeq(int mode, int lane);
    void rndrstM5816Seq(int mode, int lane);
    void rndrstStep16Seq(int mode, int lane);
    void rndrstHexaSeq(int mode, int lane);

    /** Every later randomize starts from seed instead of the system's randomness, so its draws repeat. */
    void setRandomSeed(juce::int64 seed) { randomiseReset.setSeed(seed); }

    juce::UndoManager& getUndoManager() { return *undoManager; }
    const QvTarvex_ParamProfile& getParamProfile() const { return *paramProfile; }
    const juce::String& getParamID(int index) const { return paramIDs.getReference(index); }
    float getMaxValue(int index) const { return maxValues[(size_t)index]; }

    // QvPatternSnapshotHandler
    /** After every change made before it, stores the values of all five engines into the old pattern and
        recalls the new one; while a state load or an undo or redo step runs it only moves the current
        pattern. Never from inside a parameter callback. */
    void changeSnapshot(int newSnapshot) override;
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
    int getStepRecPos() const noexcept { return stepRecorder.getPosition(); }
    bool isLoadingState() const noexcept { return loadingState.load(std::memory_order_acquire); }

    /** True on the message thread, and in a program that has no message thread. */
    static bool isMessageThread();

protected:
    /** Runs the reactions that parameter callbacks left for later, when called on the message thread
        outside every parameter callback (elsewhere it does nothing): after a write, an undo or redo step
        or a load, and before a save or a paste. */
    virtual void runDeferredReactions() {}

    /** Any thread, from the parameter callback: records a change (value in the parameter's own range) of a
        stored parameter or of the pattern, in the order of the calls, for the store. Never blocks. */
    void logPatternChange(int index, float value, bool moveOnly) noexcept
    {
        snapshotRecall.logChange(index, value, moveOnly);
    }
    /** Applies the logged changes to the store; on the message thread the live parameters then follow,
        unless bringLive is false. Any thread outside parameter callbacks (it takes the snapshot lock). */
    void settlePatternChanges(bool bringLive = true);
    /** Applies the logged changes and stores the settled values of every engine into its current pattern
        (caller holds snapshotLock). */
    void storeCurrentPattern() { snapshotRecall.storeCurrentPatternLocked(); }
    /** The normalised value a parameter holds once every logged change is applied (caller holds
        snapshotLock, after storeCurrentPattern). */
    float getSettledValue(int index) const { return snapshotRecall.getSettledValue(index); }
    /** The live values and pattern become the store's current ones (caller holds snapshotLock). */
    void takeLiveValues() { snapshotRecall.takeLiveValuesLocked(); }
    /** Whether this thread is the one running a state load. */
    bool isLoadingOnThisThread() const noexcept;

    juce::StringArray paramIDs;
    std::atomic<int> currentSeqType{0};
    std::atomic<bool> loadingState{false};
    std::atomic<juce::Thread::ThreadID> loadingThread{nullptr};

    std::unique_ptr<juce::AudioProcessorValueTreeState> valueTreeState;
    std::unique_ptr<juce::UndoManager> undoManager;
    std::unique_ptr<QvTarvex_ParamProfile> paramProfile;

    QvStepRecorder stepRecorder{*this};

private:
    // They reach the store and the controller queue that the base classes keep for this class.
    friend class QvSnapshotRecall;
    friend class QvControllerDrain;

    /** The tree learns of host and attachment edits only on its flush timer; copy the parameter's live
        value into the tree first, so a write of the value the tree still holds is not lost. */
    void syncTreeWithParameter(int index);
    /** The same for a child already found. */
    void syncTreeWithParameter(int index, juce::ValueTree& child);
    /** The child of the tree state that holds parameter index (invalid before the state exists). */
    juce::ValueTree& getParamTree(int index);

    // Found once, so that no value access searches for a parameter by its ID.
    std::array<juce::RangedAudioParameter*, numParams> params{};
    std::array<juce::ValueTree, numParams> paramTrees;

    QvStepRotation stepRotation{*this};
    QvRandomiseReset randomiseReset{*this};
    QvSnapshotRecall snapshotRecall{*this};
    QvControllerDrain controllerDrain{*this};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvParamBase)
};
