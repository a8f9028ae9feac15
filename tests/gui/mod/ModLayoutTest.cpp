// The worked examples of the modulation panels' layout rules, each at its own example size.

#include <gtest/gtest.h>
#include "gui/mod/QvTarvex_ModPanel_Main.h"
#include "support/EditorSession.h"

namespace
{
using R = juce::Rectangle<int>;

// Sets the size and returns the same component, so a layout can be computed in a single
// expression.
juce::Component& sized(juce::Component& c, int w, int h)
{
    c.setSize(w, h);
    return c;
}

// Keeps the order of the given components, so a whole row of bounds can be compared in one
// expectation.
std::vector<R> boundsOf(std::vector<juce::Component*> components)
{
    std::vector<R> r;
    for (auto* c : components)
        r.push_back(c->getBounds());
    return r;
}
} // namespace

// The 223 rows split 111 for unit 0 and 112 for unit 1, and the width splits 391 for the units and
// 228 for the matrix (391 + 228 = 619).
TEST(ModLayout, SectionUnitsAndMatrixTileTheSection)
{
    const auto l = QvTarvex_ModPanel_Main::computeLayout(619, 223);
    EXPECT_EQ(l.unit0, R(0, 0, 391, 111));
    EXPECT_EQ(l.unit1, R(0, 111, 391, 112)); // the odd row goes to unit 1
    EXPECT_EQ(l.matrix, R(391, 0, 228, 223));
}

// In a 391x111 unit, the generator runs from x = 66 to the right edge (66 + 325 = 391). The type
// selector is the column inset by 4 on each side: 5 + 4 = 9 and 60 - 8 = 52. The smoothing knob is
// the knob area inset by 5 and 1: 8 + 5 = 13, 54 - 10 = 44 and 16 - 2 = 14.
TEST(ModLayout, UnitColumnSmoothingBoxAndGeneratorArea)
{
    juce::Component unit;
    const auto l = QvTarvex_ModPanel_Unit::computeLayout(sized(unit, 391, 111));
    EXPECT_EQ(l.column, R(5, 5, 60, 61));
    EXPECT_EQ(l.smoothBox, R(5, 72, 60, 34));
    EXPECT_EQ(l.label, R(8, 75, 54, 12));
    EXPECT_EQ(l.knobArea, R(8, 87, 54, 16));
    EXPECT_EQ(l.generator, R(66, 0, 325, 111));
    EXPECT_EQ(l.typeSelector, R(9, 9, 52, 53));
    EXPECT_EQ(l.smoothKnob, R(13, 88, 44, 14));

    QvTarvex_ModPanel_ModTypeButton selector(0, 1009);
    selector.setSize(52, 53);
    // The three type buttons are each 16 high and stacked from y = 2, at 2, 18 and 34, so they end
    // at 50 within the 53-pixel height.
    EXPECT_EQ(boundsOf({&selector.getButton(0), &selector.getButton(1), &selector.getButton(2)}),
              (std::vector<R>{{0, 2, 52, 16}, {0, 18, 52, 16}, {0, 34, 52, 16}}));
}

TEST(ModLayout, LfoPanelAndWaveformGrid)
{
    juce::Component panel;
    // The outline is the panel inset by 5 on every side: 325 - 10 = 315 and 111 - 10 = 101. The
    // 76x76 display ends at x = 308, inside the outline's right edge at 320.
    const auto l = QvTarvex_ModPanel_Lfo::computeLayout(sized(panel, 325, 111));
    EXPECT_EQ(l.outline, R(5, 5, 315, 101));
    EXPECT_EQ(l.waveform, R(17, 17, 70, 77));
    EXPECT_EQ(l.rate, R(98, 16, 59, 64));
    EXPECT_EQ(l.phase, R(162, 16, 59, 64));
    EXPECT_EQ(l.sync, R(103, 82, 49, 16));
    EXPECT_EQ(l.display, R(232, 17, 76, 76));

    LFO_WaveformButton waves(0);
    waves.setSize(70, 77);
    std::vector<juce::Component*> buttons;
    for (int i = 0; i < 6; ++i)
        buttons.push_back(&waves.getButton(i));
    // The six wave buttons form three rows of two. Each is half of 70 = 35 wide and 24 high, with
    // rows at y = 2, 26 and 50.
    EXPECT_EQ(boundsOf(buttons), (std::vector<R>{{0, 2, 35, 24},
                                                 {35, 2, 35, 24},
                                                 {0, 26, 35, 24},
                                                 {35, 26, 35, 24},
                                                 {0, 50, 35, 24},
                                                 {35, 50, 35, 24}}));
}

TEST(ModLayout, StepAndGridPanelsShareRowsBarsAndMenus)
{
    QvTarvex_ModPanel_StepSeq step(0, {});
    step.setSize(325, 111);
    const auto s = QvTarvex_ModPanel_StepSeq::computeLayout(step);
    EXPECT_EQ(s.outline, R(5, 5, 315, 101));
    EXPECT_EQ(s.steps, R(13, 13, 299, 58));
    EXPECT_EQ(s.direction, R(18, 79, 135, 19));
    EXPECT_EQ(s.speed, R(169, 80, 58, 17));
    EXPECT_EQ(s.size, R(243, 80, 58, 17));
    // Bar 0 sits at x = 5 and bar 15 at x = 275. The pitch is (275 - 5) / 15 = 18, equal to the
    // width, so the bars abut and end at 293, leaving 6 pixels of the 299-wide row.
    EXPECT_EQ(step.getStepRow().getBar(0).getBounds(), R(5, 0, 18, 58));
    EXPECT_EQ(step.getStepRow().getBar(15).getBounds(), R(275, 0, 18, 58));
    EXPECT_EQ(step.getDirectionBar().getButton(5).getBounds(), R(110, 0, 22, 19));

    // The grid panel reuses the step panel's area and direction bar, and its cells are 35 high
    // starting at y = 23, so they end at y = 58 like the bars.
    QvTarvex_ModPanel_GridSeq grid(1, {});
    grid.setSize(325, 111);
    const auto g = QvTarvex_ModPanel_GridSeq::computeLayout(grid);
    EXPECT_EQ(g.cells, s.steps);
    EXPECT_EQ(g.direction, s.direction);
    EXPECT_EQ(g.onKnob, R(21, 14, 128, 15));
    EXPECT_EQ(g.offKnob, R(176, 14, 128, 15));
    EXPECT_EQ(grid.getCellRow().getCell(0).getBounds(), R(5, 23, 18, 35));
    EXPECT_EQ(grid.getCellRow().getCell(15).getBounds(), R(275, 23, 18, 35));
}

TEST(ModLayout, MatrixRowsAndSlotControls)
{
    // The four rows are 40 high at a pitch of 59, starting at y = 22, 81, 140 and 199, all inside
    // the outline, which ends at y = 252.
    const auto m = QvTarvex_ModPanel_ModMatrix::computeLayout(330, 260);
    EXPECT_EQ(m.outline, R(3, 8, 319, 244));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m.rows[(size_t)i], R(13, 22 + 59 * i, 299, 40)) << i;

    // An outline narrower than two margins gives rows of width 0, still one below the other.
    const auto narrow = QvTarvex_ModPanel_ModMatrix::computeLayout(2, 260);
    // For a width of 2, the rows start at x = 1 with width 0, are 42 high and have a pitch of 61.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(narrow.rows[(size_t)i], R(1, 22 + 61 * i, 0, 42)) << i;

    const auto r = QvModAssignPanel::computeLayout(400, 60);
    EXPECT_EQ(r.source, R(1, 3, 61, 54));
    EXPECT_EQ(r.minKnob, R(77, 3, 74, 26));
    EXPECT_EQ(r.rangeKnob, R(77, 32, 74, 26));
    EXPECT_EQ(r.target, R(167, 0, 108, 28));
    EXPECT_EQ(r.secondMenus, R(167, 32, 154, 28));
    EXPECT_EQ(r.engineToggle, R(283, 1, 38, 26));
    EXPECT_EQ(r.depth, R(334, 3, 54, 54));

    // Narrow rows: nothing negative, and the depth knob stays inside.
    for (int w : {0, 1, 30, 120})
    {
        const auto n = QvModAssignPanel::computeLayout(w, 20);
        for (const auto& rect :
             {n.source, n.minKnob, n.rangeKnob, n.target, n.secondMenus, n.engineToggle, n.depth})
            EXPECT_GE(rect.getWidth(), 0) << w;
        EXPECT_LE(n.depth.getRight(), juce::jmax(0, w - 1)) << w;
    }
}
