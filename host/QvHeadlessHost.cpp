#include "host/QvHeadlessHost.h"
#include <algorithm>

juce::String QvHeadlessHost::OutputEvent::bytesAsHex() const
{
    return juce::String::toHexString(message.getRawData(), message.getRawDataSize(), 0);
}

QvHeadlessHost::QvHeadlessHost(juce::AudioProcessor& p, double rate, int blockSize)
    : processor(p)
    , sampleRate(rate)
{
    playHead.sampleRate = rate;
    processor.setPlayHead(&playHead);
    // Hosts hand a MIDI buffer with room to spare; so does this one, so the processor never has to grow it.
    midi.ensureSize(1 << 16);
    oneEvent.ensureSize(256);
    prepare(blockSize);
}

QvHeadlessHost::~QvHeadlessHost()
{
    processor.releaseResources();
    processor.setPlayHead(nullptr);
}

void QvHeadlessHost::prepare(int blockSize)
{
    // A MIDI effect without buses: no channels, only a length.
    processor.setRateAndBufferSizeDetails(sampleRate, blockSize);
    processor.prepareToPlay(sampleRate, blockSize);
    audio.setSize(0, juce::jmax(blockSize, 8192));
}

void QvHeadlessHost::addInput(juce::int64 position, const juce::MidiMessage& message)
{
    // Put in time order when the next block starts: inserting each in its place costs a move of everything
    // after it, which for a flood added before input already queued for later is quadratic.
    pendingInput.push_back({position, message});
}

int QvHeadlessHost::runBlock(int numSamples)
{
    numSamples = juce::jmax(0, numSamples);
    if (audio.getNumSamples() < numSamples)
        audio.setSize(0, numSamples);
    audio.setSize(0, numSamples, false, false, true);

    midi.clear();
    // Time order; events at the same position keep the order they were added in.
    const auto earlier = [](const auto& a, const auto& b) { return a.first < b.first; };
    // What was queued up to the first event out of order is in order already: only the rest is sorted,
    // then merged in (both keep the order of the added for the same position).
    const auto firstUnsorted = std::is_sorted_until(pendingInput.begin(), pendingInput.end(), earlier);
    if (firstUnsorted != pendingInput.end())
    {
        std::stable_sort(firstUnsorted, pendingInput.end(), earlier);
        std::inplace_merge(pendingInput.begin(), firstUnsorted, pendingInput.end(), earlier);
    }
    size_t consumed = 0;
    for (; consumed < pendingInput.size(); ++consumed)
    {
        const auto& [pos, message] = pendingInput[consumed];
        if (pos >= samplePosition + numSamples)
            break;
        // MidiBuffer::addEvent searches from the start for its place, which makes a flood quadratic. The
        // pending input is in time order, so each event belongs at the end: JUCE encodes it into a buffer
        // of its own and the bytes are appended.
        oneEvent.clear();
        oneEvent.addEvent(message, (int)std::max<juce::int64>(0, pos - samplePosition));
        midi.data.addArray(oneEvent.data);
    }
    pendingInput.erase(pendingInput.begin(), pendingInput.begin() + (long)consumed);

    updateTransportAnchor();
    if (processObserver != nullptr)
        processObserver->processStarting();
    processor.processBlock(audio, midi);
    if (processObserver != nullptr)
        processObserver->processFinished();

    lastBlockFirstEvent = (int)output.size();
    for (const auto metadata : midi)
        output.push_back({blockCount, metadata.samplePosition, samplePosition + metadata.samplePosition,
                          metadata.getMessage()});

    if (playHead.playing)
    {
        // Computed, not summed block by block, so no rounding error builds up.
        playedSinceAnchor += numSamples;
        playHead.ppqPosition = anchorPpq + (double)playedSinceAnchor * anchorBpm / (60.0 * sampleRate);
        playHead.timeInSamples = anchorTime + playedSinceAnchor;
    }
    expectedPpq = playHead.ppqPosition;
    samplePosition += numSamples;
    ++blockCount;
    return (int)output.size() - lastBlockFirstEvent;
}

void QvHeadlessHost::updateTransportAnchor()
{
    const bool moved = playHead.ppqPosition != expectedPpq;
    if (!moved && playHead.bpm == anchorBpm)
        return;

    // A jump puts the transport's sample time where the new position lies; a tempo change alone keeps it.
    if (moved && playHead.bpm > 0.0)
        playHead.timeInSamples =
            (juce::int64)std::llround(playHead.ppqPosition * 60.0 / playHead.bpm * sampleRate);
    anchorPpq = expectedPpq = playHead.ppqPosition;
    anchorBpm = playHead.bpm;
    anchorTime = playHead.timeInSamples;
    playedSinceAnchor = 0;
}

void QvHeadlessHost::runBlocks(int numBlocks, int blockSize)
{
    for (int i = 0; i < numBlocks; ++i)
        runBlock(blockSize);
}

void QvHeadlessHost::runSamples(juce::int64 totalSamples, int blockSize)
{
    const auto end = samplePosition + totalSamples;
    while (samplePosition < end)
        runBlock((int)std::min<juce::int64>(blockSize, end - samplePosition));
}

std::vector<QvHeadlessHost::OutputEvent> QvHeadlessHost::getLastBlockOutput() const
{
    return {output.begin() + lastBlockFirstEvent, output.end()};
}

std::vector<QvHeadlessHost::OutputEvent> QvHeadlessHost::getNoteEvents() const
{
    std::vector<OutputEvent> notes;
    for (const auto& e : output)
        if (e.message.isNoteOnOrOff())
            notes.push_back(e);
    return notes;
}

bool QvHeadlessHost::writeMidiFile(const juce::File& file) const
{
    constexpr int ticksPerQuarter = 960;
    juce::MidiMessageSequence track;
    track.addEvent(juce::MidiMessage::tempoMetaEvent((int)std::round(60000000.0 / playHead.bpm)), 0.0);

    for (const auto& e : output)
    {
        if (e.message.isMetaEvent())
            continue;
        const double ticks = (double)e.sample / sampleRate * playHead.bpm / 60.0 * ticksPerQuarter;
        track.addEvent(juce::MidiMessage(e.message, ticks)); // the message's own time is its block offset
    }

    juce::MidiFile midiFile;
    midiFile.setTicksPerQuarterNote(ticksPerQuarter);
    midiFile.addTrack(track);

    // Deleting the target first would remove an empty folder of that name, and lose the old file when the
    // write fails: write beside it and move into place.
    if (file.isDirectory())
        return false;

    juce::TemporaryFile temp(file);
    {
        juce::FileOutputStream stream(temp.getFile());
        if (!stream.openedOk() || !midiFile.writeTo(stream))
            return false;
        stream.flush();
        if (stream.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}
