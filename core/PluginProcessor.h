#pragma once

#include <JuceHeader.h>
#include "core/PluginSettingState.h"
#include "core/QvKeyboardBridge.h"
#include "core/QvParamBase.h"
#include "core/QvTransportFollower.h"
#include "engine/QvTarvex_MainEngine.h"

/** The object the host drives: a MIDI effect with no audio buses.

    It owns the engine and the parameter tree, walks incoming MIDI into the controller, key-control,
    step-record and trigger queues on the render thread, drains the first three on the message thread,
    and hands the editor the live Values that the engine publishes.
*/
class QvtarvexAudioProcessor : public juce::AudioProcessor, public QvParamBase, public PluginSettingState
{
public:
    // The timers' ids are QvParamBase::TimerIds, the base that holds the multi-timer.
    /** The drain polls the input queues, since the render thread may not start a timer (that takes JUCE's
        timer lock). It polls every drainIntervalMs while the host plays, while input or reactions came
        within the last fastPollsAfterActivity polls (a second) and for a second after the editor opens;
        otherwise every editorPollIntervalMs while an editor is open (its live displays), and every
        idlePollIntervalMs when closed: an idle instance wakes its host's message thread a few times a
        second (with the parameter tree's own flush, 2 a second when idle, at most 5), and a key-control
        note or a host's pattern change made while stopped takes effect within that. */
    static constexpr int drainIntervalMs = 5;
    static constexpr int editorPollIntervalMs = 40;
    static constexpr int idlePollIntervalMs = 400;
    static constexpr int fastPollsAfterActivity = 200;
    static constexpr int initialisingSecondMs = 1000;
    static constexpr int initialBlockCapacity = 8192;
    static constexpr int outputEventCapacity = 4096;

    QvtarvexAudioProcessor();
    ~QvtarvexAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay(double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return true; }
    /** Message thread; the drain polls quickly for a second, then at the editor's pace. */
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported(const BusesLayout&) const override { return true; }

    /** A parameter changed, value in its own range; runs on the thread that made the change.

        The engine hears of every change at once. The core's own switches are atomics set at once too; a
        change of a stored parameter or of the pattern is appended to the store's log, which keeps the order
        of the calls. The reactions that write parameters, trees or Values (pattern recall, self-resetting
        buttons, scale text, Dark knob range) never run inside this callback, whatever the thread: they
        wait for handlePendingCoreReactions on the message thread (the next drain, or the end of the
        setValueToValueTree, undo or redo call that caused them), which replays the log first. A pattern
        change made by an undo step or a state load only moves the current pattern.
    */
    void parameterChanged(const juce::String& parameterID, float newValue) override;
    void timerCallback(int timerID) override;

    /** Writes the whole state element "QVTARVEX": version, preset name, every parameter's normalised
        value in table order, then the five snapshot trees. Any thread. */
    void saveStateToXML(QvXmlWriter& xml);
    /** The state element for a preset file. */
    juce::XmlElement getXmlStateForSaveingPreset();
    /** Applies a state element "QVTARVEX" (null or another tag applies nothing). Every call ends the
        initialising second and re-synchronises the engine's copies of the current pattern. Runs
        synchronously on the calling thread; never races the message thread's snapshot operations. */
    void loadStateFromXML(const juce::XmlElement* xml);
    /** The same for a state element's content read beforehand; null applies nothing. */
    void loadState(const QvStateContent* content);
    /** Writes every engine's live values into the engine's copy of the current pattern. */
    void syncDispValAndEngineSnapshotVal();

    /** Message thread, outside every parameter callback (inside one it does nothing): runs the core
        reactions that parameter changes left for later. */
    void handlePendingCoreReactions();

    /** Live values for the editor (message thread). */
    juce::Value getMasterClockSource();
    juce::Value getChainerClockSource();
    juce::Value getLfoPhaseInfoValue(int i);
    juce::Value getLfoOutValInfoValue(int i);
    juce::Value getStepSeqPosSource(int i);
    juce::Value getGridSeqPosSource(int i);

    /** Applies everything the render thread queued: learned controller, key control, step record,
        controllers and the host's notes on the on-screen keyboard (message thread; the drain timer
        calls it). */
    void drainInputQueues();

    QvTarvex_MainEngine& getEngine() { return *engine; }

    /** Message thread, while no block runs and no editor is open: replaces the engine by a new one, handed
        every parameter's current value as the constructor hands a new engine the defaults. Nothing of the
        old engine's running state (clock, notes, modulation, transport) remains; its stored patterns are a
        new engine's until the next state load or pattern recall, and the next prepareToPlay prepares it as
        a new processor's first does. For test hosts that reuse one processor for many runs. */
    void restartEngine();

    /** The sample rate and block size the engine was last prepared with. */
    double getPreparedSampleRate() const { return lastSampleRate; }
    int getPreparedBlockSize() const { return maxBlockSize; }

    /** The step-record keyboard's notes, both ways. */
    QvKeyboardBridge keyboardBridge;

protected:
    void runDeferredReactions() override;
    /** Hands a stored pattern value (in the parameter's own range) of the parameter of table index to the
        engine's unit of type. */
    virtual void sendSnapshotStateToEngine(int type, int pattern, int index, float value);

private:
    /** The drain timer's tick: drains, publishes the engine's live values when due, and sets the next
        interval. */
    void pollInputs();
    void routeMidiInput(const juce::MidiMessage& message, int samplePos);
    /** Applies the controllers, key-control and step-record notes queued when the call began, in the order
        they arrived. */
    void applyQueuedInputs();
    /** The core's reactions that write parameters, trees or Values (message thread). */
    void runCoreReaction(int index, float value);
    /** Hands a reaction to the next drain on the message thread; it then reads the parameter's value. */
    void deferCoreReaction(int index);
    /** Sends every stored pattern of every engine to the engine: the values it does not hold yet. */
    void sendStoredPatternsToEngine();
    /** For a new engine: forgets what the engine before it was sent; for the first, finds the lane of every
        stored parameter and every parameter's route once, so sending a value looks nothing up. */
    void takeNewEngine();

    /** Reactions waiting for the message thread, a bit each; they take the parameter's value when they run,
        so the last change wins and a reaction never acts on a value the parameter no longer holds. */
    static constexpr int numDeferredReactions = 23;
    std::atomic<juce::uint32> pendingReactionMask{0};
    /** The constructor runs the reactions of the defaults inline (no listener calls it yet), whatever
        thread builds the processor. */
    bool constructing = true;
    /** Message thread: handlePendingCoreReactions is running. */
    bool runningReactions = false;
    /** Message thread: the input drain applies a run of inputs; the live parameters catch up after it. */
    bool holdingLiveBehind = false;

    /** Set by the render thread in a block that played or brought input; taken by the next poll. */
    std::atomic<bool> renderActivity{false};
    // Message thread: polls since the last activity (up to fastPollsAfterActivity), and the time since the
    // engine's and the modulation's live values were last published, counted in poll intervals.
    int quietPolls = 0;
    int msSinceLivePublish = 0;
    int msSinceModulationPublish = 0;

    static constexpr int unpreparedBlockSize = 10;
    static constexpr double unpreparedSampleRate = 1000.0;
    bool firstBlockDone = false;
    int maxBlockSize = unpreparedBlockSize;
    double lastSampleRate = unpreparedSampleRate;
    juce::MidiBuffer engineOutput;
    QvTransportFollower transportFollower;
    std::unique_ptr<QvTarvex_MainEngine> engine;
    /** By table index: the lane of the engine's unit that stores the parameter (-1 for none), and whether
        resending that lane the value it holds changes nothing. */
    std::array<int, numParams> engineLanes{};
    std::array<bool, numParams> plainEngineLanes{};
    /** By table index: where the parameter's changes lead in an engine. */
    std::array<QvTarvex_MainEngine::ParameterRoute, numParams> engineRoutes;
    bool engineRoutesFound = false;
    /** The text of the last saved state, kept for the next: a state is written whole every time, and its
        130 KB would otherwise be allocated, grown and trimmed on each save. */
    juce::MemoryOutputStream savedState;
    juce::CriticalSection savedStateLock;
    /** The value the engine was last sent for each stored pattern and parameter, at pattern * numParams +
        index; NaN where unknown. Written under the snapshot lock. */
    std::vector<float> sentToEngine;
    /** A bit per pattern whose engine copy a live parameter change may have written since its last full
        send (the engine writes live changes into the selected pattern): it is sent whole. */
    std::atomic<juce::uint32> touchedEnginePatterns{~0u};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvtarvexAudioProcessor)
};
