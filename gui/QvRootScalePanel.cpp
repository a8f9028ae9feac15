/*
 * Assembles the root-and-scale block from the normal and custom sub-panels and three toggle
 * switches, and swaps the sub-panels to follow the custom switch. The constructor passes the
 * scale-table Value to the normal panel and shows that panel until setAttachment binds everything
 * and re-reads the custom switch. After that, buttonClicked calls showSubPanelFor on each
 * custom-switch click. Both sub-panels share one rectangle below the switch row, and each call
 * leaves exactly one of them visible and enabled.
 */
#include "gui/QvRootScalePanel.h"
#include "gui/QvParamAttach.h"

QvRootScalePanel::QvRootScalePanel(juce::Value scaleTable)
{
    addAndMakeVisible(normalPanel);
    normalPanel.addScaleTableSource(scaleTable);
    addAndMakeVisible(customPanel);

    const auto c = variousSettingPanelColor_;
    for (auto* button : {&customSwitch, &rootTranspSwitch, &lockSwitch})
    {
        button->setLookAndFeel(&switchLook);
        // Each click flips the toggle itself, and the attachments bound later carry that state to
        // the parameter.
        button->setClickingTogglesState(true);
        button->setColour(juce::TextButton::buttonOnColourId, c.brighter(0.15f));
        button->setColour(juce::TextButton::buttonColourId, c.withAlpha(0.15f));
        button->setColour(juce::TextButton::textColourOnId, mainBgColor_);
        button->setColour(juce::TextButton::textColourOffId, c.withAlpha(0.7f));
        addAndMakeVisible(*button);
    }
    customSwitch.addListener(this);
    // No binding exists yet, so the switch is off and the normal panel is shown.
    showSubPanelFor(customSwitch.getToggleState());
    setOpaque(true);
}

QvRootScalePanel::~QvRootScalePanel()
{
    // The listener and the attachments go first, while the switches they refer to still exist;
    // only then do the switches drop their pointer to switchLook.
    customSwitch.removeListener(this);
    customAttachment.reset();
    rootTranspAttachment.reset();
    lockAttachment.reset();
    for (auto* button : {&customSwitch, &rootTranspSwitch, &lockSwitch})
        button->setLookAndFeel(nullptr);
}

void QvRootScalePanel::setAttachment(juce::AudioProcessorValueTreeState& state)
{
    normalPanel.setAttachment(state);
    customPanel.setAttachment(state);
    customAttachment =
        QvParamAttach::attach(state, "customscale_onoff", customSwitch, "custom scale function on/off",
                              QvParamAttach::ComponentId::own("customscale"));
    rootTranspAttachment = QvParamAttach::attach(
        state, "roottransp_onoff", rootTranspSwitch,
        "turning on this, output midi notes will be transposed along with key/root setting",
        QvParamAttach::ComponentId::none());
    lockAttachment = QvParamAttach::attach(
        state, "scalelock", lockSwitch,
        "turning on this, scale setting will be locked and ignores changes when preset is changed",
        QvParamAttach::ComponentId::none());
    // The attachment sets the state without a click when it finds the switch already matching.
    showSubPanelFor(customSwitch.getToggleState());
}

void QvRootScalePanel::setCurScaleTable(const juce::String& text)
{
    normalPanel.setCurScaleTable(text);
}

void QvRootScalePanel::buttonClicked(juce::Button* button)
{
    // This matches the ID handed to customSwitch through ComponentId::own in setAttachment; clicks
    // from the other switches leave the panels alone.
    if (button->getComponentID() == "customscale")
        showSubPanelFor(button->getToggleState());
}

void QvRootScalePanel::showSubPanelFor(bool customOn)
{
    normalPanel.setVisible(!customOn);
    normalPanel.setEnabled(!customOn);
    customPanel.setVisible(customOn);
    customPanel.setEnabled(customOn);
    rootTranspSwitch.setEnabled(!customOn);
    rootTranspSwitch.setAlpha(customOn ? 0.35f : 1.0f);
}

void QvRootScalePanel::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvRootScalePanel::resized()
{
    // Worked example at 302 x 100: wIn = 300, rowH = 20 and dx = 6. Custom spans x 2..95 (93 wide)
    // and Root Transp spans 101..231 (130 wide). Lock takes the rest, 237..300 (63 wide), all at y
    // 1 with height 20.
    const int w = getWidth(), h = getHeight();
    const int wIn = juce::jmax(w - 2, 0);
    const int rowH = (int)(0.2f * (float)h);
    const int dx = juce::jmax((int)(0.02f * (float)wIn), 1);

    customSwitch.setBounds(2, 1, (int)(0.31f * (float)wIn), rowH);
    rootTranspSwitch.setBounds(customSwitch.getRight() + dx, 1, (int)(0.435f * (float)wIn), rowH);
    const int lockLeft = juce::jmin(rootTranspSwitch.getRight() + dx, wIn);
    lockSwitch.setBounds(lockLeft, 1, wIn - lockLeft, rowH);

    const int bottom = h - 1;
    // In the same example top = min(1 + 20 + 8, 99) = 29, so both sub-panels get 0, 29, 302 x 70;
    // clamping to bottom keeps the height from going negative.
    const int top = juce::jmin(1 + rowH + juce::jmax((int)(0.08f * (float)h), 1), bottom);
    normalPanel.setBounds(0, top, w, bottom - top);
    customPanel.setBounds(0, top, w, bottom - top);
}
