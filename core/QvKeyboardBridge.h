#pragma once

#include <JuceHeader.h>
#include <atomic>
#include "core/QvSpscFifo.h"

/** Carries notes between the editor's on-screen keyboard and the render thread without a lock.

    The keyboard state belongs to the message thread. Notes played on it travel to the render thread,
    which adds them to the block's input at sample 0, so they reach step record as incoming notes do;
    notes arriving from the host travel the other way and light the keys when the message thread drains
    them. Both queues are fixed-size and lock-free; neither side allocates.
*/
class QvKeyboardBridge : private juce::MidiKeyboardState::Listener
{
public:
    /** Events each queue holds; a full queue drops what comes next. */
    static constexpr int queueCapacity = 256;

    QvKeyboardBridge();
    ~QvKeyboardBridge() override;

    /** The state an on-screen keyboard binds to (message thread only). */
    juce::MidiKeyboardState& getState() noexcept { return state; }

    /** Render thread: hands the host's note events in the first numSamples samples of midi to the
        display, then adds the notes played on screen at sample 0. Does nothing for an empty block. */
    void processBlock(juce::MidiBuffer& midi, int numSamples) noexcept;

    /** Prepare or restart (while no block runs): forgets the notes still travelling both ways and has
        the message thread release every key at its next drain. Never touches the state itself. */
    void reset() noexcept;

    /** Message thread: applies the host's notes (and a pending reset) to the state. */
    void drainToDisplay();

private:
    struct Event
    {
        enum Kind : juce::uint8
        {
            midi,
            releaseAll
        };
        Kind kind = midi;
        juce::uint8 bytes[3]{};
    };

    void handleNoteOn(juce::MidiKeyboardState*, int channel, int note, float velocity) override;
    void handleNoteOff(juce::MidiKeyboardState*, int channel, int note, float velocity) override;
    void pushFromScreen(const juce::MidiMessage& message) noexcept;
    void releaseAllKeys();

    juce::MidiKeyboardState state;

    // Editor to render. Full only when no block has run for a while (the host stopped processing) or
    // after an implausible burst of clicks: losing a click then is better than blocking the editor.
    QvSpscFifo<Event, queueCapacity> fromScreen;
    // Render to editor. It only lights keys: under a flood a dropped event leaves a key lit or dark
    // until the next note on it, which is harmless, where waiting or allocating on the render thread
    // is not.
    QvSpscFifo<Event, queueCapacity> toScreen;
    // Set when a reset could not queue its marker: the next drain then releases every key.
    std::atomic<bool> releaseAllPending{false};
    // Message thread: the state is being changed from the host's notes, which must not echo back.
    bool applyingHostNotes = false;

    JUCE_DECLARE_NON_COPYABLE(QvKeyboardBridge)
};
