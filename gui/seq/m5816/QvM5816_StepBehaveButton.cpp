/*
 * Builds the gate-action selector of one step as a radio bar of four buttons with a custom look.
 * Edge flags make the buttons join into a single two-by-two block, button 0 starts selected, and
 * resized insets the block equally from both sides.
 */
#include "gui/seq/m5816/QvM5816_StepBehaveButton.h"
#include "laf/QvCLAF_StepBehaveButton.h"

namespace
{
QvRadioButtonBar::Style behaveStyle()
{
    QvRadioButtonBar::Style s;
    s.labels = {"1", "2", "3", "4"};
    s.radioGroupId = QvM5816_StepBehaveButton::radioGroup;
    s.colour = QvTarvex_GuiCommon::seqPanelColor_;
    return s;
}
} // namespace

QvM5816_StepBehaveButton::QvM5816_StepBehaveButton()
    : QvRadioButtonBar(behaveStyle(), std::make_unique<QvCLAF_StepBehaveButton>())
{
    using B = juce::Button;
    // In order top-left, top-right, bottom-left, bottom-right: each button is joined to its
    // neighbours across and down.
    const int edges[] = {B::ConnectedOnRight | B::ConnectedOnBottom,
                         B::ConnectedOnLeft | B::ConnectedOnBottom, B::ConnectedOnRight | B::ConnectedOnTop,
                         B::ConnectedOnLeft | B::ConnectedOnTop};
    for (int i = 0; i < getNumButtons(); ++i)
        getButton(i).setConnectedEdges(edges[i]);
    // The starting selection is set without notification, so no parameter change is sent at
    // construction.
    getButton(0).setToggleState(true, juce::dontSendNotification);
}

void QvM5816_StepBehaveButton::resized()
{
    const int hw = (int)(0.5f * (float)getWidth()), hh = (int)(0.5f * (float)getHeight());
    // The margin d is 14% of the half width, at least 1 and at most the half width. Example: width
    // 80, height 40 gives hw 40, hh 20, d 5. The left buttons cover 5 to 40 and the right buttons
    // 40 to 75, leaving 5 pixels on each side.
    const int d = juce::jmin(hw, juce::jmax(1, (int)(0.14f * (float)hw)));
    getButton(0).setBounds(d, 0, hw - d, hh);
    getButton(1).setBounds(hw, 0, hw - d, hh);
    getButton(2).setBounds(d, hh, hw - d, hh);
    getButton(3).setBounds(hw, hh, hw - d, hh);
}
