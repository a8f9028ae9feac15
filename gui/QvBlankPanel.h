#pragma once

#include "gui/QvTarvex_GuiCommon.h"

/** An opaque panel that only fills itself with the background colour: the backdrop of the step-record
    area, hiding whatever lies behind it. */
class QvBlankPanel : public QvTarvex_GuiCommon
{
public:
    QvBlankPanel();
    ~QvBlankPanel() override;

    void paint(juce::Graphics& g) override;
    void resized() override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvBlankPanel)
};
