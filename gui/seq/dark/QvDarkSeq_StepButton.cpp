/*
 * Builds one three-button column of a Dark step from a per-row Style. It joins the buttons' edges
 * so the two columns read as one block, colours them, and stacks them with the middle button
 * centred vertically.
 */
#include "gui/seq/dark/QvDarkSeq_StepButton.h"
#include "laf/QvCLAF_DarkSeqStepButton.h"

namespace
{
using B = juce::Button;

// Fills labels, tooltips and radio group for the chosen row; the rest of the Style keeps its
// defaults apart from the colour.
QvRadioButtonBar::Style rowStyle(QvDarkSeq_StepButton::Row row)
{
    QvRadioButtonBar::Style s;
    if (row == QvDarkSeq_StepButton::Row::onOffSkip)
    {
        s.labels = {"On", "Off", "Skip"};
        s.tooltips = {"this step will be triggered normally", "this step will not be triggered",
                      "this step will be skipped"};
        s.radioGroupId = 1003;
    }
    else
    {
        s.labels = {"Cont", "Jump", "Stop"};
        s.tooltips = {
            "sequencer will continue running normally",
            "active 'jump' button is 1 = return to start,  more than 2 = running between both ends of "
            "'jump'",
            "sequencer will stop running here"};
        s.radioGroupId = 1004;
    }
    s.colour = QvTarvex_GuiCommon::seqPanelColor_;
    return s;
}
} // namespace

QvDarkSeq_StepButton::QvDarkSeq_StepButton(Row row)
    : QvRadioButtonBar(rowStyle(row), std::make_unique<QvCLAF_DarkSeqStepButton>())
{
    // The two columns face each other: row 1 joins on its right, row 2 on its left.
    const int side = row == Row::onOffSkip ? B::ConnectedOnRight : B::ConnectedOnLeft;
    // Top button: side and bottom joined; middle: top and bottom; bottom button: side and top.
    const int edges[] = {side | B::ConnectedOnBottom, B::ConnectedOnTop | B::ConnectedOnBottom,
                         side | B::ConnectedOnTop};
    for (int i = 0; i < getNumButtons(); ++i)
    {
        auto& b = getButton(i);
        b.setConnectedEdges(edges[i]);
        b.setMouseCursor(juce::MouseCursor::PointingHandCursor);
        b.setColour(juce::TextButton::buttonColourId, seqPanelOffColor_);
        b.setColour(juce::TextButton::buttonOnColourId, seqPanelColor_);
        b.setColour(juce::TextButton::textColourOffId, seqPanelColor_.withAlpha(0.6f));
        b.setColour(juce::TextButton::textColourOnId, mainBgColor_);
    }
}

void QvDarkSeq_StepButton::resized()
{
    // Each button is 33.2% of the height. Example: h = 100 gives bh = 33 and first = 50 - 16 - 33
    // = 1, placing the buttons at 1, 34 and 67.
    const int bh = (int)(0.332f * (float)getHeight());
    const int first = getHeight() / 2 - bh / 2 - bh;
    for (int i = 0; i < getNumButtons(); ++i)
        getButton(i).setBounds(0, first + i * bh, getWidth(), bh);
}
