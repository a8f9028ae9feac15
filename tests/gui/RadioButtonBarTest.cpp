/*
 * Exercises the radio button bar bound to the global octave parameter. Attaching lights the button
 * for the current value, and a click writes the parameter once inside one gesture and one undo
 * step. Changes from automation, undo or another thread relight the bar later, on the message
 * thread. The fixture counts every write with a parameter listener, so each test can tell the
 * bar's own writes from echoes. A separate suite checks the centred layout arithmetic on bars
 * built from labels alone.
 */
#include <gtest/gtest.h>
#include <thread>
#include "gui/QvRadioButtonBar.h"
#include "support/MouseDriver.h"
#include "support/ProcessorFixture.h"
#include "support/PumpMessages.h"

namespace
{
/** Counts the writes that reach a parameter. */
struct WriteCounter : juce::AudioProcessorParameter::Listener
{
    // Every value change counts, whatever its source, so an echo written back by the bar would
    // show up here.
    void parameterValueChanged(int, float) override { ++writes; }
    // Only gesture starts are counted, so a begin/end pair adds one.
    void parameterGestureChanged(int, bool starting) override { gestures += starting ? 1 : 0; }
    int writes = 0, gestures = 0;
};

/** The global-octave bar: five buttons over a parameter of range 0..5. */
class RadioButtonBarTest : public ProcessorFixture<>
{
protected:
    RadioButtonBarTest()
    {
        bar.setSize(200, 20);
        bar.setVisible(true);
        bar.setAttachment(*processor.getValueTreeState(), "global_goct");
        // Registered after the attachment is made, so any write made while attaching is not
        // counted.
        param("global_goct")->addListener(&counter);
    }
    // The destructor body runs before the members and the fixture base are torn down. The listener
    // is therefore removed while both the parameter and the counter still exist.
    ~RadioButtonBarTest() override { param("global_goct")->removeListener(&counter); }

    /** The indices of the lit buttons. */
    std::vector<int> lit()
    {
        // A bar in a consistent state yields a single index, or none when the value has no button.
        std::vector<int> on;
        for (int i = 0; i < bar.getNumButtons(); ++i)
            if (bar.getButton(i).getToggleState())
                on.push_back(i);
        return on;
    }

    void automate(float value)
    {
        auto* p = param("global_goct");
        // The plain value is converted to the parameter's normalised form before notifying, the
        // form host automation sends.
        p->setValueNotifyingHost(p->convertTo0to1(value));
    }

    QvRadioButtonBar bar{{juce::StringArray{"-2", "-1", "0", "+1", "+2"}, 1017, "goct",
                          QvTarvex_GuiCommon::variousSettingPanelColor_, 0.15f,
                          juce::StringArray{"global octave ( -2 to +2 octave)"}}};
    WriteCounter counter;
};
} // namespace

TEST_F(RadioButtonBarTest, AttachingLightsTheParameterValueAndNamesEveryButton)
{
    EXPECT_EQ(lit(), std::vector<int>{2}); // default 2: "0"
    EXPECT_EQ(bar.getCurrentIndex(), 2);
    for (int i = 0; i < bar.getNumButtons(); ++i)
    {
        EXPECT_EQ(bar.getButton(i).getComponentID(), "global_goct");
        EXPECT_EQ(QvParamAttach::getAttachedParameter(bar.getButton(i)), "global_goct");
        EXPECT_EQ(bar.getButton(i).getTooltip(), "global octave ( -2 to +2 octave)");
        EXPECT_EQ(bar.getButton(i).getRadioGroupId(), 1017);
    }
}

TEST_F(RadioButtonBarTest, ClickWritesTheParameterOnceAsOneGestureAndOneUndoStep)
{
    auto& undo = processor.getUndoManager();
    // Clearing the history and pumping first keep earlier transactions out of the undo check
    // below.
    undo.clearUndoHistory();
    pump();

    MouseDriver::clickOn(bar, bar.getButton(3)); // "+1"
    EXPECT_EQ(valueOf("global_goct"), 3.0f);
    EXPECT_EQ(counter.writes, 1);
    EXPECT_EQ(counter.gestures, 1);
    pump();
    EXPECT_EQ(lit(), std::vector<int>{3});
    EXPECT_EQ(counter.writes, 1) << "the echo wrote the parameter again";

    // A click on the lit button writes nothing.
    MouseDriver::clickOn(bar, bar.getButton(3));
    pump();
    EXPECT_EQ(counter.writes, 1);
    EXPECT_EQ(lit(), std::vector<int>{3});

    // Undo brings the old value back, and the bar follows without writing.
    processor.getValueTreeState()->copyState(); // the tree catches up with the click, as its timer would
    processor.undo();
    pump();
    EXPECT_EQ(valueOf("global_goct"), 2.0f);
    EXPECT_EQ(lit(), std::vector<int>{2});
    EXPECT_EQ(counter.writes, 2); // the undo's own write only
}

TEST_F(RadioButtonBarTest, ParameterChangesLightTheButtonEvenWhileDisabledAndHidden)
{
    bar.setEnabled(false);
    bar.setVisible(false);
    // The bar is both disabled and hidden here, yet the write must still reach its buttons.
    automate(1.0f);
    pump();
    EXPECT_EQ(lit(), std::vector<int>{1});
    EXPECT_EQ(counter.writes, 1);

    // A burst within one turn of the message loop ends on its last value.
    automate(4.0f);
    automate(0.0f);
    automate(3.0f);
    pump();
    EXPECT_EQ(lit(), std::vector<int>{3});
    // All three writes reach the parameter (1 + 3 = 4), while the bar shows only the final value.
    EXPECT_EQ(counter.writes, 4);
}

TEST_F(RadioButtonBarTest, ValueWithoutAButtonLightsNothing)
{
    // The value 5 is inside the parameter's range but past the last button, index 4.
    automate(5.0f);
    pump();
    EXPECT_TRUE(lit().empty());
    EXPECT_EQ(bar.getCurrentIndex(), -1);

    // From there a click on any button writes it.
    MouseDriver::clickOn(bar, bar.getButton(0));
    // No button was lit, so a click on button 0 counts as a change, not a repeat.
    EXPECT_EQ(valueOf("global_goct"), 0.0f);
}

TEST_F(RadioButtonBarTest, ChangesFromAnotherThreadLightOnTheMessageThread)
{
    // The write happens off the message thread, so the bar only changes once the queued update
    // runs during pump.
    std::thread other([this] { automate(0.0f); });
    other.join();
    EXPECT_EQ(lit(), std::vector<int>{2}) << "lit before the message thread ran";
    pump();
    EXPECT_EQ(lit(), std::vector<int>{0});
}

namespace
{
QvRadioButtonBar::Style labelled(const juce::StringArray& labels)
{
    // Only the labels are set; every other style field keeps its default.
    QvRadioButtonBar::Style style;
    style.labels = labels;
    return style;
}
} // namespace

TEST(RadioButtonBarLayout, CentredRowPutsTheMiddleButtonInTheMiddle)
{
    QvRadioButtonBar bar{labelled({"-2", "-1", "0", "+1", "+2"})};
    bar.setSize(200, 20);
    bar.layoutCentred(0.199999f);
    // 200 x 0.199999 = 39.9998, truncated to 39. The centre button then starts at 100 - 19 = 81,
    // which puts button 0 at 81 - 78 = 3 and button 4 at 159.
    const int d = (int)(200 * 0.199999f); // 39
    EXPECT_EQ(bar.getButton(2).getBounds(), juce::Rectangle<int>(100 - d / 2, 0, d, 20));
    EXPECT_EQ(bar.getButton(0).getX(), 100 - d / 2 - 2 * d);
    EXPECT_EQ(bar.getButton(4).getX(), 100 - d / 2 + 2 * d);

    QvRadioButtonBar trig{labelled({"1", "2", "3"})};
    trig.setSize(100, 20);
    trig.layoutCentred(0.32f);
    // 100 x 0.32 = 32, so the middle of three buttons starts at 50 - 16 = 34 and the first at 2.
    EXPECT_EQ(trig.getButton(1).getBounds(), juce::Rectangle<int>(50 - 16, 0, 32, 20));
    EXPECT_EQ(trig.getButton(0).getX(), 50 - 16 - 32);
}
