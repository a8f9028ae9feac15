#pragma once

#include "gui/QvParamAttach.h"
#include "gui/seq/dark/QvDarkSeq_KnobRangeButton.h"
#include "gui/seq/dark/QvDarkSeq_SeqDirButton.h"
#include "gui/seq/dark/QvDarkSeq_StepUnit.h"
#include "gui/seq/dark/QvDarkSeq_TranspButton.h"
#include "gui/seq/common/QvRestartResyncButtons.h"
#include "gui/seq/common/QvShiftButtons.h"
#include "gui/seq/common/QvTarvex_SeqPanel_Base.h"
#include "gui/seq/common/QvTarvex_SeqPanel_RndRstButton.h"
#include "laf/QvCLAF_NumbBoxSlider.h"
#include "laf/QvCLAF_OutlinedParamLabel.h"
#include "laf/QvCLAF_TextLabel.h"

/** The Dark engine's editing panel: steps 1-8 above steps 9-16, each a step unit; on the left the
    direction and transpose of each half, velocity, gate, knob range, ReStart and ReSync; between them the
    lane captions with their randomize/clear pairs and the shift buttons. The step lights switch as soon
    as the running step changes, and only while the panel is enabled (shown).

    Command buttons only carry their IDs ("rnd_dark_...", "rst_dark_...", "shiftStepValues_left/right")
    and report to the command listener. Message thread only. */
class QvTarvex_SeqPanel_DarkSeq : public QvTarvex_SeqPanel_Base
{
public:
    static constexpr int numSteps = 16;
    /** The lanes with their randomize/clear keys and captions, and the section captions. */
    static const juce::StringArray laneKeys, laneCaptions, sectionCaptions;

    QvTarvex_SeqPanel_DarkSeq(juce::AudioProcessorValueTreeState& state,
                              juce::Button::Listener* commandListener, juce::Value runningStep,
                              juce::Value knobRange);
    ~QvTarvex_SeqPanel_DarkSeq() override;

    void buttonStateResync();
    void setCurScaleTable(const juce::String& text);
    void setCurRootTranspState(int source);

    QvDarkSeq_StepUnit& getUnit(int index) { return *units[(size_t)index]; }

    void valueChanged(juce::Value&) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void calcGuiBaseStuff() override;

    /** Every rectangle of the layout, in panel coordinates; captions and pairs in lane order. */
    struct Layout
    {
        juce::Rectangle<int> leftColumn, steps1, steps2, units[numSteps];
        juce::Rectangle<int> sectionCaptions[7], direction[2], transp[2], velo, gate, knobRange, restart,
            resync;
        juce::Rectangle<int> laneCaptions[7], pairs[7], shiftLeft, shiftRight;
    };
    const Layout& getLayout() const { return layout; }

    QvDarkSeq_SeqDirButton directionBar[2];
    QvDarkSeq_TranspButton transpBar[2];
    QvDarkSeq_KnobRangeButton knobRangeBar;

private:
    QvCLAF_OutlinedParamLabel sectionCaptionLook;
    QvCLAF_NumbBoxSlider numbBoxLook;
    QvCLAF_TextLabel laneCaptionLook;

    std::array<std::unique_ptr<QvDarkSeq_StepUnit>, numSteps> units;
    QvTarvex_SeqPanel_RndRstButton pairs[7];
    QvShiftButtons shiftButtons;
    QvRestartResyncButtons restartResync;
    juce::Slider veloBox, gateBox;
    juce::Label sectionCaptionLabels[7], laneCaptionLabels[7];
    std::unique_ptr<QvParamAttach::SliderAttachment> veloAttachment, gateAttachment;
    juce::Value runningStep;
    int litIndex = 0;
    Layout layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqPanel_DarkSeq)
};
