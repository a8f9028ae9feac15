#pragma once

#include "gui/QvParamAttach.h"
#include "gui/mod/QvTarvex_ModPanel_Base.h"
#include "gui/mod/QvTarvex_ModPanel_MultiSlider.h"
#include "gui/mod/QvTarvex_ModPanel_SeqDirButton.h"
#include "laf/QvCLAF_FlatMenu.h"

/** The generator panel of a modulation unit while its generator is a 16-step sequencer: the row of step
    bars with the running-step light, the running-direction bar, and the speed and size menus. The grid
    sequencer's panel shares its menus and its layout. Message thread only. */
class QvTarvex_ModPanel_StepSeq : public QvTarvex_ModPanel_Base
{
public:
    struct Layout
    {
        juce::Rectangle<int> outline, steps, direction, speed, size;
    };

    QvTarvex_ModPanel_StepSeq(int unitIndex, juce::Value stepSeqPosition);
    ~QvTarvex_ModPanel_StepSeq() override;

    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& speedID,
                       const juce::String& sizeID, const juce::String& stepPrefix,
                       const juce::String& directionID);

    /** The layout of a step or grid sequencer panel of this size. */
    static Layout computeLayout(const juce::Component& panel);
    /** Fills and colours a sequencer's speed and size menus (item index = parameter value) and the
        popup colours of their look. */
    static void setUpSpeedAndSizeMenus(juce::ComboBox& speed, juce::ComboBox& size, QvCLAF_FlatMenu& look,
                                       juce::Colour unitColour);

    void resized() override;

    QvTarvex_ModPanel_MultiSlider& getStepRow() { return *stepRow; }
    QvTarvex_ModPanel_SeqDirButton& getDirectionBar() { return *directionBar; }
    juce::ComboBox& getSpeedMenu() { return speedMenu; }
    juce::ComboBox& getSizeMenu() { return sizeMenu; }

private:
    QvCLAF_FlatMenu menuLookAndFeel;
    Layout layout;
    juce::ComboBox speedMenu, sizeMenu;
    std::unique_ptr<QvTarvex_ModPanel_MultiSlider> stepRow;
    std::unique_ptr<QvTarvex_ModPanel_SeqDirButton> directionBar;
    std::unique_ptr<QvParamAttach::ComboBoxAttachment> speedAttachment, sizeAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_ModPanel_StepSeq)
};
