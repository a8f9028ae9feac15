/*
 * Hosts the sequencer panels by type; only type 0, the acid panel, exists. It follows two Values,
 * the scale table text and the root transposition, and forwards both to the acid panel. A mode
 * change queues an async update that enables and shows only the active panel and then lays it out.
 * The destructor cancels that update and unregisters both listeners before it frees the panel.
 */
#include "gui/seq/QvTarvex_SeqPanel_Main.h"

QvTarvex_SeqPanel_Main::QvTarvex_SeqPanel_Main(juce::AudioProcessorValueTreeState& state,
                                               juce::Slider::Listener*,
                                               juce::Button::Listener* buttonListener,
                                               juce::ComboBox::Listener*, juce::Value runningStep,
                                               juce::Value scaleTableText, juce::Value rootTranspSource,
                                               juce::Value darkKnobRange)
{
    juce::ignoreUnused(darkKnobRange); // for the Dark panel
    scaleTableValue.referTo(scaleTableText);
    scaleTableValue.addListener(this);
    rootTranspValue.referTo(rootTranspSource);
    rootTranspValue.addListener(this);

    acidPanel = std::make_unique<QvTarvex_SeqPanel_AcidSeq>(state, buttonListener, runningStep);
    addAndMakeVisible(*acidPanel);

    // Pushes the current scale table and root once, so the acid panel starts in step with the
    // Values. The queued update then applies the starting mode.
    setCurScaleTable(scaleTableValue.toString());
    triggerAsyncUpdate();
    setOpaque(true);
}

QvTarvex_SeqPanel_Main::~QvTarvex_SeqPanel_Main()
{
    cancelPendingUpdate();
    scaleTableValue.removeListener(this);
    rootTranspValue.removeListener(this);
    acidPanel.reset();
}

juce::Component* QvTarvex_SeqPanel_Main::getPanel(int type) const
{
    return type == 0 ? acidPanel.get() : nullptr;
}

void QvTarvex_SeqPanel_Main::setCurActiveSeqMode(int mode)
{
    // Setting the same mode again does nothing. Cancelling before triggering merges rapid changes
    // into one update.
    if (mode == activeMode)
        return;
    activeMode = mode;
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void QvTarvex_SeqPanel_Main::setCurScaleTable(const juce::String& text)
{
    // getIntValue reads the root from text; text without digits gives 0.
    const int root = rootTranspValue.toString().getIntValue();
    if (acidPanel != nullptr)
    {
        acidPanel->setCurScaleTable(text);
        acidPanel->knobRow.setCurRootTranspState(root);
    }
}

void QvTarvex_SeqPanel_Main::setMidiLearnState(bool on)
{
    if (acidPanel != nullptr)
        acidPanel->setMidiLearnState(on);
}

// Either Value changing reapplies both the scale table and the root.
void QvTarvex_SeqPanel_Main::valueChanged(juce::Value&)
{
    setCurScaleTable(scaleTableValue.toString());
}

void QvTarvex_SeqPanel_Main::handleAsyncUpdate()
{
    // A mode outside the known types leaves visibility unchanged, but the panels are still laid
    // out.
    if (juce::isPositiveAndBelow(activeMode, numSeqTypes))
    {
        for (int type = 0; type < numSeqTypes; ++type)
        {
            auto* panel = getPanel(type);
            if (panel == nullptr)
                continue;
            const bool shown = type == activeMode;
            // The enabled flag also marks the active panel for resized, which sizes only enabled
            // panels.
            panel->setEnabled(shown);
            panel->setVisible(shown);
        }
    }
    resized();
}

void QvTarvex_SeqPanel_Main::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvTarvex_SeqPanel_Main::resized()
{
    localBounds = getLocalBounds();
    innerBounds = localBounds.reduced(1);
    // jmax keeps the inner size non-negative.
    innerBounds.setSize(juce::jmax(0, innerBounds.getWidth()), juce::jmax(0, innerBounds.getHeight()));
    for (int type = 0; type < numSeqTypes; ++type)
        if (auto* panel = getPanel(type); panel != nullptr && panel->isEnabled())
            panel->setBounds(innerBounds);
}
