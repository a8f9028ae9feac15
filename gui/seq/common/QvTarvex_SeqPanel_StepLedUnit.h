#pragma once

#include "gui/QvTarvex_GuiCommon.h"

/** One running-step light: a rounded bar in the light colour, which starts at a dim colour of its own
    (seqPanelColor_ at alpha 0.2) until the first update switches it on or off. Engines whose lights look
    otherwise derive from it and keep its states. Message thread only. */
class QvTarvex_SeqPanel_StepLedUnit : public QvTarvex_GuiCommon
{
public:
    static constexpr float constructionAlpha = 0.2f, offAlpha = 0.15f;

    QvTarvex_SeqPanel_StepLedUnit();
    ~QvTarvex_SeqPanel_StepLedUnit() override;

    /** seqPanelColor_ when on, at alpha 0.15 when off; repaints. */
    virtual void setLedState(bool on);
    juce::Colour getLedColour() const { return ledColour; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    virtual void calcGuiBaseStuff();

protected:
    juce::Colour ledColour;
    juce::Rectangle<int> unitBounds;
    juce::Path ledOutline;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqPanel_StepLedUnit)
};
