#include <gtest/gtest.h>
#include "ModTestKit.h"
#include "support/MouseDriver.h"

using ModTestKit::dragThrough;
using ModTestKit::ModEditor;
using ModTestKit::pointIn;

namespace
{
/** The editor with unit 0 showing its step (or grid) sequencer. */
struct SequencerEditor : ModEditor
{
    explicit SequencerEditor(float type)
    {
        session.setParameter("mod_typemenu1", type);
        session.pump();
    }

    QvTarvex_ModPanel_MultiSlider& bars() { return unit(0).getStepSeqPanel().getStepRow(); }
    GridSeq_GridButton& cells() { return unit(0).getGridSeqPanel().getCellRow(); }
    float step(int k) { return session.getParameter("mod_stepseq1_step" + juce::String(k)); }
    float cell(int k) { return session.getParameter("mod_gridseq1_step" + juce::String(k)); }
};

/** Counts the change gestures that reach the parameters it listens to. */
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged(int, float) override {}
    void parameterGestureChanged(int, bool starting) override { gestures += starting ? 1 : 0; }
    int gestures = 0;
};

} // namespace

TEST(ModStepRow, PressSetsTheBarUnderThePointerToItsHeight)
{
    SequencerEditor editor(1.0f);
    auto& row = editor.bars();

    // Top and bottom of bar 5; any button counts.
    MouseDriver::click(row, pointIn(row.getBar(4), 0.0f));
    EXPECT_FLOAT_EQ(editor.step(5), 1.0f);
    MouseDriver::click(row, pointIn(row.getBar(4), 1.0f));
    EXPECT_FLOAT_EQ(editor.step(5), 0.0f);
    MouseDriver::click(row, pointIn(row.getBar(6), 0.5f), MouseDriver::right());
    EXPECT_NEAR(editor.step(7), 0.5f, 0.03f);

    // Alt: back to the default.
    MouseDriver::click(
        row, pointIn(row.getBar(6), 0.0f),
        juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier));
    EXPECT_FLOAT_EQ(editor.step(7), 0.0f);

    // The wheel over bar 3 changes bar 3 only.
    const auto at = pointIn(row.getBar(2));
    auto* under = row.getComponentAt(at);
    ASSERT_NE(under, nullptr);
    under->mouseWheelMove(ModTestKit::mouseEvent(*under, under->getLocalPoint(&row, at), {}, {}, false),
                          juce::MouseWheelDetails{0.0f, 0.5f, false, false, false});
    EXPECT_GT(editor.step(3), 0.0f);
    for (int k : {2, 4})
        EXPECT_EQ(editor.step(k), 0.0f) << k;
}

TEST(ModStepRow, DragPaintsEveryBarPassedAsItsOwnGesture)
{
    SequencerEditor editor(1.0f);
    auto& row = editor.bars();
    auto& state = editor.session.getState();

    // From bar 2 to bar 9 at half height, the secondary button: bars 2..9 near 0.5, one gesture each.
    GestureCounter counter;
    for (int k = 1; k <= 16; ++k)
        state.getParameter("mod_stepseq1_step" + juce::String(k))->addListener(&counter);
    std::vector<juce::Point<int>> path;
    for (int bar = 1; bar <= 8; ++bar)
        path.push_back(pointIn(row.getBar(bar), 0.5f));
    dragThrough(row, path, MouseDriver::right());
    for (int k = 1; k <= 16; ++k)
        state.getParameter("mod_stepseq1_step" + juce::String(k))->removeListener(&counter);
    for (int k = 2; k <= 9; ++k)
        EXPECT_NEAR(editor.step(k), 0.5f, 0.03f) << k;
    EXPECT_EQ(editor.step(10), 0.0f);
    EXPECT_EQ(counter.gestures, 8);

    // Past the ends: bar 1 and bar 16, at whatever height.
    dragThrough(row, {{-40, 0}, {row.getWidth() + 40, 0}});
    EXPECT_FLOAT_EQ(editor.step(1), 1.0f);
    EXPECT_FLOAT_EQ(editor.step(16), 1.0f);

    // Moving without a button changes nothing.
    const auto before = editor.step(3);
    row.mouseMove(ModTestKit::mouseEvent(row, pointIn(row.getBar(2), 0.0f), {}, {}, false));
    EXPECT_EQ(editor.step(3), before);
}

TEST(ModStepRow, LightFollowsThePositionValueInsideTheRowOnly)
{
    // A row of its own: the engine's Value would put its own position back.
    ModEditor editor;
    juce::Value position(juce::var(0));
    QvTarvex_ModPanel_MultiSlider row(position, 0);
    row.setSize(300, 60);

    EXPECT_TRUE(row.getLight().getBounds().isEmpty()) << "nothing lit at position 0 before any move";
    position = 3;
    editor.session.pump();
    EXPECT_EQ(row.getLight().getBounds(), row.getBar(3).getBounds());
    position = 4;
    editor.session.pump();
    EXPECT_EQ(row.getLight().getBounds(), row.getBar(4).getBounds());
    position = 16;
    editor.session.pump();
    EXPECT_EQ(row.getLight().getBounds(), row.getBar(4).getBounds());
}

TEST(ModGridRow, PressTogglesTheCellOfItsColumn)
{
    SequencerEditor editor(2.0f);
    auto& row = editor.cells();

    MouseDriver::click(row, pointIn(row.getCell(2)));
    EXPECT_EQ(editor.cell(3), 1.0f);
    MouseDriver::click(row, pointIn(row.getCell(2)), MouseDriver::right());
    EXPECT_EQ(editor.cell(3), 0.0f);

    // The band above the cells acts on the cell of its column.
    MouseDriver::click(row, {pointIn(row.getCell(10)).x, 1});
    EXPECT_EQ(editor.cell(11), 1.0f);

    // Automation reaches the cell through its attachment.
    editor.session.setParameter("mod_gridseq1_step11", 0.0f);
    editor.session.pump();
    EXPECT_FALSE(row.getCell(10).getToggleState());
}

TEST(ModGridRow, DragPaintsTheStateTheFirstCellTookOnEveryCellPassed)
{
    SequencerEditor editor(2.0f);
    auto& row = editor.cells();
    const auto through = [&row](int from, int to)
    {
        std::vector<juce::Point<int>> path;
        for (int c = from; c <= to; ++c)
            path.push_back(pointIn(row.getCell(c - 1)));
        return path;
    };

    dragThrough(row, through(3, 7));
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(editor.cell(k), k >= 3 && k <= 7 ? 1.0f : 0.0f) << k;

    // Cell 3 is on now: pressing it again paints off over 4..9, whatever they were.
    dragThrough(row, through(3, 9));
    for (int k = 3; k <= 9; ++k)
        EXPECT_EQ(editor.cell(k), 0.0f) << k;

    // Past the ends count as cells 1 and 16.
    dragThrough(row, {{-30, row.getHeight() - 1}, {row.getWidth() + 30, row.getHeight() - 1}});
    EXPECT_EQ(editor.cell(1), 1.0f);
    EXPECT_EQ(editor.cell(16), 1.0f);
}

TEST(ModGridRow, TintFollowsThePositionAndAPositionOutsideTintsNone)
{
    ModEditor editor;
    juce::Value position(juce::var(0));
    GridSeq_GridButton row;
    row.setLedSource(position);
    row.setSize(300, 60);
    const auto tinted = [&row]
    {
        std::vector<int> lit;
        for (int k = 0; k < GridSeq_GridButton::numCells; ++k)
            if (row.getLight(k).findColour(juce::Label::backgroundColourId) ==
                GridSeq_GridButton::lightColour)
                lit.push_back(k);
        return lit;
    };

    EXPECT_TRUE(tinted().empty());
    position = 2;
    editor.session.pump();
    EXPECT_EQ(tinted(), std::vector<int>{2});
    position = 3;
    editor.session.pump();
    EXPECT_EQ(tinted(), std::vector<int>{3});
    for (int outside : {16, -1, 1000})
    {
        position = outside;
        editor.session.pump();
        EXPECT_TRUE(tinted().empty()) << outside;
    }
    position = 0;
    editor.session.pump();
    EXPECT_EQ(tinted(), std::vector<int>{0});
}
