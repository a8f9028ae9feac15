#include "support/ProcessorFixture.h"
#include "core/QvMainMenuHandler.h"
#include <functional>
#include <vector>

namespace
{
class UndoCommandTest : public ProcessorFixture<>
{
protected:
    std::vector<float> allValues()
    {
        std::vector<float> values((size_t)QvParamBase::numParams);
        for (int i = 0; i < QvParamBase::numParams; ++i)
            processor.getValueFromValueTree(values[(size_t)i], i);
        return values;
    }

    /** The first parameter whose value differs, or "none". */
    std::string firstDifference(const std::vector<float>& a, const std::vector<float>& b)
    {
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                return processor.getParamID((int)i).toStdString();
        return "none";
    }

    /** Every engine's steps drawn from a fixed seed, so shifts and resets have something to move. */
    void fillPatterns()
    {
        processor.setRandomSeed(7);
        processor.rndrstAcidSeq(0, 5);
        processor.rndrstDarkSeq(0, 6);
        processor.rndrstM5816Seq(0, 7);
        processor.rndrstStep16Seq(0, 3);
        processor.rndrstHexaSeq(0, 0);
        processor.setRandomSeed(99);
    }

    /** A gesture that leaves its transaction open, as a slider drag or a host edit does. */
    void gesture() { set("global_transp", 20.0f); }
};
} // namespace

TEST_F(UndoCommandTest, OneUndoAfterACommandTakesBackThatCommandAndNothingBeforeIt)
{
    struct Case
    {
        const char* name;
        std::function<void(QvtarvexAudioProcessor&)> command;
    };
    const std::vector<Case> cases{
        {"randomize Acid", [](auto& p) { p.rndrstAcidSeq(0, 5); }},
        {"reset Acid pitch", [](auto& p) { p.rndrstAcidSeq(1, 0); }},
        {"randomize Dark lane", [](auto& p) { p.rndrstDarkSeq(0, 5); }},
        {"reset M5816", [](auto& p) { p.rndrstM5816Seq(1, 7); }},
        {"randomize Step16", [](auto& p) { p.rndrstStep16Seq(0, 3); }},
        {"randomize Hexa", [](auto& p) { p.rndrstHexaSeq(0, 0); }},
        {"shift active engine", [](auto& p) { p.shiftStepValues(1); }},
        {"shift Dark", [](auto& p) { p.shiftStepValues_Dark(0); }},
        {"initialise", [](auto& p) { p.initializeAllParamValues(); }},
        {"paste", [](auto& p) { p.copyPasteSnapshot(1); }},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Pattern 0 copied, then pattern 3 filled with other values and made current for the paste.
        processor.copyPasteSnapshot(0);
        set("pattern_snapshot", 3.0f);
        fillPatterns();
        processor.getUndoManager().beginNewTransaction();

        gesture();
        const auto before = allValues();
        c.command(processor);
        ASSERT_NE(firstDifference(before, allValues()), "none") << "the command changed nothing";

        processor.undo();
        EXPECT_EQ(firstDifference(before, allValues()), "none");
        EXPECT_EQ(valueOf("global_transp"), 20.0f); // the gesture stays

        // A change after the command is a step of its own too.
        c.command(processor);
        const auto afterCommand = allValues();
        set("global_transp", 5.0f);
        processor.undo();
        EXPECT_EQ(firstDifference(afterCommand, allValues()), "none");

        set("pattern_snapshot", 0.0f);
        set("global_transp", 0.0f); // so the next gesture changes something again
        processor.getUndoManager().clearUndoHistory();
    }
}

TEST_F(UndoCommandTest, UndoAfterAPresetLoadTakesBackItsValuesButNotItsPatternsNameOrPath)
{
    const auto folder = home.getFolder().getChildFile("presets");
    const auto presetFile = folder.getChildFile("Loaded.qvpreset");

    set("global_transp", 3.0f);
    set("pattern_snapshot", 1.0f);
    set("acid_pitch_step1", 9.0f);
    set("pattern_snapshot", 0.0f); // pattern 1 of the preset stores pitch 9
    ASSERT_TRUE(QvMainMenuHandler::savePreset(presetFile, processor, true));
    set("pattern_snapshot", 1.0f);
    set("acid_pitch_step1", 2.0f);
    set("pattern_snapshot", 0.0f); // the live state stores pitch 2 there
    processor.initializeAllParamValues();
    processor.setPresetName("Live");
    processor.currentPresetPath = {};
    processor.getUndoManager().clearUndoHistory();

    gesture();
    const auto before = allValues();
    QvMainMenuHandler handler;
    // The arrow and the preset menu load alike.
    const int id = handler.presetSelectArrow(true, {}, folder.getFullPathName());
    ASSERT_EQ(handler.loadPresetFromList(id, processor), QvMainMenuHandler::LoadResult::loaded);
    ASSERT_EQ(valueOf("global_transp"), 3.0f);

    processor.undo();
    // The parameters come back, the gesture before the load stays ...
    EXPECT_EQ(firstDifference(before, allValues()), "none");
    EXPECT_EQ(valueOf("global_transp"), 20.0f);
    // ... but the stored patterns, the preset name and its path are the loaded ones.
    EXPECT_FLOAT_EQ(processor.getStoredValue(0, 1, "acid_pitch_step1") * 12.0f, 9.0f);
    EXPECT_EQ(processor.presetName.toString(), "Loaded");
    EXPECT_EQ(processor.currentPresetPath, presetFile.getFullPathName());
}
