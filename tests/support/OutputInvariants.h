#pragma once

#include <JuceHeader.h>
#include <array>
#include "host/QvHeadlessHost.h"

/** Checks the plug-in's output, block by block, against what a host and a synth behind it rely on.

    - Every event of a block with samples is a complete MIDI channel message, or the text meta event
      (type 1, "d") standing alone at the block's last sample; every offset lies inside its block; a
      block with samples is never empty.
    - While muted, a block holds no note-on and no controller.
    - No note hangs: every note-on has had its note-off by the end of the second stopped block after
      the host stopped. Note-ons and note-offs are counted per channel and key; a note-off for a key that
      is not sounding (the all-notes-off) is harmless.

    Blocks of zero samples are skipped: the plug-in hands their input back untouched. Failures are
    collected as text; the first few are kept. Any thread, one at a time.
*/
class OutputInvariants
{
public:
    /** hostStopped: the host did not play in this block (or gave no position). muted: "midi_mute" was on
        when the block ran. */
    void checkBlock(const std::vector<QvHeadlessHost::OutputEvent>& events, int numSamples, bool hostStopped,
                    bool muted);

    /** The same for the events of the host's last block, which ran numSamples samples. */
    void checkLastBlock(const QvHeadlessHost& host, int numSamples, bool hostStopped, bool muted);

    bool ok() const { return failures.isEmpty(); }
    const juce::StringArray& getFailures() const { return failures; }
    juce::String describe() const { return failures.joinIntoString("\n"); }

    /** Note-ons without their note-off so far. */
    int getNumSoundingNotes() const;
    int getNumBlocksChecked() const { return blocksChecked; }
    /** Note-ons seen so far: a run that plays nothing proves little. */
    int getNumNoteOns() const { return noteOns; }

    /** Whether the bytes are a complete channel message (status 0x80..0xEF with its data bytes). */
    static bool isCompleteChannelMessage(const juce::uint8* data, int size);
    /** Whether the bytes are the plug-in's empty-block marker, the text meta event type 1 "d". */
    static bool isEmptyBlockMarker(const juce::uint8* data, int size);

private:
    void fail(const juce::String& text);

    std::array<std::array<int, 128>, 16> sounding{};
    int stoppedBlocksInARow = 0;
    int blocksChecked = 0;
    int noteOns = 0;
    juce::StringArray failures;
};
