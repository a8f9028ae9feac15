#pragma once

#include "gui/seq/common/QvTarvex_KnobUnitBase.h"
#include "laf/QvCLAF_CircleLed.h"

/** One Hexa pitch knob: the knob with its note name in the middle, over a circular light that carries the
    knob's number (0 to 6) and lights while the engine plays it. Message thread only. */
class QvHexaSeq_KnobUnit : public QvTarvex_KnobUnitBase
{
public:
    static juce::Colour ledOnColour() { return seqPanelColor_.brighter(0.3f); }
    static juce::Colour ledOffColour() { return seqPanelColor_.withAlpha(0.29f); }

    QvHexaSeq_KnobUnit();
    ~QvHexaSeq_KnobUnit() override;

    /** Also shows the knob's number, counted from 0: "1" shows "0" up to "7", which shows "6". */
    void setKnobName(const juce::String& name);
    void setLedState(bool on);

    juce::Label& getNameLabel() { return nameLabel; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    virtual void calcGuiBaseStuff();

private:
    QvCLAF_CircleLed ledLook;
    juce::Label nameLabel;
    juce::Rectangle<int> knobRect, noteRect;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvHexaSeq_KnobUnit)
};
