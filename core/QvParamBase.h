#pragma once

#include <JuceHeader.h>
#include "core/QvMidiLearnHandler.h"
#include "core/QvPatternSnapshotHandler.h"
#include "core/QvTarvex_ParamProfile.h"

/** The plug-in's parameter state: the parameter tree with its 594 parameters, the undo manager behind it,
    and value access by table index.

    Every value the core writes into a parameter goes through setValueToValueTree, so it is an ordinary,
    undoable change of the tree that reaches parameterChanged (and the engine) before the call returns.
    Message thread, except parameterChanged, which runs on the thread of the change.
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

    /** Sets parameter index to normalised x its maximum, snapped to its interval, through the tree with undo.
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
    void changeSnapshot(int newSnapshot) override;
    void handleCopyPasteSnapshot() override {}
    void initializeSnapshot() override {}

protected:
    juce::StringArray paramIDs;
    int copySourceSnapshot = -1;
    int pasteDestSnapshot = -1;
    juce::Random random;
    std::atomic<int> currentSeqType{0};
    bool loadingState = false;
    int stepRecPos = 0;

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
