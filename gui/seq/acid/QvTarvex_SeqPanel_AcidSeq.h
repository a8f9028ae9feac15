#pragma once

#include "gui/QvParamAttach.h"
#include "gui/seq/common/QvShiftButtons.h"
#include "gui/seq/common/QvTarvex_SeqPanel_Base.h"
#include "gui/seq/common/QvTarvex_SeqPanel_Grid16.h"
#include "gui/seq/acid/QvTarvex_SeqPanel_Knobx16.h"
#include "gui/seq/acid/QvTarvex_SeqPanel_LockButtonx16.h"
#include "gui/seq/common/QvTarvex_SeqPanel_OctButtonx16.h"
#include "gui/seq/common/QvTarvex_SeqPanel_RndRstButton.h"
#include "gui/seq/acid/QvTarvex_SeqPanel_SeqDirPanel1.h"
#include "gui/seq/common/QvTarvex_SeqPanel_StepLedx16.h"
#include "laf/QvCLAF_NumbBoxSlider.h"
#include "laf/QvCLAF_OutlinedParamLabel.h"
#include "laf/QvCLAF_TextLabel.h"

/** The Acid engine's editing panel: on the right the step box (running-step lights, pitch knobs, octaves,
    accent, slide and on/off grids, locks, with row captions, randomize/clear pairs and the shift buttons);
    on the left the engine's settings (direction, start, size, velocity, gate, accent level). Start and size
    dim every step row outside the active window, by whatever path they change.

    Command buttons only carry their IDs ("rnd_acid_...", "rst_acid_...", "shiftStepValues_left/right") and
    report to the command listener. Message thread only. */
class QvTarvex_SeqPanel_AcidSeq : public QvTarvex_SeqPanel_Base
{
public:
    /** The lanes, in row order, with their captions: the randomize/clear keys. */
    static const juce::StringArray laneKeys, laneCaptions, boxCaptions;

    QvTarvex_SeqPanel_AcidSeq(juce::AudioProcessorValueTreeState& state,
                              juce::Button::Listener* commandListener, juce::Value runningStep);
    ~QvTarvex_SeqPanel_AcidSeq() override;

    /** Lets the grids' cells take their own clicks while MIDI learn is on. */
    void setMidiLearnState(bool on);
    void setCurScaleTable(const juce::String& text);

    void sliderValueChanged(juce::Slider* slider) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void calcGuiBaseStuff() override;

    /** Every rectangle of the layout, in panel coordinates. */
    struct Layout
    {
        juce::Rectangle<int> stepBox, knobBox;
        juce::Rectangle<int> lights, pitch, octave, accent, slide, onOff, lock;
        juce::Rectangle<int> rowCaptions[6], pairs[6], shiftLeft, shiftRight;
        juce::Rectangle<int> boxCaptions[6], directionBar, start, size, velo, gate, accLevel;
    };
    static Layout computeLayout(int width, int height);

    QvTarvex_SeqPanel_Knobx16 knobRow;
    QvTarvex_SeqPanel_OctButtonx16 octRow;
    QvTarvex_SeqPanel_StepLedx16 lightRow;
    QvTarvex_SeqPanel_Grid16 accentGrid, slideGrid, onOffGrid;
    QvTarvex_SeqPanel_LockButtonx16 lockRow;

private:
    void applyStartSize();

    QvCLAF_TextLabel rowCaptionLook;
    QvCLAF_OutlinedParamLabel boxCaptionLook;
    QvCLAF_NumbBoxSlider numbBoxLook;

    QvTarvex_SeqPanel_RndRstButton pairs[6];
    juce::Label rowCaptions[6], boxCaptionLabels[6];
    QvShiftButtons shiftButtons;
    Layout layout;
    juce::Slider startBox, sizeBox, veloBox, gateBox, accLevelBox;
    std::unique_ptr<QvTarvex_SeqPanel_SeqDirPanel1> directionBar;
    std::unique_ptr<QvParamAttach::SliderAttachment> startAttachment, sizeAttachment, veloAttachment,
        gateAttachment, accLevelAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqPanel_AcidSeq)
};
