/*
 * Exercises the editor test kit on its own. It renders a whole editor to PNG and lists a
 * hand-built panel's controls with their parameters, tooltips and visibility. It drives a click
 * through an attachment into a parameter. It also checks that a headless host publishes a running
 * step while playing and clears it after a stop.
 */
#include <gtest/gtest.h>
#include "gui/QvParamAttach.h"
#include "support/ComponentRender.h"
#include "support/ControlInventory.h"
#include "support/EditorSession.h"
#include "support/MouseDriver.h"

TEST(EditorKit, RendersTheWholeEditorToPng)
{
    EditorSession session;
    const auto file = ComponentRender::outputFile("editor-900x468.png");
    ASSERT_TRUE(ComponentRender::savePng(session.getEditor(), file));

    auto image = juce::ImageFileFormat::loadFrom(file);
    ASSERT_TRUE(image.isValid());
    EXPECT_EQ(image.getWidth(), 900);
    EXPECT_EQ(image.getHeight(), 468);
    // The header plate shows in the main panel's left margin, which no panel covers.
    EXPECT_EQ(image.getPixelAt(2 + 4, 4 + 300).getARGB(), 0xff2f3337u);
}

TEST(EditorKit, InventoryListsComponentIdParameterAndTooltipOfEveryControl)
{
    EditorSession session;
    auto& state = session.getState();

    juce::Component panel;
    juce::Slider knob;
    juce::TextButton toggle{"Midi Mute"}, command{"Menu"};
    juce::ComboBox menu;
    panel.addAndMakeVisible(knob);
    panel.addAndMakeVisible(toggle);
    panel.addAndMakeVisible(command);
    // Added without being made visible, so its row is expected hidden.
    panel.addChildComponent(menu);
    menu.addItemList({"CH 1", "CH 2"}, 1);
    // With no ComponentId argument the expected table shows the knob taking the parameter ID as
    // its component ID; own sets a different one and none sets none.
    auto a1 = QvParamAttach::attach(state, "global_swing", knob, "swing");
    auto a2 = QvParamAttach::attach(state, "midi_steprec", toggle, "step rec",
                                    QvParamAttach::ComponentId::own("steprec"));
    auto a3 =
        QvParamAttach::attach(state, "midiout_ch", menu, "midi channel", QvParamAttach::ComponentId::none());
    command.setComponentID("menu");
    command.setTooltip("plugin menu");

    const auto rows = ControlInventory::collect(panel);
    // The slider's and combo box's inner parts are not walked, so only the four added children
    // give rows, in the order they were added.
    ASSERT_EQ(rows.size(), 4u) << ControlInventory::describe(rows);
    const struct
    {
        const char *kind, *componentID, *parameterID, *tooltip;
        bool visible;
    } expected[] = {{"slider", "global_swing", "global_swing", "swing", true},
                    {"button", "steprec", "midi_steprec", "step rec", true},
                    {"button", "menu", "", "plugin menu", true},
                    {"combo", "", "midiout_ch", "midi channel", false}};
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i].kind, expected[i].kind) << rows[i].describe();
        EXPECT_EQ(rows[i].componentID, expected[i].componentID) << rows[i].describe();
        EXPECT_EQ(rows[i].parameterID, expected[i].parameterID) << rows[i].describe();
        EXPECT_EQ(rows[i].tooltip, expected[i].tooltip) << rows[i].describe();
        EXPECT_EQ(rows[i].visible, expected[i].visible) << rows[i].describe();
    }
    EXPECT_EQ(ControlInventory::withParameter(rows, "midi_steprec").size(), 1u);

    // A click driven through the kit reaches the parameter through its attachment.
    panel.setBounds(0, 0, 100, 40);
    // getComponentAt finds nothing inside an invisible component, so the panel is shown. The
    // toggle's centre in panel coordinates is (25, 10).
    panel.setVisible(true);
    toggle.setBounds(0, 0, 50, 20);
    // Makes the click flip the button's state, which the attachment passes on to midi_steprec as
    // 1.
    toggle.setClickingTogglesState(true);
    MouseDriver::clickOn(panel, toggle);
    EXPECT_EQ(session.getParameter("midi_steprec"), 1.0f);
    session.setParameter("midi_steprec", 0.0f);
}

TEST(EditorKit, HostPlaysWhileTheEditorIsOpenAndTheValuesFollow)
{
    EditorSession session;
    // Refers to the processor's published step value, so each read sees what the message loop has
    // delivered so far.
    juce::Value runningStep(session.getProcessor().getMasterClockSource());

    session.play(120.0);
    // 400 ms at 44100 Hz is 17640 samples: 35 blocks of up to 512, each followed by 12 ms of
    // message loop.
    session.runFor(400);
    EXPECT_GE((int)runningStep.getValue(), 0) << "no step was published while playing";

    session.stop();
    session.runFor(100);
    EXPECT_EQ((int)runningStep.getValue(), -1);
}
