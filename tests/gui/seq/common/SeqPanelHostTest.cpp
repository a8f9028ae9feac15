/*
 * Builds the whole editor through EditorSession and tests the sequencer host panel. It checks that
 * the Acid panel carries exactly the designed controls, that the seqtype selector lays out and
 * binds its five buttons, and that every seqtype change, whether from a click, undo, automation or
 * loaded state, switches the shown engine panel through the main GUI's timer. It also checks that
 * note names, step lights and MIDI-learn clicks follow the processor. The fixture finds the host
 * and selector by searching the editor tree, and waitForMode polls until a switch has taken
 * effect.
 */
#include <gtest/gtest.h>
#include <tuple>
#include "gui/QvParamAttach.h"
#include "gui/seq/common/QvTarvex_SeqPanel_Main.h"
#include "gui/seq/common/QvTarvex_SeqPanel_SeqModeButton.h"
#include "support/ComponentRender.h"
#include "support/ControlInventory.h"
#include "support/EditorSession.h"
#include "support/MouseDriver.h"

namespace
{
// Depth-first, pre-order search that includes root itself; returns the first component of type T,
// or nullptr if the tree has none.
template <typename T> T* find(juce::Component& root)
{
    if (auto* t = dynamic_cast<T*>(&root))
        return t;
    for (auto* child : root.getChildren())
        if (auto* t = find<T>(*child))
            return t;
    return nullptr;
}

// One expected or found control. Rows are compared as sorted vectors, so only the set of rows
// matters, not the panel's child order.
struct SeqPanelHostExpected
{
    juce::String kind, componentID, parameterID, tooltip;
    bool operator<(const SeqPanelHostExpected& o) const
    {
        // Orders by componentID first, so sorting puts all rows of one ID together, then breaks
        // ties on kind, parameter and tooltip.
        return std::tie(componentID, kind, parameterID, tooltip) <
               std::tie(o.componentID, o.kind, o.parameterID, o.tooltip);
    }
    // Equality is derived from the ordering, so two rows are equal only when all four fields
    // match.
    bool operator==(const SeqPanelHostExpected& o) const { return !(*this < o) && !(o < *this); }
};

// Prints a row in gtest failure messages when the inventory vectors differ.
std::ostream& operator<<(std::ostream& os, const SeqPanelHostExpected& e)
{
    return os << e.kind << " id=" << e.componentID << " param=" << e.parameterID << " tip=\"" << e.tooltip
              << "\"";
}

/** The Acid panel's whole inventory as the design gives it. */
std::vector<SeqPanelHostExpected> acidInventory()
{
    std::vector<SeqPanelHostExpected> rows;
    // Each of the 16 steps contributes six bound controls (pitch, octave, three toggles, lock),
    // giving 96 rows.
    for (int n = 1; n <= 16; ++n)
    {
        const auto s = juce::String(n);
        rows.push_back({"slider", "acid_pitch_step" + s, "acid_pitch_step" + s, "base pitch of this step"});
        rows.push_back(
            {"slider", "acid_oct_step" + s, "acid_oct_step" + s, "octave state of this step ( -2 to +2 )"});
        for (auto family : {"acid_acc_step", "acid_slide_step", "acid_onoff_step"})
            rows.push_back({"button", family + s, family + s, ""});
        rows.push_back({"button", "acid_lock_step" + s, "acid_lock_step" + s,
                        "when lock is active, that step will ignore randomize/clear action"});
    }
    // One row per direction-bar tooltip; all six buttons share the acid_direction ID and
    // parameter.
    for (const auto& tip : QvTarvex_SeqPanel_SeqDirPanel1::tooltips)
        rows.push_back({"button", "acid_direction", "acid_direction", tip});
    const char* boxes[][2] = {
        {"acid_start", "start step ( 1 to 16 )"},
        {"acid_size", "step size ( 1 to 16 )"},
        {"acid_velo", "velocity value of non-accent step"},
        {"acid_gate", "gate time,  actual gate length = global clock * gate"},
        {"acid_acclevel", "velocity of accent step = base velo + (127 - base velo)* acc level"}};
    for (auto& b : boxes)
        rows.push_back({"slider", b[0], b[0], b[1]});
    // Shift and randomize/clear buttons have an empty parameterID because they are command
    // buttons; the MIDI-learn tests skip them on that basis.
    rows.push_back({"button", "shiftStepValues_left", "", "shifting step values left"});
    rows.push_back({"button", "shiftStepValues_right", "", "shifting step values right"});
    // Six lane keys times two buttons add 12 unbound rows.
    for (auto key : {"acid_pitch", "acid_oct", "acid_acc", "acid_slide", "acid_onoff", "acid_all"})
    {
        rows.push_back({"button", juce::String("rnd_") + key, "", "randomize"});
        rows.push_back({"button", juce::String("rst_") + key, "", "clear"});
    }
    return rows;
}

class SeqPanelHostTest : public ::testing::Test
{
protected:
    SeqPanelHostTest()
    {
        // Pumps the message loop for 50 ms before searching, so pending messages from building the
        // editor are delivered first.
        session.pump(50);
        host = find<QvTarvex_SeqPanel_Main>(session.getEditor());
        selector = find<QvTarvex_SeqPanel_SeqModeButton>(session.getEditor());
    }

    // Dereferences host, so it is only meaningful once the constructor has found the host panel.
    QvTarvex_SeqPanel_AcidSeq& acid() { return *host->getAcidPanel(); }

    /** Runs the message loop until the host shows type mode (the main GUI's 100 ms poll switches it); a
        loaded machine may delay the timer, so this waits up to a few seconds rather than timing it. */
    void waitForMode(int mode)
    {
        // Polls in 10 ms steps for at most 3000 ms until the mode matches and visibility agrees
        // with it. A timeout does not fail here; the caller's expectations catch it.
        for (int waited = 0; waited < 3000 && !(host->getCurActiveSeqMode() == mode && settled());
             waited += 10)
            session.pump(10);
        // One more pump after the condition holds, so messages queued by the switch itself are
        // handled before the checks.
        session.pump(10);
    }
    /** The last switch has been applied: the Acid panel is shown exactly when Acid is the mode. */
    bool settled() { return acidShown() == (host->getCurActiveSeqMode() == 0); }
    // Shown means visible and enabled together; the tests below expect a hidden panel to be both
    // invisible and disabled.
    bool acidShown() { return acid().isVisible() && acid().isEnabled(); }

    EditorSession session;
    QvTarvex_SeqPanel_Main* host = nullptr;
    QvTarvex_SeqPanel_SeqModeButton* selector = nullptr;
};
} // namespace

TEST_F(SeqPanelHostTest, TheAcidPanelCarriesItsWholeInventory)
{
    ASSERT_NE(host, nullptr);
    std::vector<SeqPanelHostExpected> found;
    // Every collected control must be visible; each one is reduced to the four fields compared
    // with the design.
    for (const auto& row : ControlInventory::collect(acid()))
    {
        EXPECT_TRUE(row.visible) << row.describe();
        found.push_back({row.kind, row.componentID, row.parameterID, row.tooltip});
    }
    auto expected = acidInventory();
    // Both vectors are sorted with the same ordering, so EXPECT_EQ compares them as multisets.
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);

    // The selector: five buttons carrying "seqtype".
    ASSERT_NE(selector, nullptr);
    // Each selector button must carry the seqtype ID, be attached to that parameter and use the
    // tooltip at its own index.
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(selector->getButton(i).getComponentID(), "seqtype");
        EXPECT_EQ(QvParamAttach::getAttachedParameter(selector->getButton(i)), "seqtype");
        EXPECT_EQ(selector->getButton(i).getTooltip(), QvTarvex_SeqPanel_SeqModeButton::tooltips[i]);
    }
}

TEST_F(SeqPanelHostTest, SelectorButtonsAreCentredCellsWithMargins)
{
    // The expected cells start at 14 and step by 122: five 122-pixel cells use 610 of the 620
    // pixels, and a 104-pixel button centred in a cell sits 9 pixels in, giving 5 + 9 = 14.
    selector->setSize(620, 21);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(selector->getButton(i).getBounds(), juce::Rectangle<int>(14 + 122 * i, 0, 104, 21)) << i;
}

TEST_F(SeqPanelHostTest, EverySeqtypeChangeSwitchesThePanelThroughTheMainGuiTimer)
{
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(acidShown());
    // At start the Acid panel fills the host inset by one pixel on every side.
    EXPECT_EQ(acid().getBounds(), host->getLocalBounds().reduced(1));

    // A click on "DARK".
    MouseDriver::clickOn(session.getEditor(), selector->getButton(1));
    // The parameter changes at once on the click; the panel switch waits for the main GUI's timer,
    // hence waitForMode.
    EXPECT_EQ(session.getParameter("seqtype"), 1.0f);
    waitForMode(1);
    EXPECT_EQ(host->getCurActiveSeqMode(), 1);
    EXPECT_FALSE(acid().isVisible());
    EXPECT_FALSE(acid().isEnabled());

    // Undo brings Acid back.
    session.getState().copyState();
    session.getProcessor().undo();
    waitForMode(0);
    EXPECT_EQ(session.getParameter("seqtype"), 0.0f);
    EXPECT_TRUE(acidShown());

    // Host automation.
    session.setParameter("seqtype", 4.0f);
    waitForMode(4);
    EXPECT_EQ(host->getCurActiveSeqMode(), 4);
    EXPECT_TRUE(selector->getButton(4).getToggleState());
    EXPECT_FALSE(acidShown());

    // A preset or project state holding seqtype 0.
    auto xml = juce::parseXML("<QVTARVEX presetName=\"p\" seqtype=\"0\"/>");
    session.getProcessor().loadStateFromXML(xml.get());
    waitForMode(0);
    EXPECT_TRUE(acidShown());
    EXPECT_EQ(acid().getBounds(), host->getLocalBounds().reduced(1));
}

TEST_F(SeqPanelHostTest, ResizingWhileAnotherEngineIsShownLeavesTheHiddenPanelUntilItShows)
{
    session.setParameter("seqtype", 2.0f);
    waitForMode(2);
    // While mode 2 is shown, resizing the host leaves the hidden Acid panel's bounds unchanged.
    const auto old = acid().getBounds();
    host->setSize(host->getWidth() - 40, host->getHeight() - 10);
    EXPECT_EQ(acid().getBounds(), old);

    session.setParameter("seqtype", 0.0f);
    waitForMode(0);
    // Once Acid is shown again its bounds match the resized host, inset by one pixel.
    EXPECT_EQ(acid().getBounds(), host->getLocalBounds().reduced(1));
}

TEST_F(SeqPanelHostTest, NoteNamesFollowTheRootSourceAndScaleTextAsTheEnginePlays)
{
    // Knob at 1 in D major: C# as it stands, D once root transpose adds the root, and C# again under the
    // custom scale (all keys on), which the engine plays without the root.
    auto& label = acid().knobRow.getCell(0).getNoteLabel();
    session.setParameter("acid_pitch_step1", 1.0f);
    session.setParameter("global_root", 2.0f);
    session.setParameter("global_scale", 1.0f);
    // The rows apply in order, each on top of the previous state: the last one turns the custom
    // scale off while root transpose is still on, so the label returns to D.
    const struct
    {
        const char* id;
        float value;
        const char* name;
    } steps[] = {{"roottransp_onoff", 0.0f, "C#"},
                 {"roottransp_onoff", 1.0f, "D"},
                 {"customscale_onoff", 1.0f, "C#"},
                 {"customscale_onoff", 0.0f, "D"}};
    for (const auto& s : steps)
    {
        session.setParameter(s.id, s.value);
        session.pump(50);
        EXPECT_EQ(label.getText(), s.name) << s.id << " " << s.value;
    }
}

TEST_F(SeqPanelHostTest, RunningStepLightsFollowTheEngineWhileTheHostPlays)
{
    auto& lights = acid().lightRow;
    session.play();
    session.runFor(600);
    session.pump(20);
    // The master clock source holds the engine's running step; a value below 0 means the engine
    // never advanced, which the assert reports.
    const int step = (int)session.getProcessor().getMasterClockSource().getValue();
    ASSERT_GE(step, 0) << "the engine did not run";
    EXPECT_EQ(lights.getLitIndex(), step);

    // After stop and a further 100 ms, no light may still show the full panel colour that marks
    // the lit step.
    session.stop();
    session.runFor(100);
    session.pump(20);
    for (int i = 0; i < 16; ++i)
        EXPECT_NE(lights.getCell(i).getLedColour(), QvTarvex_GuiCommon::seqPanelColor_) << i;
}

TEST_F(SeqPanelHostTest, WithMidiLearnOnARightClickOnEveryControlFindsItsParameter)
{
    session.getGuiMain().setMidiLearnState(true);
    auto& editor = session.getEditor();
    auto& learn = session.getProcessor();
    const auto rows = ControlInventory::collect(acid());
    int learnable = 0;
    for (const auto& row : rows)
    {
        if (row.parameterID.isEmpty())
            continue;
        // Hit-tests the centre of each bound control in editor coordinates, so overlapping
        // components would be caught.
        const auto centre = editor.getLocalArea(row.component, row.component->getLocalBounds()).getCentre();
        auto* hit = editor.getComponentAt(centre);
        ASSERT_NE(hit, nullptr) << row.describe();
        // The processor must map whatever component the click lands on to the row's parameter.
        EXPECT_EQ(learn.getLearnTargetFor(*hit), row.parameterID) << row.describe();
        ++learnable;
    }
    const auto expected = acidInventory();
    // Every bound row must be reached: 96 step controls, 6 direction buttons and 5 value boxes
    // give 107.
    EXPECT_EQ(learnable, std::count_if(expected.begin(), expected.end(),
                                       [](const auto& e) { return e.parameterID.isNotEmpty(); }));

    // Learning off again: the grids take the clicks themselves.
    session.getGuiMain().setMidiLearnState(false);
    auto& cell = acid().accentGrid.getCell(0);
    // With learning off the hit lands on the grid itself rather than its cell, so the grid handles
    // the click.
    EXPECT_EQ(editor.getComponentAt(editor.getLocalArea(&cell, cell.getLocalBounds()).getCentre()),
              &acid().accentGrid);
}

TEST_F(SeqPanelHostTest, RendersTheEditorWithTheAcidPanel)
{
    auto& editor = session.getEditor();
    // Sets the editor's size, sets a few step and window parameters and lets the engine run 400 ms
    // before saving the picture.
    editor.setSize(1126, 586);
    session.setParameter("acid_acc_step3", 1.0f);
    session.setParameter("acid_slide_step6", 1.0f);
    session.setParameter("acid_start", 2.0f);
    session.setParameter("acid_size", 11.0f);
    session.play();
    session.runFor(400);
    session.pump(50);
    EXPECT_TRUE(ComponentRender::savePng(editor, ComponentRender::outputFile("editor-acid.png")));
}

TEST_F(SeqPanelHostTest, WithMidiLearnOnRightAndControlClicksOnEveryAcidControlChangeNothing)
{
    auto& editor = session.getEditor();
    juce::StringArray targets;
    // The handler records the learn target of every learn click the editor routes to it.
    editor.setLearnClickHandler([&](const juce::MouseEvent& e)
                                { targets.add(session.getProcessor().getLearnTargetFor(*e.eventComponent)); });
    session.setParameter("midi_learn", 1.0f);
    session.pump();

    // Snapshots every processor parameter value, to prove afterwards that no learn click moved
    // one.
    const auto values = [&]
    {
        std::vector<float> all;
        for (auto* p : session.getProcessor().getParameters())
            all.push_back(p->getValue());
        return all;
    };
    const auto before = values();
    juce::StringArray expected;
    for (const auto& row : ControlInventory::collect(acid()))
    {
        if (row.parameterID.isEmpty())
            continue;
        const auto centre = editor.getLocalArea(row.component, row.component->getLocalBounds()).getCentre();
        // Right click and control-left click are each sent as a click and then a 30-pixel upward
        // drag, so each bound control adds four expected targets.
        for (const auto& mods : {MouseDriver::right(), MouseDriver::controlLeft()})
        {
            MouseDriver::click(editor, centre, mods);
            MouseDriver::drag(editor, centre, centre.translated(0, -30), mods);
            expected.add(row.parameterID);
            expected.add(row.parameterID);
        }
    }
    session.pump();
    EXPECT_EQ(targets, expected);
    // No parameter may differ from the snapshot taken before the clicks.
    EXPECT_TRUE(values() == before) << "a learn click moved a parameter";
}

TEST_F(SeqPanelHostTest, EachEngineShowsItsOwnPanelAloneFillingTheHost)
{
    // Ends on type 0 so the Acid panel is the last one shown.
    for (int type : {1, 2, 3, 4, 0})
    {
        SCOPED_TRACE(type);
        session.setParameter("seqtype", (float)type);
        waitForMode(type);
        for (int other = 0; other < QvTarvex_SeqPanel_Main::numSeqTypes; ++other)
        {
            auto* panel = host->getPanel(other);
            ASSERT_NE(panel, nullptr);
            // Exactly one panel, the selected one, may be visible and enabled.
            EXPECT_EQ(panel->isVisible() && panel->isEnabled(), other == type) << other;
        }
        EXPECT_EQ(host->getPanel(type)->getBounds(), host->getLocalBounds().reduced(1));
        // Acid is rendered by its own test; only the other engines are saved as pictures here.
        if (type != 0)
        {
            session.getEditor().setSize(1126, 586);
            session.pump(20);
            EXPECT_TRUE(ComponentRender::savePng(session.getEditor(),
                                                 ComponentRender::outputFile("editor-seqtype" +
                                                                             juce::String(type) + ".png")));
        }
    }
}
