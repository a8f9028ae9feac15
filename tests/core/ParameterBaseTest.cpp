/*
 * Exercises the processor's parameter layer through ProcessorFixture. setValueToValueTree takes a
 * 0 to 1 value, scales it by the parameter's maximum and snaps it to its interval. Initialising
 * resets everything except the pattern snapshot. Undo and redo walk undo-manager transactions, and
 * prepareToPlay keeps the largest block size. The initialising flag clears after about a second,
 * and the editor opens at its default size. Each TEST_F gets its own fixture, so every test starts
 * from a new processor.
 */
#include "support/ProcessorFixture.h"
#include "core/PluginProcessor.h"
#include "engine/QvClockRates.h"
#include "gui/PluginEditor.h"

namespace
{
class ParameterBaseTest : public ProcessorFixture<>
{
};
} // namespace

TEST_F(ParameterBaseTest, SetValueToValueTreeScalesByTheMaximumAndSnapsToTheInterval)
{
    // global_transp has a maximum of 24 (1.0 gives 24 in the undo test), so 0.5 gives 12.
    processor.setValueToValueTree(indexOf("global_transp"), 0.5f);
    EXPECT_EQ(valueOf("global_transp"), 12.0f);
    // 1.0 times the snapshot maximum of 11 selects the last of the twelve patterns.
    processor.setValueToValueTree(indexOf("pattern_snapshot"), 1.0f);
    EXPECT_EQ(valueOf("pattern_snapshot"), 11.0f);
    processor.setValueToValueTree(indexOf("global_clock"), 0.52f); // snaps to the nearest rate
    // The expected value is 0.52 times maxIndex rounded, the nearest whole rate index.
    EXPECT_EQ(valueOf("global_clock"), std::round(0.52f * (float)QvClockRates::maxIndex));

    float out = -1;
    // Zero stays zero, and getValueFromValueTree reads the same whole value back through its out
    // argument.
    processor.setValueToValueTree(indexOf("acid_size"), 0.0f);
    processor.getValueFromValueTree(out, indexOf("acid_size"));
    EXPECT_EQ(out, 0.0f);
}

TEST_F(ParameterBaseTest, AWriteRightAfterAHostEditIsNotLostBeforeTheTreeFlushes)
{
    // The tree still holds 12 while the parameter already holds 20; writing 12 must still reach it.
    param("global_transp")->setValueNotifyingHost(param("global_transp")->convertTo0to1(20.0f));
    // The parameter must differ from the tree before the write, or the test proves nothing.
    ASSERT_EQ(valueOf("global_transp"), 20.0f);
    // 0.5 gives 12, the value the tree still holds. A write dropped because it matches the tree
    // would leave 20.
    processor.setValueToValueTree(indexOf("global_transp"), 0.5f);
    EXPECT_EQ(valueOf("global_transp"), 12.0f);

    param("seqtype")->setValueNotifyingHost(param("seqtype")->convertTo0to1(3.0f));
    // The host's seqtype of 3 must still be replaced by its default of 0.
    processor.initializeAllParamValues();
    EXPECT_EQ(valueOf("seqtype"), 0.0f);
}

TEST_F(ParameterBaseTest, InitializeAllResetsEverythingButThePatternSnapshot)
{
    // Every parameter is first pushed to its maximum, so any parameter that initialize misses
    // stays off its default, unless its default is that maximum.
    const int n = QvParamBase::numParams;
    for (int i = 0; i < n; ++i)
        processor.setValueToValueTree(i, 1.0f);
    // 5/11 selects pattern 5, which initialize must keep.
    processor.setValueToValueTree(indexOf("pattern_snapshot"), 5.0f / 11.0f);

    processor.initializeAllParamValues();

    const auto& profile = processor.getParamProfile();
    for (int i = 0; i < n; ++i)
    {
        auto* p = processor.getParameters()[i];
        // The live value is converted back from 0 to 1 into the parameter's own range before
        // comparing.
        const float value = dynamic_cast<juce::RangedAudioParameter*>(p)->convertFrom0to1(p->getValue());
        if (i == QvParamBase::patternSnapshotIndex)
            EXPECT_EQ(value, 5.0f);
        else
            // A default between two steps of its interval (the velocities' 0.63) takes the nearest step.
            EXPECT_FLOAT_EQ(
                value, dynamic_cast<juce::RangedAudioParameter*>(p)->convertFrom0to1(p->getDefaultValue()))
                << profile.getParamID(i);
    }
}

TEST_F(ParameterBaseTest, UndoAndRedoStepThroughTransactionsAndDoNothingWhenEmpty)
{
    // With an empty history, both calls must leave the default of 12.
    processor.undo();
    processor.redo();
    EXPECT_EQ(valueOf("global_transp"), 12.0f);

    auto& um = processor.getUndoManager();
    // Each write gets its own transaction, so undo steps back one write at a time: from 0 to 24,
    // then to 12. Redo returns to 24.
    um.beginNewTransaction();
    processor.setValueToValueTree(indexOf("global_transp"), 1.0f);
    um.beginNewTransaction();
    processor.setValueToValueTree(indexOf("global_transp"), 0.0f);

    processor.undo();
    EXPECT_EQ(valueOf("global_transp"), 24.0f);
    processor.undo();
    EXPECT_EQ(valueOf("global_transp"), 12.0f);
    processor.redo();
    EXPECT_EQ(valueOf("global_transp"), 24.0f);
}

TEST_F(ParameterBaseTest, UndoKeepsAtLeastTheLastThirtyTransactions)
{
    auto& um = processor.getUndoManager();
    const int index = indexOf("global_transp");
    for (int t = 0; t < 40; ++t)
    {
        um.beginNewTransaction();
        // Alternates between 0.5 and 0.5 + 1/24, that is 12 and 13, so each of the 40 transactions
        // changes the value.
        processor.setValueToValueTree(index, (float)(t % 2) / 24.0f + 0.5f);
    }
    int undone = 0;
    // The cap of 100 stops the loop if canUndo never turns false.
    while (um.canUndo() && undone < 100)
    {
        processor.undo();
        ++undone;
    }
    EXPECT_GE(undone, 30);
}

TEST_F(ParameterBaseTest, PrepareToPlayPassesOnOnlyAGrowingBlockOrANewRate)
{
    processor.prepareToPlay(44100, 512);
    EXPECT_EQ(processor.getPreparedBlockSize(), 512);
    // A smaller block at the same rate keeps the prepared 512.
    processor.prepareToPlay(44100, 256);
    EXPECT_EQ(processor.getPreparedBlockSize(), 512);
    // A new rate is passed on, but the block size stays at the larger 512 seen before.
    processor.prepareToPlay(48000, 256);
    EXPECT_EQ(processor.getPreparedSampleRate(), 48000.0);
    EXPECT_EQ(processor.getPreparedBlockSize(), 512);
}

TEST_F(ParameterBaseTest, TheInitialisingSecondEndsAfterOneSecond)
{
    EXPECT_TRUE(processor.initialising.load());
    // Runs the message loop for 1.3 seconds, longer than the one second the flag lasts.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(1300);
    EXPECT_FALSE(processor.initialising.load());
}

TEST_F(ParameterBaseTest, CreatesAnEditorOfTheDefaultSizeThatTheHostCanDelete)
{
    ASSERT_TRUE(processor.hasEditor());
    // The unique_ptr owns the editor and deletes it at scope end. editorBeingDeleted is called
    // before that happens.
    std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getWidth(), 900);
    EXPECT_EQ(editor->getHeight(), 468);
    processor.editorBeingDeleted(editor.get());
}
