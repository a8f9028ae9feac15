#pragma once

#include "gui/QvParamAttach.h"
#include "gui/seq/m5816/QvM5816_KnobUnitx16.h"
#include "gui/seq/m5816/QvM5816_RepeatDivButton.h"
#include "gui/seq/m5816/QvM5816_SeqDirButton.h"
#include "gui/seq/m5816/QvM5816_StepBehavex16.h"
#include "gui/seq/m5816/QvM5816_StepMultiplierx16.h"
#include "gui/seq/m5816/QvM5816_VeloSliderx16.h"
#include "gui/seq/common/QvRestartResyncButtons.h"
#include "gui/seq/common/QvShiftButtons.h"
#include "gui/seq/common/QvTarvex_SeqPanel_Base.h"
#include "gui/seq/common/QvTarvex_SeqPanel_Grid16.h"
#include "gui/seq/common/QvTarvex_SeqPanel_OctButtonx16.h"
#include "gui/seq/common/QvTarvex_SeqPanel_RndRstButton.h"
#include "gui/seq/common/QvTarvex_SeqPanel_StepLedx16.h"
#include "laf/QvCLAF_NumbBoxSlider.h"
#include "laf/QvCLAF_OutlinedParamLabel.h"
#include "laf/QvCLAF_TextLabel.h"

/** The M5816 engine's editing panel: on the right the running-step lights and the pitch (with locks),
    octave, velocity, repeat-count, gate-action, slide and skip rows, with lane captions, randomize/clear
    pairs and the shift buttons; on the left direction, start, size, gate, ReStart, ReSync and the repeat
    divider. Start and size dim every step row outside the active window, by whatever path they change.

    Command buttons only carry their IDs ("rnd_m5816_...", "rst_m5816_...", "shiftStepValues_left/right")
    and report to the command listener. Message thread only. */
class QvTarvex_SeqPanel_M5816Seq : public QvTarvex_SeqPanel_Base
{
public:
    /** The lanes in row order with their randomize/clear keys ("All" last), and the section captions. */
    static const juce::StringArray laneKeys, laneCaptions, sectionCaptions;

    QvTarvex_SeqPanel_M5816Seq(juce::AudioProcessorValueTreeState& state,
                               juce::Button::Listener* commandListener, juce::Value runningStep);
    ~QvTarvex_SeqPanel_M5816Seq() override;

    void setCurScaleTable(const juce::String& text);
    /** Lets the slide and skip cells take their own clicks while MIDI learn is on. */
    void setMidiLearnState(bool on);
    /** Lights the radio rows' buttons of their parameters again (the host calls it on showing). */
    void buttonStateResync();
    void updateStartSize();

    void sliderValueChanged(juce::Slider* slider) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void calcGuiBaseStuff() override;

    /** Every rectangle of the layout, in panel coordinates; captions and pairs in lane order. */
    struct Layout
    {
        juce::Rectangle<int> rightFrame, leftFrame;
        juce::Rectangle<int> lights, knobs, octave, velo, count, gateAction, slide, skip;
        juce::Rectangle<int> laneCaptions[8], pairs[8], shiftLeft, shiftRight;
        juce::Rectangle<int> sectionCaptions[5], direction, start, size, gate, restart, resync, repeatDiv;
    };
    const Layout& getLayout() const { return layout; }

    QvM5816_KnobUnitx16 knobRow;
    QvM5816_VeloSliderx16 veloRow;
    QvM5816_StepMultiplierx16 countRow;
    QvM5816_StepBehavex16 gateActionRow;
    QvTarvex_SeqPanel_OctButtonx16 octRow;
    QvTarvex_SeqPanel_StepLedx16 lightRow;
    QvTarvex_SeqPanel_Grid16 slideRow, skipRow;
    QvM5816_SeqDirButton directionBar;
    QvM5816_RepeatDivButton repeatDivBar;

private:
    QvCLAF_TextLabel laneCaptionLook;
    QvCLAF_OutlinedParamLabel sectionCaptionLook;
    QvCLAF_NumbBoxSlider numbBoxLook;

    QvTarvex_SeqPanel_RndRstButton pairs[8];
    juce::Label laneCaptionLabels[8], sectionCaptionLabels[5];
    QvShiftButtons shiftButtons;
    QvRestartResyncButtons restartResync;
    juce::Slider startBox, sizeBox, gateBox;
    Layout layout;
    std::unique_ptr<QvParamAttach::SliderAttachment> startAttachment, sizeAttachment, gateAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqPanel_M5816Seq)
};
