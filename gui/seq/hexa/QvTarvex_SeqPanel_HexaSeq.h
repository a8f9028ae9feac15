#pragma once

#include "gui/seq/hexa/QvHexaSeq_BehavePanel.h"
#include "gui/seq/hexa/QvHexaSeq_KnobPanel.h"
#include "gui/seq/common/QvTarvex_SeqPanel_Base.h"
#include "gui/seq/common/QvTarvex_SeqPanel_RndRstButton.h"

/** The Hexa engine's editing panel: the seven pitch knobs as a hexagon on the right, the six weight and
    range groups in a row on the left, and the randomize/clear pair of the pitch knobs ("rnd_hexa_pitch",
    "rst_hexa_pitch", reported to the command listener) over the knobs' lower right corner.
    Message thread only. */
class QvTarvex_SeqPanel_HexaSeq : public QvTarvex_SeqPanel_Base
{
public:
    static constexpr int numBehavePanels = 6;

    QvTarvex_SeqPanel_HexaSeq(juce::AudioProcessorValueTreeState& state,
                              juce::Button::Listener* commandListener, juce::Value runningStep);
    ~QvTarvex_SeqPanel_HexaSeq() override;

    void setMidiLearnState(bool on);
    void setCurScaleTable(const juce::String& text);

    QvHexaSeq_BehavePanel& getBehavePanel(int i) { return *behavePanels[(size_t)i]; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void calcGuiBaseStuff() override;

    struct Layout
    {
        juce::Rectangle<int> knobArea, behaveArea, knobPanel, behavePanels[numBehavePanels], pair;
    };
    const Layout& getLayout() const { return layout; }

    QvHexaSeq_KnobPanel knobPanel;

private:
    std::array<std::unique_ptr<QvHexaSeq_BehavePanel>, numBehavePanels> behavePanels;
    QvTarvex_SeqPanel_RndRstButton pair;
    Layout layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqPanel_HexaSeq)
};
