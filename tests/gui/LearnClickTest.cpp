/*
 * With midi learn on, right clicks and control-left clicks on parameter controls must reach the
 * learn handler and leave the control and its parameter untouched. With learn off, the same clicks
 * work the control. The learn guard's mode must follow the parameter whether it is set, undone,
 * set from another thread or already on when the editor opens. The fixture adds a toggle, a slider
 * and a menu to the main panel, attaches them to acid parameters through QvParamAttach, and swaps
 * the learn handler for one that records the learn target of each clicked component.
 */
#include <gtest/gtest.h>
#include <thread>
#include "gui/QvParamAttach.h"
#include "support/EditorSession.h"
#include "support/MouseDriver.h"

namespace
{
/** An editor with a toggle, a slider and a menu attached to learnable parameters in its main panel, and the
    learn clicks recorded instead of opening the learn menu. */
class LearnClickTest : public ::testing::Test
{
protected:
    // The controls are added to the main panel before being attached, with bounds that do not
    // overlap, so a click at a control's centre lands on that control.
    LearnClickTest()
    {
        auto& main = session.getGuiMain();
        auto& state = session.getState();
        toggle.setClickingTogglesState(true);
        slider.setSliderStyle(juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
        // Item IDs start at 1, so the three entries take IDs 1 to 3.
        menu.addItemList({"a", "b", "c"}, 1);
        for (juce::Component* c :
             {(juce::Component*)&toggle, (juce::Component*)&slider, (juce::Component*)&menu})
            main.addAndMakeVisible(c);
        toggle.setBounds(20, 40, 60, 20);
        slider.setBounds(100, 40, 200, 20);
        menu.setBounds(320, 40, 80, 20);
        toggleAttachment = QvParamAttach::attach(state, "acid_acc_step3", toggle);
        sliderAttachment = QvParamAttach::attach(state, "acid_gate", slider);
        menuAttachment = QvParamAttach::attach(state, "acid_direction", menu);

        // Each learn click adds the name the processor gives as the learn target for the clicked
        // component, so the test can check which parameter each click reached.
        session.getEditor().setLearnClickHandler(
            [this](const juce::MouseEvent& e)
            { clicked.add(session.getProcessor().getLearnTargetFor(*e.eventComponent)); });
    }

    // Releases the attachments, in reverse of how they were made, while the controls and the
    // session are still alive.
    ~LearnClickTest() override
    {
        menuAttachment.reset();
        sliderAttachment.reset();
        toggleAttachment.reset();
    }

    // MouseDriver takes editor coordinates, so each control's centre is mapped from the control
    // into the editor.
    juce::Point<int> centreOf(juce::Component& c)
    {
        return session.getEditor().getLocalArea(&c, c.getLocalBounds()).getCentre();
    }

    EditorSession session;
    juce::TextButton toggle{"acc"};
    juce::Slider slider;
    juce::ComboBox menu;
    std::unique_ptr<QvParamAttach::ButtonAttachment> toggleAttachment;
    std::unique_ptr<QvParamAttach::SliderAttachment> sliderAttachment;
    std::unique_ptr<QvParamAttach::ComboBoxAttachment> menuAttachment;
    juce::StringArray clicked;
};
} // namespace

TEST_F(LearnClickTest, WithLearnOnRightAndControlClicksOpenTheLearnMenuAndTouchNoControl)
{
    session.setParameter("midi_learn", 1.0f);
    session.pump();
    auto& editor = session.getEditor();
    const float gateBefore = session.getParameter("acid_gate");

    // Each modifier gives three learn clicks in the order toggle, slider, menu, which makes six
    // entries in the expected list.
    for (const auto& mods : {MouseDriver::right(), MouseDriver::controlLeft()})
    {
        MouseDriver::click(editor, centreOf(toggle), mods);
        // A drag with a learn modifier must not move the slider or the gate parameter.
        MouseDriver::drag(editor, centreOf(slider), centreOf(slider).translated(60, 0), mods);
        MouseDriver::click(editor, centreOf(menu), mods);
    }
    session.pump();
    EXPECT_EQ(clicked, juce::StringArray({"acid_acc_step3", "acid_gate", "acid_direction", "acid_acc_step3",
                                          "acid_gate", "acid_direction"}));
    EXPECT_FALSE(toggle.getToggleState());
    EXPECT_EQ(session.getParameter("acid_acc_step3"), 0.0f);
    EXPECT_EQ(session.getParameter("acid_gate"), gateBefore);
    EXPECT_EQ(slider.getValue(), (double)gateBefore);
    EXPECT_FALSE(menu.isPopupActive());

    // A plain left click still works the control.
    MouseDriver::click(editor, centreOf(toggle));
    // With no modifier the click toggles the control, so the parameter goes from 0 to 1.
    EXPECT_EQ(session.getParameter("acid_acc_step3"), 1.0f);
}

TEST_F(LearnClickTest, WithLearnOffClicksGoToTheControlsAndNoMenuOpens)
{
    auto& editor = session.getEditor();
    // With learn off a control-left click is an ordinary click: nothing is recorded and the toggle
    // turns on.
    MouseDriver::click(editor, centreOf(toggle), MouseDriver::controlLeft());
    EXPECT_TRUE(clicked.isEmpty());
    EXPECT_EQ(session.getParameter("acid_acc_step3"), 1.0f);
}

TEST_F(LearnClickTest, LearnModeFollowsTheParameterByEveryPath)
{
    auto& guard = session.getEditor().getLearnClickGuard();
    session.setParameter("midi_learn", 1.0f);
    session.pump();
    EXPECT_TRUE(guard.isLearnMode());

    session.getProcessor().getValueTreeState()->copyState();
    // The undo takes back the change to midi_learn, and the guard must follow that change too.
    session.getProcessor().undo();
    session.pump();
    EXPECT_FALSE(guard.isLearnMode());

    // The parameter is set from another thread, and the pump delivers the change on the message
    // thread before the check.
    std::thread([&] { session.setParameter("midi_learn", 1.0f); }).join();
    session.pump();
    EXPECT_TRUE(guard.isLearnMode());
}

TEST(LearnClickOpening, EditorOpenedWithLearnOnTakesLearnClicksAtOnce)
{
    // The editor is opened only after learn is set, so the guard must read the mode when the
    // editor is built rather than wait for a change.
    EditorSession session(false);
    session.setParameter("midi_learn", 1.0f);
    session.openEditor();
    EXPECT_TRUE(session.getEditor().getLearnClickGuard().isLearnMode());
}
