/*
 * Builds the running-order strip: six joined radio buttons in the unit's colour, each with a
 * tooltip showing its order, laid out as equal columns.
 */
#include "gui/mod/QvTarvex_ModPanel_SeqDirButton.h"
#include "gui/mod/QvModLayout.h"
#include "gui/mod/QvTarvex_ModPanel_Base.h"

namespace
{
QvRadioButtonBar::Style dirStyle(int unitIndex, int radioGroupId)
{
    QvRadioButtonBar::Style style;
    style.labels = {">", "<", "><1", "><2", "R1", "R2"};
    style.radioGroupId = radioGroupId;
    style.colour = QvTarvex_ModPanel_Base::unitColour(unitIndex);
    style.tooltips = {"running direction : forward,  e.g. 1>2>3...",
                      "running direction : backward,  e.g. 3>2>1...",
                      "running direction : for/back1,  e.g. 1>2>3>2>1>2...",
                      "running direction : for/back2,  e.g. 1>2>3>3>2>1>1>2...",
                      "running direction : random1,  e.g. 5>1>10>2>1>7...",
                      "running direction : random2(random walk),  e.g. 1>2>1>2>3>4>3>2>3..."};
    // Every button is joined on both sides so the strip draws as one piece; the constructor then
    // frees the two outer edges.
    style.connectedEdges = juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight;
    return style;
}
} // namespace

QvTarvex_ModPanel_SeqDirButton::QvTarvex_ModPanel_SeqDirButton(int unitIndex, int radioGroupId)
    : QvRadioButtonBar(dirStyle(unitIndex, radioGroupId))
{
    // The ends of the strip stay round.
    getButton(0).setConnectedEdges(juce::Button::ConnectedOnRight);
    getButton(getNumButtons() - 1).setConnectedEdges(juce::Button::ConnectedOnLeft);
}

void QvTarvex_ModPanel_SeqDirButton::resized()
{
    // Each button takes a truncated sixth of the width, so a few pixels at the right stay unused.
    // Width 200 gives bw 33, with buttons from x 0 to 165 ending at 198.
    const int bw = QvModLayout::trunc(getWidth(), 0.16666667f);
    for (int i = 0; i < getNumButtons(); ++i)
        getButton(i).setBounds(i * bw, 0, bw, getHeight());
}
