#pragma once

#include "gui/QvParamAttach.h"
#include "gui/QvTarvex_GuiCommon.h"
#include "gui/mod/QvUserClickButton.h"
#include "laf/QvCLAF_FlatButton.h"
#include "laf/QvCLAF_FlatMenu.h"
#include "laf/QvCLAF_MinRangeSlider.h"
#include "laf/QvCLAF_ModDepthKnob.h"
#include "laf/QvCLAF_ModSourceButton.h"

/** One slot of the modulation matrix: the source switch (generator 1 or 2), the target menu with its three
    second menus (sequencer step value, mod wheel or pitch bend, MIDI controller), the engine-target switch
    with its menu, and the depth, Min and Rng knobs, each attached to one of the slot's ten parameters.

    Which menus show follows the target the engine plays (see showsEngineTargets), by every path.
    Switching the engine targets on with a click clears the slot's other target, so one target plays; a
    stored or automated switch leaves the parameters as they are. Message thread only. */
class QvModAssignPanel : public QvTarvex_GuiCommon
{
public:
    /** The slot's parameter IDs in setAttachment's order, for slot 1..4. */
    static juce::StringArray parameterIDs(int slot);

    struct Layout
    {
        juce::Rectangle<int> source, target, secondMenus, depth, minKnob, rangeKnob, engineToggle;
    };

    QvModAssignPanel();
    ~QvModAssignPanel() override;

    /** ids: source, target, target_seq, target_midi, target_cc, depth, min, range, seqemenubutton,
        target_seqe (as parameterIDs gives them). */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::StringArray& ids);

    /** Whether the engine plays the slot's engine target rather than its target: with the engine switch
        on, unless no engine target is chosen and the target names one (the engine then plays that). */
    static bool showsEngineTargets(bool engineSwitchOn, int target, int engineTarget);
    void handleModMenuVisibility();

    static Layout computeLayout(int width, int height);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;

    juce::TextButton& getSourceToggle() { return sourceToggle; }
    juce::ComboBox& getTargetMenu() { return targetMenu; }
    juce::ComboBox& getSeqMenu() { return seqMenu; }
    juce::ComboBox& getMidiMenu() { return midiMenu; }
    juce::ComboBox& getCcMenu() { return ccMenu; }
    juce::ComboBox& getEngineMenu() { return engineMenu; }
    juce::TextButton& getEngineToggle() { return engineToggle; }
    juce::Slider& getDepthKnob() { return depthKnob; }
    juce::Slider& getMinKnob() { return minKnob; }
    juce::Slider& getRangeKnob() { return rangeKnob; }

private:
    QvCLAF_ModSourceButton sourceLookAndFeel;
    QvCLAF_FlatMenu menuLookAndFeel;
    QvCLAF_ModDepthKnob depthLookAndFeel;
    QvCLAF_MinRangeSlider minRangeLookAndFeel;
    QvCLAF_FlatButton toggleLookAndFeel;

    Layout layout;

    juce::TextButton sourceToggle;
    juce::ComboBox targetMenu{"mod target menu"}, seqMenu{"mod target menu seq"},
        midiMenu{"mod target menu midi"}, ccMenu{"mod target menu cc"}, engineMenu{"mod target menu seq"};
    QvTarvex_GuiCommon::CenterSnapSlider depthKnob;
    juce::Slider minKnob, rangeKnob;
    QvUserClickButton engineToggle;

    std::unique_ptr<QvParamAttach::ButtonAttachment> sourceAttachment, engineToggleAttachment;
    std::unique_ptr<QvParamAttach::ComboBoxAttachment> targetAttachment, seqAttachment, midiAttachment,
        ccAttachment, engineAttachment;
    std::unique_ptr<QvParamAttach::SliderAttachment> depthAttachment, minAttachment, rangeAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvModAssignPanel)
};
