#pragma once

#include "core/QvParamTable.h"
#include "gui/seq/acid/QvTarvex_SeqPanel_AcidSeq.h"
#include "gui/seq/dark/QvTarvex_SeqPanel_DarkSeq.h"
#include "gui/seq/hexa/QvTarvex_SeqPanel_HexaSeq.h"
#include "gui/seq/m5816/QvTarvex_SeqPanel_M5816Seq.h"
#include "gui/seq/step16/QvTarvex_SeqPanel_Step16.h"

/** The area in which the active sequencer engine is edited. It owns the engines' panels, shows and enables
    the one of the active type and hides and disables the others, and hands the live Values down: the
    running step to every panel, the scale table text and the root-and-transpose source to every panel's
    note names, and the MIDI-learn state to the panels whose step rows lie under a mouse cover.

    Message thread only; the Values notify it there, and a switch of panels is an asynchronous update, so
    several switches within one message-loop turn show only the last. */
class QvTarvex_SeqPanel_Main : public QvTarvex_GuiCommon
{
public:
    static constexpr int numSeqTypes = QvSeqTypes::numSeqTypes;

    /** The slider and combo-box listeners are accepted and not used: the panels' sliders and menus act
        through their attachments alone. */
    QvTarvex_SeqPanel_Main(juce::AudioProcessorValueTreeState& state, juce::Slider::Listener* sliderListener,
                           juce::Button::Listener* buttonListener, juce::ComboBox::Listener* comboListener,
                           juce::Value runningStep, juce::Value scaleTableText, juce::Value rootTranspSource,
                           juce::Value darkKnobRange);
    ~QvTarvex_SeqPanel_Main() override;

    /** Shows the panel of sequencer type mode (0 Acid .. 4 Hexa) on the next message-loop turn. */
    void setCurActiveSeqMode(int mode);
    int getCurActiveSeqMode() const { return activeMode; }
    /** Hands text and the current root-and-transpose source to every panel. */
    void setCurScaleTable(const juce::String& text);
    void setMidiLearnState(bool on);

    /** The panel of a sequencer type (0 Acid .. 4 Hexa), null outside that range. */
    juce::Component* getPanel(int type) const;
    QvTarvex_SeqPanel_AcidSeq* getAcidPanel() const { return acidPanel.get(); }
    QvTarvex_SeqPanel_DarkSeq* getDarkPanel() const { return darkPanel.get(); }
    QvTarvex_SeqPanel_M5816Seq* getM5816Panel() const { return m5816Panel.get(); }
    QvTarvex_SeqPanel_Step16* getStep16Panel() const { return step16Panel.get(); }
    QvTarvex_SeqPanel_HexaSeq* getHexaPanel() const { return hexaPanel.get(); }

    void valueChanged(juce::Value&) override;
    void handleAsyncUpdate() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    juce::Value scaleTableValue, rootTranspValue;
    int activeMode = 0;
    std::unique_ptr<QvTarvex_SeqPanel_AcidSeq> acidPanel;
    std::unique_ptr<QvTarvex_SeqPanel_DarkSeq> darkPanel;
    std::unique_ptr<QvTarvex_SeqPanel_M5816Seq> m5816Panel;
    std::unique_ptr<QvTarvex_SeqPanel_Step16> step16Panel;
    std::unique_ptr<QvTarvex_SeqPanel_HexaSeq> hexaPanel;
    juce::Rectangle<int> localBounds, innerBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqPanel_Main)
};
