#include "engine/QvMidiModHandler.h"

void QvMidiModHandler::setBufSize(int) {}

void QvMidiModHandler::processBlock(juce::MidiBuffer&, const juce::AudioBuffer<float>&,
                                    const juce::Array<int>&, int, bool, int)
{
}
