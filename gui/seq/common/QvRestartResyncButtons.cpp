/*
 * Builds an engine's ReStart and ReSync toggles on the given panel with one shared flat look,
 * joined on their common edge, coloured from one colour and attached to the engine's two
 * parameters. The destructor releases the attachments, then clears both look pointers; setBounds
 * only places the buttons in the areas the panel measured.
 */
#include "gui/seq/common/QvRestartResyncButtons.h"

#include "gui/QvTarvex_GuiCommon.h"

QvRestartResyncButtons::QvRestartResyncButtons(juce::Component& panel,
                                               juce::AudioProcessorValueTreeState& state,
                                               const juce::String& engineKey, Joined joined,
                                               juce::Colour colour)
{
    // Stacked joins ReStart's bottom to ReSync's top; side by side joins ReStart's right to
    // ReSync's left, so the look draws no rounded corners where they meet.
    const bool stacked = joined == Joined::stacked;
    const std::pair<juce::TextButton*, int> buttons[] = {
        {&restart, stacked ? juce::Button::ConnectedOnBottom : juce::Button::ConnectedOnRight},
        {&resync, stacked ? juce::Button::ConnectedOnTop : juce::Button::ConnectedOnLeft}};
    for (auto& [b, edge] : buttons)
    {
        b->setLookAndFeel(&look);
        b->setClickingTogglesState(true);
        b->setConnectedEdges(edge);
        b->setColour(juce::TextButton::buttonColourId, colour.withAlpha(0.15f));
        b->setColour(juce::TextButton::buttonOnColourId, colour.brighter(0.15f));
        b->setColour(juce::TextButton::textColourOffId, colour.withAlpha(0.7f));
        // Text on a lit button takes the background colour to stand out against the brightened
        // fill.
        b->setColour(juce::TextButton::textColourOnId, QvTarvex_GuiCommon::mainBgColor_);
        panel.addAndMakeVisible(*b);
    }
    // The IDs come from the engine key: key "acid" gives "acid_restart" and "acid_resync".
    restartAttachment =
        QvParamAttach::attach(state, engineKey + "_restart", restart, "force this sequencer to restart");
    resyncAttachment = QvParamAttach::attach(state, engineKey + "_resync", resync,
                                             "force this sequencer to sync to host's song position");
}

QvRestartResyncButtons::~QvRestartResyncButtons()
{
    // Both attachments are released first, while their buttons still exist, and only then are the
    // look pointers cleared.
    restartAttachment.reset();
    resyncAttachment.reset();
    for (auto* b : {&restart, &resync})
        b->setLookAndFeel(nullptr);
}

void QvRestartResyncButtons::setBounds(juce::Rectangle<int> restartArea, juce::Rectangle<int> resyncArea)
{
    restart.setBounds(restartArea);
    resync.setBounds(resyncArea);
}
