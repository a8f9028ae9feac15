#pragma once

#include "core/QvParamTable.h"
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
    /** The rows that randomize and clear write, each with its caption and pair: the table's Acid step lanes
        top to bottom, then "All" (allRow), which sits above them. */
    static constexpr int numRows = QvParamTable::countLanes(QvSeqTypes::acidType) + 1;
    static constexpr int allRow = numRows - 1;
    /** The settings in the box on the left, each under its caption: the table's Acid settings (direction,
        start, size, velocity, gate, accent level), in table order. */
    static constexpr int numSettings = QvParamTable::countSettings(QvSeqTypes::acidType);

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
        juce::Rectangle<int> rowCaptions[numRows], pairs[numRows], shiftLeft, shiftRight;
        juce::Rectangle<int> boxCaptions[numSettings], directionBar, start, size, velo, gate, accLevel;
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

    QvTarvex_SeqPanel_RndRstButton pairs[numRows];
    juce::Label rowCaptions[numRows], boxCaptionLabels[numSettings];
    QvShiftButtons shiftButtons;
    Layout layout;
    juce::Slider startBox, sizeBox, veloBox, gateBox, accLevelBox;
    std::unique_ptr<QvTarvex_SeqPanel_SeqDirPanel1> directionBar;
    std::unique_ptr<QvParamAttach::SliderAttachment> startAttachment, sizeAttachment, veloAttachment,
        gateAttachment, accLevelAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqPanel_AcidSeq)
};
