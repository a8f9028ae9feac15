#pragma once

#include <JuceHeader.h>

#include "gui/QvParamAttach.h"
#include "laf/QvCLAF_FlatPushButton.h"

/** An engine's "ReStart" and "ReSync" buttons, attached to "<engine>_restart" and "<engine>_resync". They
    read as one strip: joined along the edge they share (stacked, or side by side). The parameters set
    themselves back once the engine has taken the press, so the buttons light only while it is pending.
    Each engine panel owns one pair and places the two buttons itself. Message thread only. */
class QvRestartResyncButtons
{
public:
    enum class Joined
    {
        stacked,   // ReStart above ReSync
        sideBySide // ReStart left of ReSync
    };

    /** Adds both buttons to panel, drawn in colour, attached to the engine's two parameters. */
    QvRestartResyncButtons(juce::Component& panel, juce::AudioProcessorValueTreeState& state,
                           const juce::String& engineKey, Joined joined, juce::Colour colour);
    ~QvRestartResyncButtons();

    void setBounds(juce::Rectangle<int> restartArea, juce::Rectangle<int> resyncArea);

private:
    QvCLAF_FlatPushButton look;
    juce::TextButton restart{"ReStart"}, resync{"ReSync"};
    std::unique_ptr<QvParamAttach::ButtonAttachment> restartAttachment, resyncAttachment;

    JUCE_DECLARE_NON_COPYABLE(QvRestartResyncButtons)
};
