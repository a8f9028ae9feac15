#pragma once

#include "gui/QvTarvex_GuiCommon.h"

/** The frame of the three generator panels of a modulation unit (LFO, step and grid sequencer): a
    rounded outline in the unit's colour. Subclasses set the unit index and the outline rectangle. */
class QvTarvex_ModPanel_Base : public QvTarvex_GuiCommon
{
public:
    /** The section colour of unit 0 or 1. */
    static juce::Colour unitColour(int unitIndex)
    {
        return unitIndex == 0 ? mod1PanelColor_ : mod2PanelColor_;
    }

    void paint(juce::Graphics& g) override;

protected:
    int unitIndex = 0;
    juce::Rectangle<int> outline;
};
