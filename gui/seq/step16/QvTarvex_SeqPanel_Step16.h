#pragma once

#include "gui/QvParamAttach.h"
#include "gui/seq/common/QvRestartResyncButtons.h"
#include "gui/seq/common/QvShiftButtons.h"
#include "gui/seq/common/QvTarvex_SeqPanel_Base.h"
#include "gui/seq/common/QvTarvex_SeqPanel_OctButtonx16.h"
#include "gui/seq/common/QvTarvex_SeqPanel_RndRstButton.h"
#include "gui/seq/common/QvTarvex_SeqPanel_StepLedx16.h"
#include "gui/seq/step16/Step16_Knobx16.h"
#include "gui/seq/step16/Step16_LockButtonx16.h"
#include "gui/seq/step16/Step16_StepButtonx16.h"
#include "laf/QvCLAF_NumbBoxSlider.h"
#include "laf/QvCLAF_OutlinedParamLabel.h"
#include "laf/QvCLAF_TextLabel.h"

/** The Step16 engine's editing panel: on the right the running-step lights and the pitch, octave, action
    and lock rows, with row captions, randomize/clear pairs and the shift buttons; on the left start, size,
    velocity, gate, repeat probability, ReStart and ReSync. Start and size dim the four step rows outside
    the active window, by whatever path they change; the lights are never dimmed.

    Command buttons only carry their IDs ("rnd_step16_...", "rst_step16_...", "shiftStepValues_left/right")
    and report to the command listener. Message thread only. */
class QvTarvex_SeqPanel_Step16 : public QvTarvex_SeqPanel_Base
{
public:
    /** The lanes with their randomize/clear keys, and the number-box captions. */
    static const juce::StringArray laneKeys, laneCaptions, boxCaptions;

    QvTarvex_SeqPanel_Step16(juce::AudioProcessorValueTreeState& state,
                             juce::Button::Listener* commandListener, juce::Value runningStep);
    ~QvTarvex_SeqPanel_Step16() override;

    void setCurScaleTable(const juce::String& text);
    /** Lights the action selectors' buttons of their parameters again (the host calls it on showing). */
    void buttonStateResync();

    void sliderValueChanged(juce::Slider* slider) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void calcGuiBaseStuff() override;

    /** Every rectangle of the layout, in panel coordinates; captions and pairs in the order of laneKeys. */
    struct Layout
    {
        juce::Rectangle<int> rowsFrame, knobFrame;
        juce::Rectangle<int> lights, pitch, octave, action, lock;
        juce::Rectangle<int> rowCaptions[4], pairs[4], shiftLeft, shiftRight;
        juce::Rectangle<int> boxCaptions[5], boxes[5], restart, resync;
    };
    const Layout& getLayout() const { return layout; }

    Step16_Knobx16 pitchRow;
    Step16_StepButtonx16 actionRow;
    QvTarvex_SeqPanel_OctButtonx16 octRow;
    Step16_LockButtonx16 lockRow;
    QvTarvex_SeqPanel_StepLedx16 lightRow;

private:
    void applyStartSize();

    QvCLAF_TextLabel rowCaptionLook;
    QvCLAF_OutlinedParamLabel boxCaptionLook;
    QvCLAF_NumbBoxSlider numbBoxLook;

    juce::Label rowCaptions[4], boxCaptionLabels[5];
    QvShiftButtons shiftButtons;
    QvTarvex_SeqPanel_RndRstButton pairs[4];
    Layout layout;
    juce::Slider boxes[5]; // start, size, velocity, gate, repeat probability
    QvRestartResyncButtons restartResync;
    std::unique_ptr<QvParamAttach::SliderAttachment> boxAttachments[5];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqPanel_Step16)
};
