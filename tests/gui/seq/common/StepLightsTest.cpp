/*
 * Tests the row of 16 step lights fed by a juce::Value holding the 0-based running step. A step
 * lights alone, values past 15 light step 16, a negative value lights nothing, and a light that
 * has been on drops to a dim off colour while one never lit keeps a separate unset colour. Value
 * changes reach the row asynchronously, so each check pumps the message loop first.
 */
#include <gtest/gtest.h>
#include "gui/seq/common/QvTarvex_SeqPanel_StepLedx16.h"

namespace
{
void stepLightsPump(int ms = 20)
{
    // Delivers the Value's asynchronous change messages before the colours are read.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(ms);
}

// Functions: the palette lives in another translation unit, initialised in an order of its own.
juce::Colour stepLightOn()
{
    return QvTarvex_GuiCommon::seqPanelColor_;
}
juce::Colour stepLightOff()
{
    return QvTarvex_GuiCommon::seqPanelColor_.withAlpha(0.15f);
}
juce::Colour unset()
{
    // The colour a light has before any step has ever been shown; its alpha of 0.2 differs from
    // the off colour's 0.15.
    return QvTarvex_GuiCommon::seqPanelColor_.withAlpha(0.2f);
}

class StepLightsTest : public ::testing::Test
{
protected:
    // Ties the row to runningStep; each change to that Value moves the lit step.
    StepLightsTest() { lights.setStepValSource(runningStep); }

    /** The 1-based steps that are lit. */
    std::vector<int> lit()
    {
        std::vector<int> steps;
        for (int i = 0; i < 16; ++i)
            if (lights.getCell(i).getLedColour() == stepLightOn())
                steps.push_back(i + 1);
        return steps;
    }

    // Starts at -1, no running step.
    juce::Value runningStep{-1};
    QvTarvex_SeqPanel_StepLedx16 lights;
};
} // namespace

TEST_F(StepLightsTest, TheRunningStepLightsAloneAndStopSwitchesEveryLightOff)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(lights.getCell(i).getLedColour(), unset()) << "before any step";

    const struct
    {
        int value;
        std::vector<int> lit;
    } cases[] = {{0, {1}}, {15, {16}}, {40, {16}}, {-1, {}}, {6, {7}}, {2, {3}}};
    for (const auto& c : cases)
    {
        runningStep = c.value;
        stepLightsPump();
        EXPECT_EQ(lit(), c.lit) << c.value;
    }
    // Step 7 was lit by the value 6 and later left, so it shows the off colour rather than unset.
    EXPECT_EQ(lights.getCell(6).getLedColour(), stepLightOff());
}

TEST_F(StepLightsTest, ABurstWithinOneTurnLightsOnlyItsLastStep)
{
    runningStep = 3;
    runningStep = 4;
    runningStep = 5;
    // The three assignments are coalesced into one update, so only the last value 5 lights step 6.
    stepLightsPump();
    EXPECT_EQ(lit(), std::vector<int>{6});
    // Steps 4 and 5 were never shown, so they keep the unset colour.
    EXPECT_EQ(lights.getCell(3).getLedColour(), unset());
    EXPECT_EQ(lights.getCell(4).getLedColour(), unset());
}

TEST_F(StepLightsTest, ADisabledRowKeepsWhatItShowed)
{
    juce::Component panel;
    panel.addAndMakeVisible(lights);
    runningStep = 2;
    stepLightsPump();
    // While disabled the row ignores the value 9 and keeps step 3 lit.
    panel.setEnabled(false); // the panel host disables the hidden panels
    runningStep = 9;
    stepLightsPump();
    EXPECT_EQ(lit(), std::vector<int>{3});
    panel.setEnabled(true);
    runningStep = 10;
    stepLightsPump();
    EXPECT_EQ(lit(), std::vector<int>{11});
}
