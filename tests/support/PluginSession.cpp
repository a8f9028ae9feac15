#include "support/PluginSession.h"
#include "support/StateInvariants.h"

PluginSession::PluginSession()
{
    host.setTempo(120.0);
    host.setPlaying(false);
    muteValue = processor.getValueTreeState()->getRawParameterValue("midi_mute");
}

PluginSession::~PluginSession() = default;

void PluginSession::play()
{
    playing = true;
    host.setPlaying(true);
}

void PluginSession::stop()
{
    playing = false;
    host.setPlaying(false);
}

void PluginSession::setHasPosition(bool has)
{
    hasPosition = has;
    host.setHasPosition(has);
}

void PluginSession::jumpTo(double ppq)
{
    host.setPosition(ppq);
}

void PluginSession::setTempo(double bpm)
{
    host.setTempo(bpm);
}

bool PluginSession::isMuted() const
{
    return muteValue != nullptr && muteValue->load() > 0.5f;
}

void PluginSession::runBlock(int numSamples)
{
    numSamples = juce::jlimit(0, maxBlockSize, numSamples);
    if (hasPosition)
        reportedPlaying = playing;
    const bool stopped = !reportedPlaying, muted = isMuted();
    host.runBlock(numSamples);
    invariants.checkLastBlock(host, numSamples, stopped, muted);
    if (numSamples > 0)
        lastBlockSize = numSamples;
    // The collected output is only needed block by block.
    host.clearOutput();
}

void PluginSession::stopAndSettle()
{
    stop();
    setHasPosition(true);
    runBlock(lastBlockSize);
    runBlock(lastBlockSize);
    if (invariants.getNumSoundingNotes() > 0)
        failures.add(juce::String(invariants.getNumSoundingNotes()) + " notes sound after a stop");
}

void PluginSession::addInput(int offset, const juce::MidiMessage& message)
{
    host.addInput(host.getSamplePosition() + juce::jmax(0, offset), message);
}

void PluginSession::addNote(int offset, int channel, int note, int velocity)
{
    addInput(offset, juce::MidiMessage::noteOn(juce::jlimit(1, 16, channel), note & 127,
                                               (juce::uint8)juce::jlimit(0, 127, velocity)));
}

void PluginSession::addNoteOff(int offset, int channel, int note)
{
    addInput(offset, juce::MidiMessage::noteOff(juce::jlimit(1, 16, channel), note & 127));
}

void PluginSession::addController(int offset, int channel, int controller, int value)
{
    addInput(offset,
             juce::MidiMessage::controllerEvent(juce::jlimit(1, 16, channel), controller & 127, value & 127));
}

void PluginSession::addFlood(int count, int numSamples, juce::Random& random)
{
    for (int i = 0; i < count; ++i)
    {
        // In time order, as a host delivers them (which also keeps adding them cheap).
        const int offset = (int)((juce::int64)i * juce::jmax(1, numSamples) / juce::jmax(1, count));
        const int channel = 1 + i % 16;
        switch (random.nextInt(3))
        {
            case 0:
                addNote(offset, channel, random.nextInt(128), 1 + random.nextInt(127));
                break;
            case 1:
                addNoteOff(offset, channel, random.nextInt(128));
                break;
            default:
                addController(offset, channel, random.nextInt(128), random.nextInt(128));
                break;
        }
    }
}

void PluginSession::setParameter(int index, float normalised)
{
    const auto& parameters = processor.getParameters();
    if (juce::isPositiveAndBelow(index, parameters.size()))
        parameters[index]->setValueNotifyingHost(normalised);
}

void PluginSession::setParameterValue(const juce::String& id, float value)
{
    if (auto* parameter = processor.getValueTreeState()->getParameter(id))
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

void PluginSession::drainQueues()
{
    processor.drainInputQueues();
}

void PluginSession::saveAndReloadState()
{
    if (const auto problem = StateInvariants::checkStateRoundTrip(processor); problem.isNotEmpty())
        failures.add(problem);
}

void PluginSession::prepare(int blockSize)
{
    host.prepare(juce::jlimit(1, maxBlockSize, blockSize));
}

void PluginSession::checkParameters()
{
    if (const auto problem = StateInvariants::checkParameterRanges(processor); problem.isNotEmpty())
        failures.add(problem);
}

juce::String PluginSession::describeFailures() const
{
    auto all = failures;
    all.addArray(invariants.getFailures());
    return all.joinIntoString("\n");
}
