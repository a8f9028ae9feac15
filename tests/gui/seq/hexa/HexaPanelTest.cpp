/*
 * Checks the hexagonal sequencer panel: which controls it carries and what each binds, where its
 * seven pitch knobs sit, which knob is lit for the running step, how drags and clicks on its
 * behaviour panels write parameters, and how range panels print values. Each fixture test builds
 * one panel over the fixture processor's parameter state, with a ClickLog collecting command IDs
 * and a juce::Value the tests set as the running step. The last test instead plays an
 * EditorSession and feeds the panel the processor's master clock source.
 */
#include <gtest/gtest.h>
#include <set>
#include "gui/seq/hexa/QvTarvex_SeqPanel_HexaSeq.h"
#include "support/ComponentRender.h"
#include "support/ControlInventory.h"
#include "support/EditorSession.h"
#include "support/MouseDriver.h"
#include "support/ProcessorFixture.h"
#include "support/PumpMessages.h"
#include "support/ClickLog.h"

namespace
{
class HexaPanelTest : public ProcessorFixture<>
{
protected:
    HexaPanelTest()
    {
        // Every bounds and position expected below is for this 1106 x 281 size.
        panel.setBounds(0, 0, 1106, 281);
        panel.setVisible(true);
    }

    /** The knobs whose light is on. */
    std::vector<int> lit()
    {
        // A knob counts as lit when its name label's background equals the LED-on colour; indices
        // 0 to 6 cover all seven units.
        std::vector<int> knobs;
        for (int i = 0; i < 7; ++i)
            if (panel.knobPanel.getUnit(i).getNameLabel().findColour(juce::Label::backgroundColourId) ==
                QvHexaSeq_KnobUnit::ledOnColour())
                knobs.push_back(i);
        return knobs;
    }

    /** A point in panel coordinates at column c of behaviour panel p, at fraction fy of its height. */
    juce::Point<int> columnPoint(int p, int c, float fy)
    {
        // getLocalArea turns the slider's bounds into panel coordinates; the point is the column
        // centre, fy of the height down, so 0.9 lands near the bottom.
        auto& slider = panel.getBehavePanel(p).getMultiSlider().getSlider(c);
        const auto r = panel.getLocalArea(&slider, slider.getLocalBounds());
        return {r.getCentreX(), r.getY() + juce::roundToInt(fy * (float)r.getHeight())};
    }

    // Declared before panel because members are built in declaration order and panel's initializer
    // takes runningStep and log by reference; -1 leaves every knob dark.
    juce::Value runningStep{-1};
    ClickLog log;
    QvTarvex_SeqPanel_HexaSeq panel{*processor.getValueTreeState(), &log, runningStep};
};
} // namespace

TEST_F(HexaPanelTest, InventoryNamesAndBindsEveryControl)
{
    // Empty strings mark the randomize and clear buttons, which bind no parameter.
    std::map<juce::String, juce::String> expected{{"rnd_hexa_pitch", ""}, {"rst_hexa_pitch", ""}};
    const std::pair<const char*, int> families[] = {{"hexa_stepbehave", 5}, {"hexa_step0behave", 7},
                                                    {"hexa_knobrange", 5},  {"hexa_velorange", 2},
                                                    {"hexa_gaterange", 2},  {"hexa_prob", 1}};
    // Families count from 1, so hexa_stepbehave gives hexa_stepbehave1 to hexa_stepbehave5; with
    // the two buttons and seven pitch knobs that makes 31 IDs.
    for (auto& [prefix, n] : families)
        for (int i = 1; i <= n; ++i)
            expected[prefix + juce::String(i)] = prefix + juce::String(i);
    for (int i = 0; i <= 6; ++i) // the pitch knobs count from 0
        expected["hexa_pitch_step" + juce::String(i)] = "hexa_pitch_step" + juce::String(i);

    const auto rows = ControlInventory::collect(panel);
    juce::StringArray seen;
    for (auto& row : rows)
    {
        if (row.componentID.isEmpty())
            continue;
        seen.add(row.componentID);
        ASSERT_TRUE(expected.count(row.componentID) == 1) << "unexpected " << row.describe();
        EXPECT_EQ(row.parameterID, expected[row.componentID]) << row.describe();
        EXPECT_TRUE(row.visible) << row.describe();
    }
    // A missing control lowers this count and an ID carried twice raises it.
    EXPECT_EQ(seen.size(), (int)expected.size()) << ControlInventory::describe(rows);
    EXPECT_EQ(ControlInventory::withComponentID(rows, "rnd_hexa_pitch")[0].tooltip, "randomize");
    EXPECT_EQ(ControlInventory::withComponentID(rows, "rst_hexa_pitch")[0].tooltip, "clear");

    // Titles and column texts; the value panels show their parameters scaled.
    const std::pair<juce::String, juce::StringArray> texts[] = {
        {"Step Behavior", {">", "<", "=", "?", "0"}},
        {"Step \"0\" Behavior", {"0", "1", "2", "3", "4", "5", "6"}},
        {"Step Octave", {"-2", "-1", "0", "+1", "+2"}},
        {"Velo Range", {"0", "127"}},
        {"Gate Range", {"0", "100"}},
        {"Prob", {"100"}}};
    // Panel p must match the p-th entry, so panels come in the order step behaviour, step 0
    // behaviour, octave, velocity, gate, probability.
    for (int p = 0; p < 6; ++p)
    {
        EXPECT_EQ(panel.getBehavePanel(p).getKind().title, texts[p].first);
        EXPECT_EQ(panel.getBehavePanel(p).getColumnTexts(), texts[p].second) << p;
    }
}

TEST_F(HexaPanelTest, KnobsStandOnAHexagonAndLightTheKnobTheEnginePlays)
{
    auto& knobs = panel.knobPanel;
    EXPECT_EQ(knobs.getBounds(), juce::Rectangle<int>(827, 11, 268, 259));
    using R = juce::Rectangle<int>;
    // Unit rectangles are in the knob panel's coordinates; unit 0 has centre (134, 129) and unit 1
    // sits 90 px straight above it.
    EXPECT_EQ(knobs.getUnit(0).getBounds(), R(104, 99, 61, 61)) << "centred";
    EXPECT_EQ(knobs.getUnit(1).getBounds(), R(104, 9, 61, 61)) << "top";
    EXPECT_EQ(knobs.getUnit(2).getBounds(), R(198, 48, 61, 61)) << "upper right";
    EXPECT_EQ(knobs.getUnit(5).getBounds().getCentre(), juce::Point<int>(40, 181)) << "lower left";
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(knobs.getUnit(i).getNameLabel().getText(), juce::String(i));

    // Value 9, past the last knob, lights knob 6; -1 turns every light off.
    runningStep = 3; // the first light switches nothing else off
    pump();
    EXPECT_EQ(lit(), std::vector<int>{3});
    runningStep = 9;
    pump();
    EXPECT_EQ(lit(), std::vector<int>{6});
    runningStep = -1;
    pump();
    EXPECT_TRUE(lit().empty());

    // The test expects a disabled panel to ignore the running step: setting 2 leaves all seven
    // knobs dark.
    panel.setEnabled(false);
    runningStep = 2;
    pump();
    EXPECT_TRUE(lit().empty()) << "a hidden panel keeps its lights";

    ComponentRender::savePng(panel, ComponentRender::outputFile("hexa-panel.png"));
}

TEST_F(HexaPanelTest, DraggingSetsOnlyTheColumnsUnderTheEventsToTheMouseHeight)
{
    // Step behaviour: press on column 1 low, drag to column 4 high. Column 2 and 3 lie between the two
    // events and keep their values.
    MouseDriver::drag(panel, columnPoint(0, 0, 0.9f), columnPoint(0, 3, 0.1f));
    // The press at 90 % down sets column 1 near the bottom and the release at 10 % sets column 4
    // near the top; 0.5 is the value columns 2 and 3 start with.
    EXPECT_LT(valueOf("hexa_stepbehave1"), 0.2f);
    EXPECT_GT(valueOf("hexa_stepbehave4"), 0.8f);
    EXPECT_EQ(valueOf("hexa_stepbehave2"), 0.5f);
    EXPECT_EQ(valueOf("hexa_stepbehave3"), 0.5f);

    // Left of the first column is the first column.
    const auto first = columnPoint(2, 0, 0.25f);
    // A point 12 px left of column 1's centre at 25 % down gives about 0.75, one minus the height
    // fraction.
    MouseDriver::click(panel, {first.x - 12, first.y});
    EXPECT_NEAR(valueOf("hexa_knobrange1"), 0.75f, 0.05f);

    // While learning the sliders take their own clicks.
    panel.setMidiLearnState(true);
    // With MIDI learn on, the right click returns the slider itself; its ID counts columns from 1,
    // so column index 2 gives hexa_step0behave3.
    auto* hit = MouseDriver::click(panel, columnPoint(1, 2, 0.5f), MouseDriver::right());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->getComponentID(), "hexa_step0behave3");
}

TEST_F(HexaPanelTest, RangePanelsShowTheirValuesScaledAndRoundedDown)
{
    // Values are rounded down after scaling: 0.5 of 127 is 63.5 and shows "63", 0.5 of 100 shows
    // "50".
    automate("hexa_velorange2", 0.5f);
    automate("hexa_gaterange2", 0.5f);
    automate("hexa_prob1", 0.0f);
    pump();
    EXPECT_EQ(panel.getBehavePanel(3).getColumnTexts()[1], "63");
    EXPECT_EQ(panel.getBehavePanel(4).getColumnTexts()[1], "50");
    EXPECT_EQ(panel.getBehavePanel(5).getColumnTexts()[0], "0");

    // A panel built on stored values shows them from the start.
    QvTarvex_SeqPanel_HexaSeq other{*processor.getValueTreeState(), &log, runningStep};
    EXPECT_EQ(other.getBehavePanel(5).getColumnTexts()[0], "0");
}

TEST_F(HexaPanelTest, PairOverTheKnobsReachesTheListener)
{
    // The pair holds randomize on its left and clear on its right, so points 2 px inside each edge
    // hit one each.
    const auto r = panel.getLayout().pair;
    MouseDriver::click(panel, {r.getX() + 2, r.getCentreY()});
    MouseDriver::click(panel, {r.getRight() - 2, r.getCentreY()});
    EXPECT_EQ(log.ids, (juce::StringArray{"rnd_hexa_pitch", "rst_hexa_pitch"}));
}

TEST(HexaPanelHost, LightsFollowTheEngineWhileTheHostPlays)
{
    EditorSession session;
    session.setParameter("seqtype", 4);
    ClickLog log;
    QvTarvex_SeqPanel_HexaSeq panel{session.getState(), &log, session.getProcessor().getMasterClockSource()};
    panel.setBounds(0, 0, 1106, 281);

    // Forty samples, one after each runFor(50), collect every knob seen lit; two or more distinct
    // knobs are required.
    session.play(240.0);
    std::set<int> lit;
    for (int i = 0; i < 40; ++i)
    {
        session.runFor(50);
        for (int k = 0; k < 7; ++k)
            if (panel.knobPanel.getUnit(k).getNameLabel().findColour(juce::Label::backgroundColourId) ==
                QvHexaSeq_KnobUnit::ledOnColour())
                lit.insert(k);
    }
    EXPECT_GE(lit.size(), 2u) << "the light moved over the knobs the engine played";
}
