#pragma once

#include "gui/QvParamAttach.h"
#include "gui/mod/GridSeq_GridButton.h"
#include "gui/mod/QvTarvex_ModPanel_Base.h"
#include "gui/mod/QvTarvex_ModPanel_SeqDirButton.h"
#include "laf/QvCLAF_FlatMenu.h"
#include "laf/QvCLAF_OnOffNumbBox.h"

/** The generator panel of a modulation unit while its generator is a grid sequencer: the 16 on/off cells
    with the running-cell tint, the On Value and Off Value boxes above them, and the direction bar, speed
    and size menus of the step sequencer's panel. Message thread only. */
class QvTarvex_ModPanel_GridSeq : public QvTarvex_ModPanel_Base
{
public:
    struct Layout
    {
        juce::Rectangle<int> outline, cells, direction, speed, size, onKnob, offKnob;
    };

    QvTarvex_ModPanel_GridSeq(int unitIndex, juce::Value gridSeqPosition);
    ~QvTarvex_ModPanel_GridSeq() override;

    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& speedID,
                       const juce::String& sizeID, const juce::String& stepPrefix,
                       const juce::String& directionID, const juce::String& onValueID,
                       const juce::String& offValueID);

    static Layout computeLayout(const juce::Component& panel);

    void resized() override;

    GridSeq_GridButton& getCellRow() { return cellRow; }
    QvTarvex_ModPanel_SeqDirButton& getDirectionBar() { return *directionBar; }
    juce::Slider& getOnKnob() { return onKnob; }
    juce::Slider& getOffKnob() { return offKnob; }
    juce::ComboBox& getSpeedMenu() { return speedMenu; }
    juce::ComboBox& getSizeMenu() { return sizeMenu; }

private:
    QvCLAF_OnOffNumbBox knobLookAndFeel;
    QvCLAF_FlatMenu menuLookAndFeel;
    juce::Slider onKnob, offKnob;
    juce::ComboBox speedMenu, sizeMenu;
    Layout layout;
    GridSeq_GridButton cellRow;
    std::unique_ptr<QvTarvex_ModPanel_SeqDirButton> directionBar;
    std::unique_ptr<QvParamAttach::ComboBoxAttachment> speedAttachment, sizeAttachment;
    std::unique_ptr<QvParamAttach::SliderAttachment> onAttachment, offAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_ModPanel_GridSeq)
};
