/*
 * Builds one step's action selector from the actions table. actionStyle turns the table into the
 * radio bar's labels and tooltips, and the constructor joins edges by the same index, so button i
 * is actions[i]. Button 0 ("x1") starts selected without notifying anyone.
 */
#include "gui/seq/step16/Step16_StepButton.h"
#include "laf/QvCLAF_StepButton.h"

namespace
{
using B = juce::Button;
struct Action
{
    const char* text;
    const char* tooltip;
    int edges; // joins the eight buttons into one block of two columns
};
const Action actions[] = {
    {"x1", "step behavior : normal", B::ConnectedOnRight | B::ConnectedOnBottom},
    {"x2", "step behavior : repeat( x2 )", B::ConnectedOnTop | B::ConnectedOnBottom},
    {"x3", "step behavior : repeat( x3 )", B::ConnectedOnTop | B::ConnectedOnBottom},
    {"x4", "step behavior : repeat( x4 )", B::ConnectedOnRight | B::ConnectedOnTop},
    {"M", "step behavior : mute", B::ConnectedOnLeft | B::ConnectedOnBottom},
    {"S", "step behavior : skip", B::ConnectedOnTop | B::ConnectedOnBottom},
    {"<", "step behavior : change running direction backward", B::ConnectedOnTop | B::ConnectedOnBottom},
    {"R", "step behavior : return to start point", B::ConnectedOnLeft | B::ConnectedOnTop},
};

// This is a free function because the base constructor needs the finished style before the body
// runs.
QvRadioButtonBar::Style actionStyle()
{
    QvRadioButtonBar::Style s;
    for (auto& a : actions)
    {
        s.labels.add(a.text);
        s.tooltips.add(a.tooltip);
    }
    s.radioGroupId = Step16_StepButton::radioGroup;
    s.colour = QvTarvex_GuiCommon::seqPanelColor_;
    return s;
}
} // namespace

Step16_StepButton::Step16_StepButton()
    : QvRadioButtonBar(actionStyle(), std::make_unique<QvCLAF_StepButton>())
{
    for (int i = 0; i < getNumButtons(); ++i)
        getButton(i).setConnectedEdges(actions[i].edges);
    getButton(0).setToggleState(true, juce::dontSendNotification);
}

void Step16_StepButton::resized()
{
    // Buttons 0-3 fill the left column and 4-7 the right, top to bottom. Each is 47.5% wide and
    // 24.9% tall. Rows sit at cy - 2bh, cy - bh, cy and cy + bh, so the four-row block is centred
    // on cy: a height of 100 gives bh = 24 and a 96 pixel block.
    const int bw = (int)(0.475f * (float)getWidth()), bh = (int)(0.249f * (float)getHeight());
    const int cx = getPropWidthInt(0.5f), cy = getPropHeightInt(0.5f);
    for (int i = 0; i < getNumButtons(); ++i)
    {
        const int column = i / 4, row = i % 4;
        getButton(i).setBounds(column == 0 ? cx - bw : cx, cy + (row - 2) * bh, bw, bh);
    }
}
