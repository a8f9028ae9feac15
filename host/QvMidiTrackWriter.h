#pragma once

#include <JuceHeader.h>

/** Writes a one-track standard MIDI file (format 1, as juce::MidiFile writes it, running status included)
    from events handed over in time order, keeping only the file's bytes in memory rather than the events.

    Call it from one thread.
*/
class QvMidiTrackWriter
{
public:
    explicit QvMidiTrackWriter(int ticksPerQuarter = 960);

    /** Appends an event at tick (rounded; a tick before the last one counts as the last one). */
    void addEvent(const juce::MidiMessage& message, double tick);

    /** Writes the file: the header, then the track with an end-of-track event. False when the stream fails.
     */
    bool writeTo(juce::OutputStream& stream) const;

    size_t getTrackSize() const { return track.getDataSize(); }

private:
    void writeVariableLength(juce::uint32 value);

    const int ticksPerQuarter;
    juce::MemoryOutputStream track;
    int lastTick = 0;
    juce::uint8 lastStatus = 0;
    bool first = true;

    JUCE_DECLARE_NON_COPYABLE(QvMidiTrackWriter)
};
