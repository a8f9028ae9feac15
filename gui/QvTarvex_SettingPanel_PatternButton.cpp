/*
 * Lays out the twelve pattern buttons of a QvRadioButtonBar in two rows of six, labelled 1 to 12.
 * The caller picks the radio group and the parameter. The attachment passes no component ID.
 */
#include "gui/QvTarvex_SettingPanel_PatternButton.h"

namespace
{
QvRadioButtonBar::Style patternStyle(int radioGroupId)
{
    QvRadioButtonBar::Style style;
    for (int k = 1; k <= QvTarvex_SettingPanel_PatternButton::numPatterns; ++k)
        style.labels.add(juce::String(k));
    style.radioGroupId = radioGroupId;
    style.colour = QvTarvex_GuiCommon::patternChainnerPanelColor_;
    style.offAlpha = 0.12f;
    style.tooltips = {"recalling a stored sequencer pattern"};
    return style;
}
} // namespace

QvTarvex_SettingPanel_PatternButton::QvTarvex_SettingPanel_PatternButton(int radioGroupId)
    : QvRadioButtonBar(patternStyle(radioGroupId))
{
}

QvTarvex_SettingPanel_PatternButton::~QvTarvex_SettingPanel_PatternButton() = default;

void QvTarvex_SettingPanel_PatternButton::setAttachment(juce::AudioProcessorValueTreeState& state,
                                                        const juce::String& parameterID)
{
    QvRadioButtonBar::setAttachment(state, parameterID, QvParamAttach::ComponentId::none());
}

void QvTarvex_SettingPanel_PatternButton::resized()
{
    const int w = getWidth(), h = getHeight();
    // Each button takes 16.5% of the width, so six of them span 99%, and x0 centres the row. For w
    // = 200: bw = 33, the row is 198 wide and x0 = 1.
    const int bw = (int)((float)w * 0.165f);
    const int x0 = (int)(0.5f * (float)(w - 6 * bw));
    // The upper row keeps h minus the truncated 51% of h. For h = 40: 40 - 20 = 20.
    const int bh = h - (int)((float)h * 0.51f);
    // When the upper row fills half the height or more, the lower row shrinks to h - 1 - bh so it
    // ends a pixel above the bottom; otherwise it matches bh. For h = 40: 2 * 20 >= 40, so the
    // lower height is 19.
    const int lowerHeight = 2 * bh >= h ? h - 1 - bh : bh;
    for (int i = 0; i < getNumButtons(); ++i)
    {
        // Buttons 0 to 5 fill the top row; from index 6 on, i % 6 wraps them into the bottom row.
        const bool upper = i < 6;
        getButton(i).setBounds(x0 + (i % 6) * bw, upper ? 0 : bh, bw,
                               upper ? bh : juce::jmax(0, lowerHeight));
    }
}
