/*
 * Builds the global octave bar by handing QvRadioButtonBar a fixed Style of five labels and the
 * settings panel colour. The base class builds and attaches the buttons, and resized only passes
 * it this bar's own proportion.
 */
#include "gui/QvTarvex_SettingPanel_GoctButton.h"
#include "laf/QvLookNames.h"

namespace
{
QvRadioButtonBar::Style goctStyle()
{
    QvRadioButtonBar::Style style;
    style.labels = {"-2", "-1", "0", "+1", "+2"};
    style.radioGroupId = 1017;
    style.buttonName = QvLookNames::goct;
    style.colour = QvTarvex_GuiCommon::variousSettingPanelColor_;
    // One tooltip here, where the trigger-mode bar gives three.
    style.tooltips = {"global octave ( -2 to +2 octave)"};
    return style;
}
} // namespace

QvTarvex_SettingPanel_GoctButton::QvTarvex_SettingPanel_GoctButton()
    : QvRadioButtonBar(goctStyle())
{
}

QvTarvex_SettingPanel_GoctButton::~QvTarvex_SettingPanel_GoctButton() = default;

void QvTarvex_SettingPanel_GoctButton::resized()
{
    layoutCentred(0.199999f);
}
