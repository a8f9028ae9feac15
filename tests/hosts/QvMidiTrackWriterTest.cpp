/*
 * Checks that QvMidiTrackWriter writes byte for byte what juce::MidiFile writes for the same
 * single track of events at 960 ticks per quarter note. viaJuce and viaWriter take the same
 * message and tick pairs, one through a MidiMessageSequence and MidiFile, the other through the
 * writer, and the test compares their bytes case by case.
 */
#include "host/QvMidiTrackWriter.h"
#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock viaJuce(const std::vector<std::pair<juce::MidiMessage, double>>& events)
{
    juce::MidiMessageSequence track;
    for (const auto& [message, tick] : events)
        track.addEvent(message, tick);
    juce::MidiFile file;
    // Both sides must use the same resolution, or the header bytes alone would differ.
    file.setTicksPerQuarterNote(960);
    file.addTrack(track);
    juce::MemoryOutputStream stream;
    file.writeTo(stream);
    return stream.getMemoryBlock();
}

juce::MemoryBlock viaWriter(const std::vector<std::pair<juce::MidiMessage, double>>& events)
{
    QvMidiTrackWriter writer(960);
    for (const auto& [message, tick] : events)
        writer.addEvent(message, tick);
    juce::MemoryOutputStream stream;
    // A failed write counts as a test failure here even if the bytes happen to match.
    EXPECT_TRUE(writer.writeTo(stream));
    return stream.getMemoryBlock();
}
} // namespace

TEST(MidiTrackWriterTest, WritesTheBytesJuceMidiFileWritesForTheSameEvents)
{
    using M = juce::MidiMessage;
    const uint8_t sysex[] = {0x7e, 0x7f, 0x09, 0x01};
    // Fractional ticks such as 0.4, 479.6 and 2.0e8 + 0.5 check that both round a time to a whole
    // tick the same way; the empty case compares a track with no events.
    const std::vector<std::vector<std::pair<M, double>>> cases = {
        {},
        {{M::tempoMetaEvent(500000), 0.0}},
        // Running status on repeated note-ons and controllers, broken by another status and by a meta event.
        {{M::tempoMetaEvent(500000), 0.0},
         {M::noteOn(1, 60, (juce::uint8)100), 0.0},
         {M::noteOn(1, 64, (juce::uint8)90), 0.4},
         {M::noteOff(1, 60), 479.6},
         {M::noteOn(1, 67, (juce::uint8)80), 480.5},
         {M::controllerEvent(3, 74, 12), 481.0},
         {M::controllerEvent(3, 74, 13), 481.0},
         {M::pitchWheel(2, 9000), 200000.0},
         {M::textMetaEvent(1, "x"), 200001.0},
         {M::pitchWheel(2, 9001), 200002.0},
         {M::programChange(16, 5), 3.0e7}},
        // A system-exclusive message and long gaps (four-byte delta times).
        {{M::createSysExMessage(sysex, (int)sizeof sysex), 10.0},
         {M::noteOn(1, 60, (juce::uint8)1), 10.0},
         {M::createSysExMessage(sysex, (int)sizeof sysex), 2.0e8},
         {M::noteOn(1, 61, (juce::uint8)1), 2.0e8 + 0.5}},
    };
    for (size_t c = 0; c < cases.size(); ++c)
        EXPECT_EQ(viaWriter(cases[c]), viaJuce(cases[c])) << "case " << c;
}
