/*
 * Gives the LFO waveform radio bar its six labels, a radio group chosen by unit, the unit's colour
 * and one tooltip, then lays the buttons out in two columns and three rows centred on the
 * component.
 */
#include "gui/mod/LFO_WaveformButton.h"
#include "gui/mod/QvModLayout.h"
#include "gui/mod/QvTarvex_ModPanel_Base.h"
#include "laf/QvCLAF_LfoButton.h"

namespace
{
QvRadioButtonBar::Style waveStyle(int unitIndex)
{
    QvRadioButtonBar::Style style;
    style.labels = {"Sin", "Tri", "Up", "Down", "Squ", "Rnd"};
    // Unit 0 uses group 1011 and every other unit uses 1012, so the two bars keep separate radio
    // groups.
    style.radioGroupId = unitIndex == 0 ? 1011 : 1012;
    style.colour = QvTarvex_ModPanel_Base::unitColour(unitIndex);
    style.offAlpha = 0.12f;
    style.tooltips = {"waveform of the lfo"};
    style.connectedEdges = 0;
    return style;
}
} // namespace

LFO_WaveformButton::LFO_WaveformButton(int unitIndex)
    : QvRadioButtonBar(waveStyle(unitIndex), std::make_unique<QvCLAF_LfoButton>())
{
}

void LFO_WaveformButton::resized()
{
    const int w = getWidth(), h = getHeight();
    const int bw = QvModLayout::trunc(w, 0.5f), bh = QvModLayout::trunc(h, 0.32f);
    const int middle = h / 2 - bh / 2;
    const int left = QvModLayout::trunc(w, 0.25f) - bw / 2;
    for (int i = 0; i < getNumButtons(); ++i)
        getButton(i).setBounds(left + (i % 2) * bw, middle + (i / 2 - 1) * bh, bw, bh);
}
