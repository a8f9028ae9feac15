/*
 * Tests the editor's step-record area: the backdrop, the keyboard, the info label and each step
 * button. The first test checks that the area follows the "midi_steprec" parameter by automation,
 * undo, a set from another thread and a state load. The other tests check where the layout puts
 * the area at two editor sizes, that opening lights step one without recording an undo action, and
 * that a click moves the lit step. Every check is made after session.pump(), and litStep reads the
 * sixteen one-based "steprec_step" parameters.
 */
#include <gtest/gtest.h>
#include <thread>
#include "support/ComponentRender.h"
#include "support/EditorSession.h"
#include "support/MouseDriver.h"

namespace
{
using R = juce::Rectangle<int>;

// Collects the three fixed parts and then numSteps step buttons, so every check below covers each
// button as well.
std::vector<juce::Component*> stepRecArea(QvtarvexAudioProcessorEditor& editor)
{
    std::vector<juce::Component*> parts{&editor.getStepRecBackdrop(), &editor.getStepRecKeyboard(),
                                        &editor.getStepRecInfoLabel()};
    for (int i = 0; i < QvStepRecPanel::numSteps; ++i)
        parts.push_back(&editor.getStepRecButton(i));
    return parts;
}

// Each part must be both visible and enabled exactly when shown is true; path names the route that
// set the parameter in any failure message.
void expectShown(QvtarvexAudioProcessorEditor& editor, bool shown, const char* path)
{
    for (auto* c : stepRecArea(editor))
    {
        EXPECT_EQ(c->isVisible(), shown) << path;
        EXPECT_EQ(c->isEnabled(), shown) << path;
    }
}

// Returns the one-based step whose parameter is above 0.5 when exactly one is lit. Otherwise it
// returns minus the count: 0 when none are lit, and -2 when steps 5 and 9 are both lit. Any result
// that is not a step number therefore fails an equality check.
int litStep(EditorSession& s)
{
    int lit = -1, count = 0;
    for (int i = 1; i <= 16; ++i)
        if (s.getParameter("steprec_step" + juce::String(i)) > 0.5f)
            lit = i, ++count;
    return count == 1 ? lit : -count;
}
} // namespace

// Every route that can change the parameter must show or hide the whole area, not just the route
// through the editor's own controls.
TEST(StepRecArea, FollowsTheParameterByEveryPath)
{
    EditorSession session;
    auto& editor = session.getEditor();
    auto& processor = session.getProcessor();
    expectShown(editor, false, "at opening");

    session.setParameter("midi_steprec", 1.0f); // automation
    session.pump();
    expectShown(editor, true, "automation on");

    processor.getValueTreeState()->copyState();
    // The undo is expected to revert the earlier automation set, which hides the area again.
    processor.undo();
    session.pump();
    expectShown(editor, false, "undo");

    // The set runs on a separate thread that is joined before pump(), so the editor sees a change
    // that the message thread did not make.
    std::thread([&] { session.setParameter("midi_steprec", 1.0f); }).join(); // a host thread
    session.pump();
    expectShown(editor, true, "automation from another thread");

    // Takes the saved state, clears the switch in it and loads it back, so only the load can hide
    // the area.
    auto state = processor.getXmlStateForSaveingPreset();
    state.setAttribute("midi_steprec", 0.0);
    processor.loadStateFromXML(&state); // a preset or state load
    session.pump();
    expectShown(editor, false, "state load");
}

// The bounds are checked at 900x468 and 1126x586. Button 15 must lie 15 button widths to the right
// of button 0, for example 90 + 15 * 45 = 765 at the smaller size, so the sixteen buttons sit edge
// to edge.
TEST(StepRecArea, CoversTheLowerPartWhereTheLayoutPutsIt)
{
    const struct
    {
        juce::Point<int> size;
        R backdrop, firstButton, keyboard, label;
        int keyWidth;
    } cases[] = {
        {{900, 468}, {0, 255, 900, 213}, {90, 257, 45, 100}, {107, 372, 685, 58}, {107, 431, 685, 36}, 19},
        {{1126, 586},
         {0, 319, 1126, 267},
         {115, 321, 56, 125},
         {112, 465, 901, 73},
         {112, 539, 901, 46},
         25}};

    EditorSession session;
    session.setParameter("midi_steprec", 1.0f);
    session.pump();
    auto& editor = session.getEditor();
    for (const auto& c : cases)
    {
        editor.setSize(c.size.x, c.size.y);
        EXPECT_EQ(editor.getStepRecBackdrop().getBounds(), c.backdrop);
        EXPECT_EQ(editor.getStepRecButton(0).getBounds(), c.firstButton);
        EXPECT_EQ(editor.getStepRecButton(15).getBounds(),
                  c.firstButton.translated(15 * c.firstButton.getWidth(), 0));
        EXPECT_EQ(editor.getStepRecKeyboard().getBounds(), c.keyboard);
        EXPECT_EQ((int)editor.getStepRecKeyboard().getKeyWidth(), c.keyWidth);
        EXPECT_EQ(editor.getStepRecInfoLabel().getBounds(), c.label);
    }
    // The image is written at the last size in the table, 1126x586, which matches the file name.
    ComponentRender::savePng(editor, ComponentRender::outputFile("editor-steprec-1126x586.png"));
    auto& keyboard = editor.getStepRecKeyboard();
    // The keyboard's note range, 24 to 84, is checked once, after all the resizes.
    EXPECT_EQ(keyboard.getRangeStart(), 24);
    EXPECT_EQ(keyboard.getRangeEnd(), 84);
}

// Two starting states are tested: step 1 lit alone, and steps 5 and 9 lit together. In both,
// opening must leave step 1 lit alone and record no undo action.
TEST(StepRecArea, OpeningStartsAtStepOneWithoutAnUndoStep)
{
    for (const int litBefore : {1, 5})
    {
        // The session starts without an editor, so the parameters are set as if the editor were
        // closed; openEditor() comes later.
        EditorSession session(false);
        auto& processor = session.getProcessor();
        for (int i = 1; i <= 16; ++i)
            session.setParameter("steprec_step" + juce::String(i), i == litBefore ? 1.0f : 0.0f);
        // A step recorded while the editor was closed leaves two steps lit.
        if (litBefore == 5)
            session.setParameter("steprec_step9", 1.0f);
        // Clearing the history after the setup means the canUndo check below sees only what
        // opening adds.
        processor.getValueTreeState()->copyState();
        processor.getUndoManager().clearUndoHistory();

        session.openEditor();
        session.pump(100);
        processor.getValueTreeState()->copyState();
        EXPECT_EQ(litStep(session), 1) << litBefore;
        // Button index 0 is step 1, because the buttons are zero-based and the step parameters are
        // one-based.
        EXPECT_TRUE(session.getEditor().getStepRecButton(0).getToggleState());
        EXPECT_FALSE(processor.getUndoManager().canUndo()) << "opening added an undo step";
        EXPECT_EQ(processor.getUndoManager().getNumActionsInCurrentTransaction(), 0);
    }
}

TEST(StepRecArea, ClickingAStepButtonMovesTheLitStep)
{
    EditorSession session;
    session.setParameter("midi_steprec", 1.0f);
    session.pump();
    auto& editor = session.getEditor();
    // Clicking button index 4 lights step 5 and sets getStepRecPos() to 4, so the processor's
    // position is zero-based like the buttons.
    MouseDriver::clickOn(editor, editor.getStepRecButton(4));
    EXPECT_EQ(litStep(session), 5);
    EXPECT_EQ(session.getProcessor().getStepRecPos(), 4);
}
