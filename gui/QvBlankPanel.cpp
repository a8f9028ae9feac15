/*
 * Paints the opaque backdrop panel with the shared main background colour.
 */
#include "gui/QvBlankPanel.h"

QvBlankPanel::QvBlankPanel()
{
    setOpaque(true);
}

QvBlankPanel::~QvBlankPanel() = default;

void QvBlankPanel::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}
