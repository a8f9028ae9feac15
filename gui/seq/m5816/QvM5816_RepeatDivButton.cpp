/*
 * Builds the repeat-division radio bar "/1" to "/4" from a Style description, and lays its four
 * buttons side by side, centred in the width.
 */
#include "gui/seq/m5816/QvM5816_RepeatDivButton.h"

const juce::String QvM5816_RepeatDivButton::tooltip{
    "repeat count will be divided by this value,  if /2, repeated step will be triggered every 2 clock"};

namespace
{
QvRadioButtonBar::Style divStyle()
{
    QvRadioButtonBar::Style s;
    s.labels = {"/1", "/2", "/3", "/4"};
    // One tooltip is given for the whole bar.
    s.tooltips = {QvM5816_RepeatDivButton::tooltip};
    s.buttonName = "repeatdiv";
    s.radioGroupId = QvM5816_RepeatDivButton::radioGroup;
    s.colour = QvTarvex_GuiCommon::seqPanelColor_;
    s.wholePartOfValue = true; // a continuous parameter
    return s;
}
} // namespace

QvM5816_RepeatDivButton::QvM5816_RepeatDivButton()
    : QvRadioButtonBar(divStyle())
{
}

void QvM5816_RepeatDivButton::resized()
{
    // 0.2499 keeps four cells within the width. Example: width 100 gives cell 24 and x0 (100 - 96)
    // / 2 = 2, so the buttons cover 2 to 98.
    const int cell = (int)(0.2499f * (float)getWidth());
    const int x0 = (int)(0.5f * (float)(getWidth() - 4 * cell));
    for (int i = 0; i < getNumButtons(); ++i)
        getButton(i).setBounds(x0 + i * cell, 0, cell, getHeight());
}
