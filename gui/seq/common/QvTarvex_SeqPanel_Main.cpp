/*
 * Owns the five engine panels, listens to the scale-table and root-and-transpose Values, and
 * pushes both down to every panel's note display. Choosing a mode stores activeMode and posts an
 * asynchronous update. The update enables and shows that one panel, hides the rest, resyncs its
 * button state and re-runs resized. resized gives bounds only to enabled panels, so the panel that
 * was just switched on receives its size in that same update.
 */
#include "gui/seq/common/QvTarvex_SeqPanel_Main.h"

QvTarvex_SeqPanel_Main::QvTarvex_SeqPanel_Main(juce::AudioProcessorValueTreeState& state,
                                               juce::Slider::Listener*,
                                               juce::Button::Listener* buttonListener,
                                               juce::ComboBox::Listener*, juce::Value runningStep,
                                               juce::Value scaleTableText, juce::Value rootTranspSource,
                                               juce::Value darkKnobRange)
{
    // referTo shares the caller's underlying value, so external changes call valueChanged here.
    scaleTableValue.referTo(scaleTableText);
    scaleTableValue.addListener(this);
    rootTranspValue.referTo(rootTranspSource);
    rootTranspValue.addListener(this);

    // Every panel receives the same running-step Value.
    acidPanel = std::make_unique<QvTarvex_SeqPanel_AcidSeq>(state, buttonListener, runningStep);
    darkPanel = std::make_unique<QvTarvex_SeqPanel_DarkSeq>(state, buttonListener, runningStep, darkKnobRange);
    m5816Panel = std::make_unique<QvTarvex_SeqPanel_M5816Seq>(state, buttonListener, runningStep);
    step16Panel = std::make_unique<QvTarvex_SeqPanel_Step16>(state, buttonListener, runningStep);
    hexaPanel = std::make_unique<QvTarvex_SeqPanel_HexaSeq>(state, buttonListener, runningStep);
    // Only the active panel is shown and enabled (handleAsyncUpdate); the others wait hidden.
    for (int type = 0; type < numSeqTypes; ++type)
    {
        auto* panel = getPanel(type);
        // addChildComponent adds the panel without making it visible; it stays hidden until
        // handleAsyncUpdate selects it.
        panel->setVisible(false);
        panel->setEnabled(false);
        addChildComponent(*panel);
    }

    // Pushes the current scale text and root into the panels before the first display.
    setCurScaleTable(scaleTableValue.toString());
    handleAsyncUpdate(); // the Acid panel at once; the main GUI then asks for the stored type
    setOpaque(true);
}

QvTarvex_SeqPanel_Main::~QvTarvex_SeqPanel_Main()
{
    // Drops any queued switch so handleAsyncUpdate cannot run during teardown, then stops
    // listening before the panels go.
    cancelPendingUpdate();
    scaleTableValue.removeListener(this);
    rootTranspValue.removeListener(this);
    // The panels are destroyed here, in the reverse of their creation, before the Value members
    // are.
    hexaPanel.reset();
    step16Panel.reset();
    m5816Panel.reset();
    darkPanel.reset();
    acidPanel.reset();
}

juce::Component* QvTarvex_SeqPanel_Main::getPanel(int type) const
{
    // The numbering follows the constructor's creation order and the seqtype values.
    switch (type)
    {
        case 0: return acidPanel.get();
        case 1: return darkPanel.get();
        case 2: return m5816Panel.get();
        case 3: return step16Panel.get();
        case 4: return hexaPanel.get();
        default: return nullptr;
    }
}

void QvTarvex_SeqPanel_Main::setCurActiveSeqMode(int mode)
{
    // activeMode changes at once, so getCurActiveSeqMode reports the new mode before the panels
    // switch.
    if (mode == activeMode)
        return;
    activeMode = mode;
    // Cancelling first means several calls within one message-loop turn produce a single update.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void QvTarvex_SeqPanel_Main::setCurScaleTable(const juce::String& text)
{
    // The root Value is read as text; getIntValue gives 0 for non-numeric text.
    const int root = rootTranspValue.toString().getIntValue();
    acidPanel->setCurScaleTable(text);
    acidPanel->knobRow.setCurRootTranspState(root);
    darkPanel->setCurScaleTable(text);
    darkPanel->setCurRootTranspState(root);
    m5816Panel->setCurScaleTable(text);
    m5816Panel->knobRow.setCurRootTranspState(root);
    step16Panel->setCurScaleTable(text);
    step16Panel->pitchRow.setCurRootTranspState(root);
    hexaPanel->setCurScaleTable(text);
    hexaPanel->knobPanel.setCurRootTranspState(root);
}

void QvTarvex_SeqPanel_Main::setMidiLearnState(bool on)
{
    // Only the Acid, M5816 and Hexa panels take the learn state.
    acidPanel->setMidiLearnState(on);
    m5816Panel->setMidiLearnState(on);
    hexaPanel->setMidiLearnState(on);
}

void QvTarvex_SeqPanel_Main::valueChanged(juce::Value&)
{
    // Both Values route here, and both are re-read, so a root change also re-applies the scale
    // text.
    setCurScaleTable(scaleTableValue.toString());
}

void QvTarvex_SeqPanel_Main::handleAsyncUpdate()
{
    // An out-of-range mode leaves the panels as they are but still re-lays them out.
    if (juce::isPositiveAndBelow(activeMode, numSeqTypes))
    {
        for (int type = 0; type < numSeqTypes; ++type)
        {
            auto* panel = getPanel(type);
            if (panel == nullptr)
                continue;
            const bool shown = type == activeMode;
            panel->setEnabled(shown);
            panel->setVisible(shown);
        }
        // A panel coming back shows what its bars' parameters hold now.
        if (activeMode == 1)
            darkPanel->buttonStateResync();
        else if (activeMode == 2)
            m5816Panel->buttonStateResync();
        else if (activeMode == 3)
            step16Panel->buttonStateResync();
    }
    // Needed so the newly enabled panel gets its bounds.
    resized();
}

void QvTarvex_SeqPanel_Main::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvTarvex_SeqPanel_Main::resized()
{
    localBounds = getLocalBounds();
    // Leaves a 1 px border; the size is then clamped to be non-negative.
    innerBounds = localBounds.reduced(1);
    innerBounds.setSize(juce::jmax(0, innerBounds.getWidth()), juce::jmax(0, innerBounds.getHeight()));
    // Hidden panels are disabled and keep their old bounds until they are chosen.
    for (int type = 0; type < numSeqTypes; ++type)
        if (auto* panel = getPanel(type); panel != nullptr && panel->isEnabled())
            panel->setBounds(innerBounds);
}
