#include "core/QvKeyboardBridge.h"

QvKeyboardBridge::QvKeyboardBridge()
{
    state.addListener(this);
}

QvKeyboardBridge::~QvKeyboardBridge()
{
    state.removeListener(this);
}

void QvKeyboardBridge::processBlock(juce::MidiBuffer& midi, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    // The host's notes first, so the notes added below never come back to the display.
    for (const auto metadata : midi)
    {
        if (metadata.samplePosition >= numSamples)
            break;
        const auto* data = metadata.data;
        if (metadata.numBytes != 3)
            continue;
        const int status = data[0] & 0xf0;
        const bool allNotesOff = status == 0xb0 && data[1] == 123;
        if (status != 0x90 && status != 0x80 && !allNotesOff)
            continue;
        Event e;
        std::copy(data, data + 3, e.bytes);
        toScreen.push(e);
    }

    Event e;
    while (fromScreen.pop(e))
        midi.addEvent(e.bytes, 3, 0);
}

void QvKeyboardBridge::reset() noexcept
{
    // Runs where blocks run, never beside one: it may act as the consumer of one queue and the producer
    // of the other.
    Event e;
    while (fromScreen.pop(e))
    {
    }
    Event marker;
    marker.kind = Event::releaseAll;
    if (!toScreen.push(marker))
        releaseAllPending.store(true, std::memory_order_release);
}

void QvKeyboardBridge::drainToDisplay()
{
    const juce::ScopedValueSetter<bool> applying(applyingHostNotes, true);

    // A reset that found the queue full: everything in it predates the reset.
    if (releaseAllPending.exchange(false, std::memory_order_acquire))
    {
        Event skipped;
        while (toScreen.pop(skipped))
        {
        }
        releaseAllKeys();
    }

    Event e;
    while (toScreen.pop(e))
    {
        if (e.kind == Event::releaseAll)
            releaseAllKeys();
        else
            state.processNextMidiEvent(juce::MidiMessage(e.bytes[0], e.bytes[1], e.bytes[2]));
    }
}

void QvKeyboardBridge::releaseAllKeys()
{
    // Every reset sends this: with no key down it would only visit 16 x 128 keys to find none.
    bool anyDown = false;
    for (int note = 0; note < 128 && !anyDown; ++note)
        anyDown = state.isNoteOnForChannels(0xffff, note);
    if (!anyDown)
        return;
    for (int channel = 1; channel <= 16; ++channel)
        state.processNextMidiEvent(juce::MidiMessage::allNotesOff(channel));
}

void QvKeyboardBridge::handleNoteOn(juce::MidiKeyboardState*, int channel, int note, float velocity)
{
    if (!applyingHostNotes)
        pushFromScreen(juce::MidiMessage::noteOn(channel, note, velocity));
}

void QvKeyboardBridge::handleNoteOff(juce::MidiKeyboardState*, int channel, int note, float velocity)
{
    if (!applyingHostNotes)
        pushFromScreen(juce::MidiMessage::noteOff(channel, note, velocity));
}

void QvKeyboardBridge::pushFromScreen(const juce::MidiMessage& message) noexcept
{
    Event e;
    const auto* data = message.getRawData();
    std::copy(data, data + 3, e.bytes);
    fromScreen.push(e);
}
