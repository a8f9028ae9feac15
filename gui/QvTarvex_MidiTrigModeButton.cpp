/*
 * Builds the MIDI trigger-mode bar by handing QvRadioButtonBar a fixed Style: three labelled
 * buttons, one tooltip each and the chainer panel colour. The base class builds and attaches the
 * buttons, and resized only passes it this bar's own proportion.
 */
#include "gui/QvTarvex_MidiTrigModeButton.h"
#include "laf/QvLookNames.h"

namespace
{
QvRadioButtonBar::Style trigModeStyle()
{
    QvRadioButtonBar::Style style;
    style.labels = {"1", "2", "3"};
    style.radioGroupId = 1001;
    style.buttonName = QvLookNames::trigMode;
    style.colour = QvTarvex_GuiCommon::patternChainnerPanelColor_;
    // The tooltips run in the same order as the labels, one for each mode.
    style.tooltips = {"mode1 : midi note on triggers sequencer start, then next midi note on make it stop",
                      "mode2 : while midi trigger note is pressed, sequencer will continue to run",
                      "mode3 : per midi note on = trigger clock"};
    return style;
}
} // namespace

QvTarvex_MidiTrigModeButton::QvTarvex_MidiTrigModeButton()
    : QvRadioButtonBar(trigModeStyle())
{
}

QvTarvex_MidiTrigModeButton::~QvTarvex_MidiTrigModeButton() = default;

void QvTarvex_MidiTrigModeButton::resized()
{
    layoutCentred(0.32f);
}
