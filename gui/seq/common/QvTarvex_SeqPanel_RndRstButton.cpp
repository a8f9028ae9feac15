/*
 * Two side-by-side buttons sharing one look. addListerner gives them their IDs and listener, and
 * calcGuiBaseStuff splits the width between them with a gap.
 */
#include "gui/seq/common/QvTarvex_SeqPanel_RndRstButton.h"

QvTarvex_SeqPanel_RndRstButton::QvTarvex_SeqPanel_RndRstButton()
{
    for (auto* b : {&rndButton, &rstButton})
    {
        addAndMakeVisible(*b);
        // The tooltip is chosen by comparing the button's address.
        b->setTooltip(b == &rndButton ? "randomize" : "clear");
        b->setMouseCursor(juce::MouseCursor::PointingHandCursor);
        b->setLookAndFeel(&look);
        b->setColour(juce::TextButton::buttonOnColourId, seqPanelColor_);
        b->setColour(juce::TextButton::buttonColourId, seqPanelOffColor_);
        b->setColour(juce::TextButton::textColourOnId, mainBgColor_);
        b->setColour(juce::TextButton::textColourOffId, seqPanelColor_.withAlpha(0.7f));
    }
    setOpaque(true);
}

QvTarvex_SeqPanel_RndRstButton::~QvTarvex_SeqPanel_RndRstButton()
{
    rndButton.setLookAndFeel(nullptr);
    rstButton.setLookAndFeel(nullptr);
}

void QvTarvex_SeqPanel_RndRstButton::addListerner(juce::Button::Listener* listener, const juce::String& key)
{
    rndButton.addListener(listener);
    // Example: key "x" gives "rnd_x" and "rst_x".
    rndButton.setComponentID("rnd_" + key);
    rstButton.addListener(listener);
    rstButton.setComponentID("rst_" + key);
}

void QvTarvex_SeqPanel_RndRstButton::calcGuiBaseStuff()
{
    const int w = getWidth(), h = getHeight();
    // The gap is 5% of the width and at least 1 px. Example: w = 100 gives g = 5, a left button 47
    // wide, and the right one from x = 52, 48 wide.
    const int g = juce::jmax(1, (int)(0.05f * (float)w));
    rndRect = {0, 0, (int)((float)(w - g) * 0.5f), h};
    // jmin keeps the right button from starting past the edge when the panel is very narrow.
    const int x = juce::jmin(rndRect.getWidth() + g, w);
    rstRect = {x, 0, w - x, h};
}

void QvTarvex_SeqPanel_RndRstButton::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvTarvex_SeqPanel_RndRstButton::resized()
{
    calcGuiBaseStuff();
    rndButton.setBounds(rndRect);
    rstButton.setBounds(rstRect);
}
