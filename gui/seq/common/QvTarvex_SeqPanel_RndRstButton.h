#pragma once

#include "gui/QvTarvex_GuiCommon.h"
#include "laf/QvCLAF_RndRstButton.h"

/** The randomize ("R") and clear ("C") buttons of one lane. They only carry the component IDs "rnd_" and
    "rst_" followed by the lane's key and report their clicks to the listener (the editor), which turns the
    IDs into the core's randomize or reset of that lane. Message thread only. */
class QvTarvex_SeqPanel_RndRstButton : public QvTarvex_GuiCommon
{
public:
    QvTarvex_SeqPanel_RndRstButton();
    ~QvTarvex_SeqPanel_RndRstButton() override;

    /** Reports both buttons to listener and names them "rnd_" + key and "rst_" + key. */
    void addListerner(juce::Button::Listener* listener, const juce::String& key);

    juce::TextButton& getRandomizeButton() { return rndButton; }
    juce::TextButton& getResetButton() { return rstButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void calcGuiBaseStuff();

private:
    QvCLAF_RndRstButton look;
    juce::TextButton rndButton{"R"}, rstButton{"C"};
    juce::Rectangle<int> rndRect, rstRect;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqPanel_RndRstButton)
};
