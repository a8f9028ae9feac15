/*
 * Tests the tooltip line of the main GUI. The editor's tooltip component acts as a poller that is
 * never shown itself. It writes the tip of the component it is handed into a label, and the label
 * is empty for a component without a tip, for nullptr, or for a control behind a modal component.
 * The tests call showTipOf and getTipFor directly instead of moving the mouse.
 */
#include <gtest/gtest.h>
#include "support/EditorSession.h"

TEST(TooltipLine, ShowsTheTipOfTheControlUnderTheMouseOnly)
{
    EditorSession session;
    auto& editor = session.getEditor();
    auto& line = session.getGuiMain().getTooltipLabel();
    auto& poller = editor.getTooltipComponent();
    EXPECT_FALSE(poller.isShowing()) << "the poller itself is never shown";

    juce::TextButton menuButton{"Menu"};
    menuButton.setTooltip("plugin menu");
    session.getGuiMain().addAndMakeVisible(menuButton);

    poller.showTipOf(&menuButton);
    EXPECT_EQ(line.getText(), "plugin menu");

    poller.showTipOf(&session.getGuiMain()); // the panel background has no tip
    EXPECT_EQ(line.getText(), "");

    poller.showTipOf(&menuButton);
    poller.showTipOf(nullptr); // outside the window
    EXPECT_EQ(line.getText(), "");
}

TEST(TooltipLine, ControlsBehindAModalComponentGiveNoTip)
{
    EditorSession session;
    auto& poller = session.getEditor().getTooltipComponent();
    juce::TextButton button{"b"};
    button.setTooltip("tip");
    session.getGuiMain().addAndMakeVisible(button);

    juce::Component modal;
    // While any component is modal, a control outside it yields an empty tip; after the modal
    // state ends and a pump, the tip comes back.
    modal.enterModalState(false);
    EXPECT_EQ(poller.getTipFor(&button), "");
    modal.exitModalState(0);
    session.pump();
    EXPECT_EQ(poller.getTipFor(&button), "tip");
}
