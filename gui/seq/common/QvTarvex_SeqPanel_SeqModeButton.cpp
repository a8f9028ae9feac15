/*
 * A five-button radio bar whose button order matches seqtype values 0..4. setAttachment keeps the
 * parameter so getCurActiveSeqMode can read its live value. calcGuiBaseStuff centres five equal
 * slots with margins, and paint draws a rounded background over the menu-bar colour.
 */
#include "gui/seq/common/QvTarvex_SeqPanel_SeqModeButton.h"
#include "laf/QvTarvex_CLAF_SeqModeButton.h"

// Index i labels seqtype i.
const juce::StringArray QvTarvex_SeqPanel_SeqModeButton::labels{"ACID", "DARK", "M5816", "STEP16", "HEXA"};
const juce::StringArray QvTarvex_SeqPanel_SeqModeButton::tooltips{
    "sequencer mode : acid", "sequencer mode : dark", "sequencer mode : m5816", "sequencer mode : step16",
    "sequencer mode : hexa"};

QvTarvex_SeqPanel_SeqModeButton::QvTarvex_SeqPanel_SeqModeButton()
    : QvRadioButtonBar({labels, 1018, {}, seqPanelColor_, 0.0f, tooltips},
                       std::make_unique<QvTarvex_CLAF_SeqModeButton>())
{
    // Only the lit button has a background; its texts follow the section colour.
    for (int i = 0; i < getNumButtons(); ++i)
    {
        auto& b = getButton(i);
        b.setColour(juce::TextButton::buttonOnColourId, seqPanelColor_.withAlpha(0.5f));
        b.setColour(juce::TextButton::textColourOnId, seqPanelColor_.brighter(0.15f));
        b.setColour(juce::TextButton::textColourOffId, juce::Colour(0xff363636));
    }
    // Button 0 is lit before any attachment, matching getCurActiveSeqMode's 0 when unattached.
    getButton(0).setToggleState(true, juce::dontSendNotification);
}

QvTarvex_SeqPanel_SeqModeButton::~QvTarvex_SeqPanel_SeqModeButton() = default;

void QvTarvex_SeqPanel_SeqModeButton::setAttachment(juce::AudioProcessorValueTreeState& state,
                                                    const juce::String& parameterID)
{
    // The raw parameter is kept so the current value can be read whatever set it.
    parameter = state.getParameter(parameterID);
    QvRadioButtonBar::setAttachment(state, parameterID);
}

int QvTarvex_SeqPanel_SeqModeButton::getCurActiveSeqMode() const
{
    if (parameter == nullptr)
        return 0;
    // convertFrom0to1 maps the normalised value back to the parameter's range; the cast truncates,
    // so 2.0 gives 2.
    return (int)parameter->convertFrom0to1(parameter->getValue());
}

void QvTarvex_SeqPanel_SeqModeButton::calcGuiBaseStuff()
{
    const int w = getWidth(), h = getHeight();
    // Each slot is 19.7% of the width and five fill 98.5%. Example: w = 400 gives cw = 78, m = 6
    // and x0 = 5, so button 0 sits at x = 11 with width 66.
    const int cw = (int)(0.197f * (float)w);
    const int m = juce::jmax(1, (int)(0.015f * (float)w));
    const int x0 = (int)((float)(w - 5 * cw) * 0.5f);
    for (int i = 0; i < 5; ++i)
        buttonRects[i] = {x0 + i * cw + m, 0, juce::jmax(0, cw - 2 * m), h};
}

void QvTarvex_SeqPanel_SeqModeButton::resized()
{
    calcGuiBaseStuff();
    for (int i = 0; i < getNumButtons(); ++i)
        getButton(i).setBounds(buttonRects[i]);
}

void QvTarvex_SeqPanel_SeqModeButton::paint(juce::Graphics& g)
{
    // The menu-bar colour shows only in the corners left outside the rounded fill.
    g.fillAll(menuBarColor_);
    g.setColour(mainBgColor_);
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 4.0f);
}
