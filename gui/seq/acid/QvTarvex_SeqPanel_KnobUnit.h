#pragma once

#include "gui/seq/common/QvTarvex_KnobUnitBase.h"

/** One Acid step's pitch knob with the note name under it. Message thread only. */
class QvTarvex_SeqPanel_KnobUnit : public QvTarvex_KnobUnitBase
{
public:
    QvTarvex_SeqPanel_KnobUnit();
    ~QvTarvex_SeqPanel_KnobUnit() override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    /** The knob area above and the label area below, from the unit's size. */
    virtual void calcGuiBaseStuff();

    juce::Rectangle<int> getKnobArea() const { return layoutRects[0]; }
    juce::Rectangle<int> getLabelArea() const { return layoutRects[1]; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqPanel_KnobUnit)
};
