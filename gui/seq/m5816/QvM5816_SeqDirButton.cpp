/*
 * Builds the running-direction radio bar with five buttons whose order is the parameter value
 * order. Button 0 starts selected, and resized arranges the first four as a two-by-two block with
 * the fifth as a tall button at the right.
 */
#include "gui/seq/m5816/QvM5816_SeqDirButton.h"

const juce::StringArray QvM5816_SeqDirButton::tooltips{
    "running direction : forward,   e.g. 1>2>3>...", "running direction : backward,   e.g. 3>2>1>...",
    "running direction : for/back1,   e.g. 1>2>3>2>1...",
    "running direction : for/back2, e.g. 1>2>3>3>2>1>1>2...",
    "running direction : random,   e.g. 7>1>5>4..."};

namespace
{
QvRadioButtonBar::Style directionStyle()
{
    QvRadioButtonBar::Style s;
    // Label i belongs to value i, and tooltip i must describe label i.
    s.labels = {">", "<", "><1", "><2", "?"};
    s.tooltips = QvM5816_SeqDirButton::tooltips;
    s.radioGroupId = QvM5816_SeqDirButton::radioGroup;
    s.colour = QvTarvex_GuiCommon::seqPanelColor_;
    return s;
}
} // namespace

QvM5816_SeqDirButton::QvM5816_SeqDirButton()
    : QvRadioButtonBar(directionStyle())
{
    // A starting selection is set without notifying anyone, so creating the bar changes no
    // parameter.
    getButton(0).setToggleState(true, juce::dontSendNotification);
}

void QvM5816_SeqDirButton::resized()
{
    // Example: width 100 and height 40 give cw 35 and ch 20. The block covers 0 to 70 across, and
    // "?" starts at 70, is 99 - 70 = 29 wide and spans the full 40 high.
    const int cw = (int)(0.35f * (float)getWidth()), ch = (int)(0.5f * (float)getHeight());
    getButton(0).setBounds(0, 0, cw, ch);
    getButton(1).setBounds(cw, 0, cw, ch);
    getButton(2).setBounds(0, ch, cw, ch);
    getButton(3).setBounds(cw, ch, cw, ch);
    getButton(4).setBounds(2 * cw, 0, juce::jmax(0, getPropWidthInt(0.99f) - 2 * cw), 2 * ch);
}
