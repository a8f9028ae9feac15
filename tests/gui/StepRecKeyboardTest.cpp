#include <gtest/gtest.h>
#include "support/EditorSession.h"

namespace
{
/** The colour of a white key near its lower edge, where no black key covers it. */
juce::Colour whiteKeyColour(juce::MidiKeyboardComponent& keyboard, int note)
{
    const auto key = keyboard.getRectangleForKey(note).toNearestInt();
    return keyboard.createComponentSnapshot(keyboard.getLocalBounds())
        .getPixelAt(key.getCentreX(), key.getBottom() - 3);
}
} // namespace

TEST(StepRecKeyboard, LightsTheHostsNotesAndSendsItsOwnToStepRecord)
{
    EditorSession session;
    auto& processor = session.getProcessor();
    auto& keyboard = session.getEditor().getStepRecKeyboard();
    session.setParameter("midi_steprec", 1.0f);
    session.pump();
    const auto dark = whiteKeyColour(keyboard, 62);

    auto& host = session.getHost();
    // Plays on until done() holds, two seconds at most: the drain and the keyboard's repaint are timers,
    // which a loaded machine may run late.
    const auto playUntil = [&](const std::function<bool()>& done)
    {
        for (int i = 0; i < 100 && !done(); ++i)
            session.runFor(20);
    };
    host.addInput(host.getSamplePosition() + 5, juce::MidiMessage::noteOn(2, 62, (juce::uint8)100));
    playUntil([&] { return whiteKeyColour(keyboard, 62) != dark; });
    EXPECT_NE(whiteKeyColour(keyboard, 62), dark);
    host.addInput(host.getSamplePosition() + 5, juce::MidiMessage::noteOff(2, 62));
    playUntil([&] { return whiteKeyColour(keyboard, 62) == dark; });
    EXPECT_EQ(whiteKeyColour(keyboard, 62), dark);

    // A click as the keyboard makes it (headless, the component itself takes no clicks: it checks that a
    // window holds the point).
    auto& keys = processor.keyboardBridge.getState();
    keys.noteOn(1, 64, 0.8f);
    keys.noteOff(1, 64, 0.0f);
    playUntil([&] { return processor.getStepRecPos() == 2; });

    // The host's note filled step 1, the clicked one step 2.
    EXPECT_EQ(session.getParameter("acid_pitch_step1"), 2.0f);
    EXPECT_EQ(session.getParameter("acid_pitch_step2"), 4.0f);
    EXPECT_EQ(session.getParameter("acid_oct_step2"), 3.0f);
    EXPECT_EQ(processor.getStepRecPos(), 2);
}
