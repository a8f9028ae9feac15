#pragma once

#include <JuceHeader.h>
#include "host/QvHostPlayHead.h"

/** A headless host that does for a processor what the macOS Audio Unit client does for a MIDI effect:
    44100 Hz, buffers with no channels, a play head, MIDI in and MIDI out.

    It plays a transport (tempo, quarter-note position advancing with the samples, playing or stopped,
    jumps), feeds input events into the blocks that contain them, and collects every output event with
    its block number, offset and bytes. Tests, benchmarks and the render command share it. Call it from
    one thread.
*/
class QvHeadlessHost
{
public:
    struct OutputEvent
    {
        int block = 0;          // index of the block, from 0
        int offset = 0;         // sample offset within the block
        juce::int64 sample = 0; // absolute sample position since the host started
        juce::MidiMessage message;

        juce::String bytesAsHex() const;
    };

    /** Called on the driving thread right before and right after every processBlock call, so a test can
        watch the processor's own work and leave the host's bookkeeping out. */
    struct ProcessObserver
    {
        virtual ~ProcessObserver() = default;
        virtual void processStarting() = 0;
        virtual void processFinished() = 0;
    };
    /** Watches every following processBlock call; nullptr stops watching. The observer must outlive its use.
     */
    void setProcessObserver(ProcessObserver* observer) { processObserver = observer; }

    explicit QvHeadlessHost(juce::AudioProcessor& processor, double sampleRate = 44100.0,
                            int blockSize = 512);
    ~QvHeadlessHost();

    /** Prepares the processor (prepareToPlay) for the given block size at the host's sample rate. */
    void prepare(int blockSize);

    // Transport, applied from the next block on. The quarter-note position and the transport's sample time
    // advance only while playing, and are computed from the samples played since the last change, so they
    // stay exact over any number of blocks.
    void setTempo(double bpm) { playHead.bpm = bpm; }
    void setPlaying(bool shouldPlay) { playHead.playing = shouldPlay; }
    /** Moves the quarter-note position, e.g. back to the start of a loop. */
    void setPosition(double ppq) { playHead.ppqPosition = ppq; }
    void setHasPosition(bool has) { playHead.hasPosition = has; }
    double getPosition() const { return playHead.ppqPosition; }
    QvHostPlayHead& getPlayHead() { return playHead; }

    /** Queues an input event at an absolute sample position, to be delivered in the block that holds it
        (one whose position has already passed comes at offset 0 of the next block). */
    void addInput(juce::int64 samplePosition, const juce::MidiMessage& message);

    /** Runs one block of numSamples samples (0 is allowed) and returns the number of output events. */
    int runBlock(int numSamples);
    /** Runs numBlocks blocks of blockSize samples. */
    void runBlocks(int numBlocks, int blockSize);
    /** Runs blocks of blockSize until totalSamples have been played (the last block may be shorter). */
    void runSamples(juce::int64 totalSamples, int blockSize);

    const std::vector<OutputEvent>& getOutput() const { return output; }
    void clearOutput() { output.clear(); }
    /** Output events of the last block only. */
    std::vector<OutputEvent> getLastBlockOutput() const;

    /** Note-ons and note-offs of the collected output, in order (meta events left out). */
    std::vector<OutputEvent> getNoteEvents() const;

    juce::int64 getSamplePosition() const { return samplePosition; }
    int getBlockCount() const { return blockCount; }
    double getSampleRate() const { return sampleRate; }

    /** Writes the collected output as a standard MIDI file (960 ticks per quarter, at the host's tempo).
        The file is replaced only when the whole file was written; false when it could not be, or when
        the path names a folder. */
    bool writeMidiFile(const juce::File& file) const;

private:
    /** Starts a new stretch of steady playing when the tempo or the position was changed between blocks. */
    void updateTransportAnchor();

    juce::AudioProcessor& processor;
    const double sampleRate;
    QvHostPlayHead playHead;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
    juce::MidiBuffer oneEvent;
    ProcessObserver* processObserver = nullptr;
    std::vector<std::pair<juce::int64, juce::MidiMessage>> pendingInput;
    std::vector<OutputEvent> output;
    juce::int64 samplePosition = 0;
    int blockCount = 0;
    int lastBlockFirstEvent = 0;

    // The stretch of steady playing the position is computed from.
    double anchorPpq = 0.0, anchorBpm = 0.0, expectedPpq = 0.0;
    juce::int64 anchorTime = 0, playedSinceAnchor = 0;

    JUCE_DECLARE_NON_COPYABLE(QvHeadlessHost)
};
