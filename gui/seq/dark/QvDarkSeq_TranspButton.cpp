/*
 * A three-choice octave transpose bar bound to one parameter, whose buttons all carry one tooltip
 * naming the steps it shifts.
 */
#include "gui/seq/dark/QvDarkSeq_TranspButton.h"

QvDarkSeq_TranspButton::QvDarkSeq_TranspButton()
    : QvRadioButtonBar({{"-1", "0", "+1"}, 1001, {}, seqPanelColor_, 0.15f, {}})
{
}

void QvDarkSeq_TranspButton::setAttachment(juce::AudioProcessorValueTreeState& state,
                                           const juce::String& parameterID)
{
    QvRadioButtonBar::setAttachment(state, parameterID);
    // Only the exact ID "dark_transp1" gets the 1-8 text; any other ID is labelled 9-16.
    const juce::String tip = parameterID == "dark_transp1" ? "transpose step 1-8" : "transpose step 9-16";
    for (int i = 0; i < getNumButtons(); ++i)
        getButton(i).setTooltip(tip);
}
