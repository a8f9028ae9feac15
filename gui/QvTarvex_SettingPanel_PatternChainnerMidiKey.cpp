/*
 * Switches the top settings area between the pattern-chainer page and the MIDI key page. The
 * constructor builds both pages and binds toggleState to the toggle's own state Value, listening
 * to it. Each click then runs valueChanged and showPage. showPage also runs once at the end of
 * construction for the starting state. calcGuiBaseStuff places the toggle inside a thin outlined
 * strip on the left and gives both pages the remaining area.
 */
#include "gui/QvTarvex_SettingPanel_PatternChainnerMidiKey.h"

QvTarvex_SettingPanel_PatternChainnerMidiKey::QvTarvex_SettingPanel_PatternChainnerMidiKey(
    juce::AudioProcessorValueTreeState& state, juce::Button::Listener* commands, juce::Value chainerSlot)
{
    patternPage = std::make_unique<QvPatternChainnerPanel>(state, commands, chainerSlot);
    addAndMakeVisible(*patternPage);
    midiPage = std::make_unique<QvMidiKeyCtrlPanel>();
    addAndMakeVisible(*midiPage);
    midiPage->setAttachment(state, "midiinput_input");

    const auto pc = patternChainnerPanelColor_;
    addAndMakeVisible(pageToggle);
    pageToggle.setLookAndFeel(&toggleLook);
    pageToggle.setClickingTogglesState(true);
    // Because toggleState refers to the button's Value, a click that toggles the button reaches
    // valueChanged without a separate button listener.
    toggleState.referTo(pageToggle.getToggleStateValue());
    toggleState.addListener(this);
    pageToggle.setTooltip("changing pattern/midi window");
    pageToggle.setColour(juce::TextButton::buttonOnColourId, pc.brighter(0.15f));
    pageToggle.setColour(juce::TextButton::buttonColourId, pc.withAlpha(0.12f));
    pageToggle.setColour(juce::TextButton::textColourOnId, mainBgColor_);
    pageToggle.setColour(juce::TextButton::textColourOffId, pc.withAlpha(0.7f));

    // Called here because the listener only hears later changes. The toggle starts off, which
    // casts to 0, the pattern page.
    showPage((int)toggleState.getValue());
    setOpaque(true);
}

QvTarvex_SettingPanel_PatternChainnerMidiKey::~QvTarvex_SettingPanel_PatternChainnerMidiKey()
{
    // The listener is removed and the look-and-feel cleared before the members they point at are
    // destroyed.
    toggleState.removeListener(this);
    pageToggle.setLookAndFeel(nullptr);
    midiPage.reset();
    patternPage.reset();
}

void QvTarvex_SettingPanel_PatternChainnerMidiKey::showPage(int page)
{
    // Any page number other than 0 or 1 leaves both pages as they are.
    if (page != 0 && page != 1)
        return;
    for (auto [panel, shown] : {std::pair<juce::Component*, bool>{patternPage.get(), page == 0},
                                std::pair<juce::Component*, bool>{midiPage.get(), page == 1}})
        if (panel != nullptr)
        {
            panel->setEnabled(shown);
            panel->setVisible(shown);
        }
}

void QvTarvex_SettingPanel_PatternChainnerMidiKey::valueChanged(juce::Value&)
{
    showPage((int)toggleState.getValue());
}

void QvTarvex_SettingPanel_PatternChainnerMidiKey::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
    g.setColour(patternChainnerPanelColor_.withAlpha(0.8f));
    g.drawRoundedRectangle(outline, 4.0f, 1.0f);
}

void QvTarvex_SettingPanel_PatternChainnerMidiKey::calcGuiBaseStuff()
{
    const float w = (float)getWidth(), h = (float)getHeight();
    const float stripW = 0.15f * w;
    // The margin m is at least one pixel. The outline is the left 15% strip of the width, inset by
    // m on every side, and its size clamps at zero. For w = 400 the strip is 60 wide and the
    // outline is 60 - 2m.
    const int m = juce::jmax(1, getPropWidthInt(0.013f));
    outline = {(float)m, (float)m, juce::jmax(0.0f, stripW - 2.0f * (float)m),
               juce::jmax(0.0f, h - 2.0f * (float)m)};

    const int g = juce::jmax(1, getPropWidthInt(0.008f));
    const int v = juce::jmax(1, getPropHeightInt(0.25f));
    const auto o = outline.toNearestInt();
    // The toggle sits inside the outline, inset by g on the left and right and by v at the top and
    // bottom. Both insets are at least one pixel, and the size clamps at zero on small panels.
    pageToggle.setBounds(o.getX() + g, o.getY() + v, juce::jmax(0, o.getWidth() - 2 * g),
                         juce::jmax(0, o.getHeight() - 2 * v));

    // The pages start one pixel right of the outline. That start is capped at the width, so
    // pagesArea never gets a negative width.
    const int left = juce::jmin(juce::roundToInt(outline.getRight()) + 1, getWidth());
    pagesArea = {left, 0, getWidth() - left, getHeight()};
}

void QvTarvex_SettingPanel_PatternChainnerMidiKey::resized()
{
    calcGuiBaseStuff();
    // Both pages get the same bounds, since showPage keeps only one of them visible.
    if (patternPage != nullptr)
        patternPage->setBounds(pagesArea);
    if (midiPage != nullptr)
        midiPage->setBounds(pagesArea);
}
