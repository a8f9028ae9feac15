#include "support/ProcessorFixture.h"
#include "support/PumpMessages.h"
#include "host/QvHeadlessHost.h"

namespace
{
class KeyboardBridgeTest : public ProcessorFixture<>
{
protected:
    /** Runs one block with the given input, then lets the message thread drain. */
    void blockWith(std::initializer_list<juce::MidiMessage> input)
    {
        int offset = 1;
        for (const auto& m : input)
            host.addInput(host.getSamplePosition() + offset++, m);
        host.runBlock(512);
        pump();
    }

    bool lit(int note) { return keys().isNoteOnForChannels(0xffff, note); }

    /** Runs the message loop until done() holds, two seconds at most: the drain that lights the keys and
        records the steps is a timer, which a loaded machine may run late. */
    bool settles(const std::function<bool()>& done)
    {
        for (int i = 0; i < 100 && !done(); ++i)
            pump(20);
        return done();
    }
    juce::MidiKeyboardState& keys() { return processor.keyboardBridge.getState(); }

    QvHeadlessHost host{processor};
};

juce::MidiMessage bridgeNoteOn(int note, int ch = 1)
{
    return juce::MidiMessage::noteOn(ch, note, (juce::uint8)100);
}
} // namespace

TEST_F(KeyboardBridgeTest, HostNotesLightTheKeysAndNeverComeBackAsInput)
{
    set("midi_steprec", 1);
    blockWith({bridgeNoteOn(62, 3), bridgeNoteOn(64, 3)});
    settles([&] { return lit(62) && lit(64) && processor.getStepRecPos() == 2; });
    EXPECT_TRUE(lit(62));
    EXPECT_TRUE(lit(64));
    EXPECT_EQ(processor.getStepRecPos(), 2);

    blockWith({juce::MidiMessage::noteOff(3, 62)});
    settles([&] { return !lit(62); });
    EXPECT_FALSE(lit(62));
    EXPECT_TRUE(lit(64));
    // Lighting a key played nothing: step record took only the host's two notes.
    EXPECT_EQ(processor.getStepRecPos(), 2);

    blockWith({juce::MidiMessage::allNotesOff(3)});
    EXPECT_TRUE(settles([&] { return !lit(64); }));
}

TEST_F(KeyboardBridgeTest, PreparingReleasesEveryKeyAndForgetsUnplayedScreenNotes)
{
    // Flooded: more host notes than the display queue holds, so the reset finds no room for its marker.
    for (const bool flooded : {false, true})
    {
        SCOPED_TRACE(flooded ? "flooded" : "plain");
        blockWith({bridgeNoteOn(50)});
        ASSERT_TRUE(settles([&] { return lit(50); }));
        if (flooded)
        {
            for (int i = 0; i < QvKeyboardBridge::queueCapacity + 10; ++i)
                host.addInput(host.getSamplePosition() + 1, bridgeNoteOn(i % 128));
            host.runBlock(512);
        }
        keys().noteOn(1, 70, 0.8f); // clicked, not yet played

        host.prepare(512);
        const auto litKeys = [&]
        {
            int count = 0;
            for (int note = 0; note < 128; ++note)
                count += lit(note) ? 1 : 0;
            return count;
        };
        settles([&] { return litKeys() == 0; });
        EXPECT_EQ(litKeys(), 0);

        set("midi_steprec", 1);
        const int position = processor.getStepRecPos();
        blockWith({});
        EXPECT_EQ(processor.getStepRecPos(), position) << "the clicked note was played after the reset";
        set("midi_steprec", 0);
    }
}
