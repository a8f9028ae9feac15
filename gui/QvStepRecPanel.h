#pragma once

#include <JuceHeader.h>
#include "gui/QvParamAttach.h"

/** The step-record area: an on-screen keyboard from note 24 to 84 that plays into the processor's keyboard
    state, 16 step buttons bound to "steprec_step1".."steprec_step16" (the step the next recorded note
    fills), and a line of information. The editor derives from it, so these controls are the editor's own
    children; the editor shows them over its lower part while step record is on. Message thread only.
*/
class QvStepRecPanel
{
public:
    static constexpr int numSteps = 16;
    static constexpr int lowestNote = 24, highestNote = 84;

    explicit QvStepRecPanel(juce::MidiKeyboardState& state);
    virtual ~QvStepRecPanel();

    /** Binds step button i (1..16) to prefix + i. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& prefix);

    /** Makes step 1 the lit step without an undo step: writes nothing when it already is; otherwise the
        other steps are cleared first, so the buttons' radio group has nothing left to switch off. */
    static void restartAtStepOne(juce::AudioProcessorValueTreeState& state, const juce::String& prefix);

    /** keyboardRect and labelRect from area and backdrop; sets the keyboard's key width. */
    void calcKeyboardBounds();
    /** The 16 step-button rectangles from backdrop. */
    void calcStepButtonBounds();

protected:
    juce::MidiKeyboardComponent keyboard;
    juce::Label infoLabel;

    juce::Rectangle<int> area, backdrop, keyboardRect, labelRect;
    juce::Rectangle<int> stepButtonRects[numSteps];

    const juce::Colour stepColour{0xffbee0ce};
    juce::TextButton stepButtons[numSteps];
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>> stepAttachments;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvStepRecPanel)
};
