/*
 * Drives a ModEditor's session as a playing host and checks the modulation section from outside.
 * The first test puts unit 1 on its step sequencer and unit 0 on a fast LFO. It samples the LFO
 * dot and the step light after each of twenty runFor(60) turns, then repeats the sampling for unit
 * 1's grid sequencer light. The second test writes a fixed set of parameters, plays, and renders
 * the section to a PNG at scale 2.
 */
#include <gtest/gtest.h>
#include <set>
#include "ModTestKit.h"
#include "support/ComponentRender.h"

using ModTestKit::ModEditor;

TEST(ModSectionLive, DisplayAndLightsFollowTheEngineWhileTheHostPlays)
{
    ModEditor editor;
    auto& session = editor.session;
    session.setParameter("mod_lfo1_rate", 1.0f); // 20 Hz: the dot moves between any two publishes
    // Type 1 shows the step sequencer panel on the second unit, whose parameters end in 2.
    session.setParameter("mod_typemenu2", 1.0f);
    session.setParameter("mod_stepseq2_spd", 0.0f); // "1/128": several steps a block
    // Lets the message loop apply the type change before playback starts.
    session.pump();

    auto& display = editor.unit(0).getLfoPanel().getDisplay();
    auto& bars = editor.unit(1).getStepSeqPanel().getStepRow();
    // Sets keep only distinct positions, so a dot or light stuck in one place leaves a size of 1.
    std::set<float> dotXs;
    std::set<int> litBars;
    session.play(120.0);
    for (int i = 0; i < 20; ++i)
    {
        session.runFor(60);
        // A sample taken while no dot is drawn adds nothing.
        if (auto dot = display.getDotCentre())
            dotXs.insert(dot->x);
        litBars.insert(bars.getLight().getX());
    }
    // Needs at least 5 distinct positions out of 20 samples.
    EXPECT_GE(dotXs.size(), 5u) << "the LFO dot did not follow the phase";
    EXPECT_GE(litBars.size(), 5u) << "the step light did not follow the running step";

    // The grid sequencer's light, on the same unit.
    session.setParameter("mod_typemenu2", 2.0f);
    session.setParameter("mod_gridseq2_spd", 0.0f);
    auto& cells = editor.unit(1).getGridSeqPanel().getCellRow();
    std::set<int> litCells;
    for (int i = 0; i < 20; ++i)
    {
        session.runFor(60);
        litCells.insert(cells.getLitCell());
    }
    EXPECT_GE(litCells.size(), 5u) << "the grid light did not follow the running cell";
    session.stop();
    session.runFor(50);
}

TEST(ModSectionLive, RendersTheSectionWithAnLfoAStepSequencerAndTwoSlots)
{
    ModEditor editor;
    auto& session = editor.session;
    // Parameter ids with their values, written in this order.
    const std::pair<const char*, float> setup[] = {
        {"mod_lfo1_wave", 1},       {"mod_lfo1_rate", 0.45f},     {"mod_typemenu2", 1},
        {"modmatrix1_target", 1},   {"modmatrix1_target_seq", 1}, {"modmatrix1_depth", 0.8f},
        {"modmatrix2_source", 1},   {"modmatrix2_target", 3},     {"modmatrix2_target_cc", 75},
        {"modmatrix2_depth", 0.3f}, {"modmatrix2_min", 0.2f},     {"modmatrix2_range", 0.6f},
        {"mod_stepseq2_size", 10},  {"mod_stepseq2_dir", 2},      {"mod_smooth2", 0.25f},
    };
    for (const auto& [id, value] : setup)
        session.setParameter(id, value);
    // Gives steps 1..16 the values 0.5 + 0.45·sin(0.7k), which all lie within 0.05..0.95; for
    // example, k = 1 gives about 0.79.
    for (int k = 1; k <= 16; ++k)
        session.setParameter("mod_stepseq2_step" + juce::String(k), 0.5f + 0.45f * std::sin((float)k * 0.7f));
    session.play(120.0);
    session.runFor(700);

    auto& section = editor.section();
    const auto file = ComponentRender::outputFile("mod-section.png");
    // Renders at scale 2; the test stops here if the file cannot be written.
    ASSERT_TRUE(ComponentRender::savePng(section, file, 2.0f));
    const auto image = juce::ImageFileFormat::loadFrom(file);
    ASSERT_TRUE(image.isValid());
    // Twice the section width confirms the scale was applied.
    EXPECT_EQ(image.getWidth(), section.getWidth() * 2);
    session.stop();
}
