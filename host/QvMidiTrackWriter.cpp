/*
 * Turns MIDI messages handed over in time order into the bytes of a single standard MIDI file
 * track. addEvent writes each delta time as a variable-length number and then the message, leaving
 * out a repeated channel status byte. writeTo wraps the bytes gathered so far in the file header
 * and an end-of-track event. lastTick, lastStatus and first carry state from one addEvent call to
 * the next, so events must arrive in order.
 */
#include "host/QvMidiTrackWriter.h"

QvMidiTrackWriter::QvMidiTrackWriter(int ticks)
    : ticksPerQuarter(ticks)
{
}

// Collects the 7-bit groups in buffer, lowest first, with 0x80 set on every group except the
// lowest, then emits them highest first. For example, 200 gives buffer 0x4881, which is written as
// the bytes 0x81 0x48.
void QvMidiTrackWriter::writeVariableLength(juce::uint32 value)
{
    juce::uint32 buffer = value & 0x7f;
    while ((value >>= 7) != 0)
        buffer = (buffer << 8) | (value & 0x7f) | 0x80;
    for (;;)
    {
        track.writeByte((char)buffer);
        if ((buffer & 0x80) == 0)
            break;
        buffer >>= 8;
    }
}

void QvMidiTrackWriter::addEvent(const juce::MidiMessage& message, double tickPosition)
{
    const int tick = juce::roundToInt(tickPosition);
    // A tick earlier than the last one gives a delta of 0, so the track's time never goes
    // backwards.
    writeVariableLength((juce::uint32)juce::jmax(0, tick - lastTick));
    lastTick = tick;

    const auto* data = message.getRawData();
    auto size = (size_t)message.getRawDataSize();
    const auto status = data[0];

    // Running status drops the status byte only when a channel message repeats the previous status
    // and has data bytes. first keeps the opening event's status byte in every case.
    if (status == lastStatus && (status & 0xf0) != 0xf0 && size > 1 && !first)
    {
        ++data; // running status
        --size;
    }
    else if (status == 0xf0)
    {
        // System exclusive is written as f0, then the length of the remaining bytes as a
        // variable-length number, then those bytes.
        track.writeByte((char)status);
        ++data;
        --size;
        writeVariableLength((juce::uint32)size);
    }
    track.write(data, size);
    lastStatus = status;
    first = false;
}

bool QvMidiTrackWriter::writeTo(juce::OutputStream& stream) const
{
    const auto end = juce::MidiMessage::endOfTrack();
    // The chunk length counts the event bytes, plus the zero delta byte written before
    // end-of-track, plus end-of-track's own bytes.
    const int trackSize = (int)track.getDataSize() + 1 + end.getRawDataSize();

    // The header chunk holds length 6, format 1, one track and the ticks per quarter, followed by
    // the track chunk. The && chain stops at the first write that fails.
    return stream.writeIntBigEndian((int)juce::ByteOrder::bigEndianInt("MThd")) &&
           stream.writeIntBigEndian(6) && stream.writeShortBigEndian(1) && stream.writeShortBigEndian(1) &&
           stream.writeShortBigEndian((short)ticksPerQuarter) &&
           stream.writeIntBigEndian((int)juce::ByteOrder::bigEndianInt("MTrk")) &&
           stream.writeIntBigEndian(trackSize) && stream.write(track.getData(), track.getDataSize()) &&
           stream.writeByte(0) && stream.write(end.getRawData(), (size_t)end.getRawDataSize());
}
