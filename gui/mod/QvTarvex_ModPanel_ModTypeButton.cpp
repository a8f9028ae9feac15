/*
 * Builds the type selector in the unit's colour, with three labels and tooltips, and stacks its
 * buttons as a column centred on the middle one.
 */
#include "gui/mod/QvTarvex_ModPanel_ModTypeButton.h"
#include "gui/mod/QvModLayout.h"
#include "gui/mod/QvTarvex_ModPanel_Base.h"

namespace
{
QvRadioButtonBar::Style typeStyle(int unitIndex, int radioGroupId)
{
    QvRadioButtonBar::Style style;
    style.labels = {"LFO", "STEP", "GRID"};
    style.radioGroupId = radioGroupId;
    style.colour = QvTarvex_ModPanel_Base::unitColour(unitIndex);
    style.offAlpha = 0.12f;
    style.tooltips = {"modulator type : lfo", "modulator type : step sequencer",
                      "modulator type : grid sequencer"};
    return style;
}
} // namespace

QvTarvex_ModPanel_ModTypeButton::QvTarvex_ModPanel_ModTypeButton(int unitIndex, int radioGroupId)
    : QvRadioButtonBar(typeStyle(unitIndex, radioGroupId))
{
}

void QvTarvex_ModPanel_ModTypeButton::resized()
{
    const int w = getWidth();
    // Each button is 32 % of the height, and button i sits at middle + (i - 1) x bh, so the middle
    // button is centred. At height 100: bh 32 and middle 34, giving y 2, 34 and 66.
    const int bh = QvModLayout::trunc(getHeight(), 0.32f);
    const int middle = getHeight() / 2 - bh / 2;
    for (int i = 0; i < getNumButtons(); ++i)
        getButton(i).setBounds(0, middle + (i - 1) * bh, w, bh);
}
