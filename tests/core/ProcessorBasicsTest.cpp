/*
 * Checks that the processor presents itself as a MIDI effect named QV-Tarvex, with no audio buses
 * and one parameter per table entry. Also checks that a block producing no MIDI output still emits
 * exactly one text meta event.
 */
#include "TestHome.h"
#include "core/PluginProcessor.h"
#include "core/QvParamTable.h"
#include "host/QvHeadlessHost.h"

namespace
{
class ProcessorTest : public TempHomeTest
{
protected:
    QvtarvexAudioProcessor processor;
};
} // namespace

TEST_F(ProcessorTest, IsAMidiEffectNamedQvTarvexWithNoBuses)
{
    EXPECT_EQ(processor.getName(), "QV-Tarvex");
    EXPECT_TRUE(processor.acceptsMidi());
    EXPECT_TRUE(processor.producesMidi());
    EXPECT_TRUE(processor.isMidiEffect());
    EXPECT_EQ(processor.getBusCount(true), 0);
    EXPECT_EQ(processor.getBusCount(false), 0);
    EXPECT_EQ(processor.getParameters().size(), QvParamTable::numParams);
}

TEST_F(ProcessorTest, EmptyOutputYieldsOneTextMetaEventAtTheLastSample)
{
    QvHeadlessHost host(processor);
    host.addInput(10, juce::MidiMessage::noteOn(1, 60, (juce::uint8)100));
    host.addInput(20, juce::MidiMessage::controllerEvent(1, 7, 100));
    host.runBlock(256);

    const auto& out = host.getOutput();
    // Neither the note-on nor the controller is passed through. The only event is a type-1 text
    // meta event "d" at offset 255, the last sample of a 256-sample block.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].offset, 255);
    EXPECT_TRUE(out[0].message.isTextMetaEvent());
    EXPECT_EQ(out[0].message.getMetaEventType(), 1);
    EXPECT_EQ(out[0].message.getTextFromTextMetaEvent(), "d");
}
