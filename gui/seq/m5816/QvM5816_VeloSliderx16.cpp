/*
 * Builds the row of sixteen velocity bars: each cell is a text-less LinearBar slider in the panel
 * colours with a shared velocity look and a small gap between cells.
 */
#include "gui/seq/m5816/QvM5816_VeloSliderx16.h"
#include "laf/QvCLAF_VeloSlider.h"

QvM5816_VeloSliderx16::QvM5816_VeloSliderx16()
{
    setCellLook<QvCLAF_VeloSlider>();
    setCellGap(0.004f);
    const auto c = seqPanelColor_;
    for (auto& s : cells)
    {
        // With LinearBar, a click or drag sets the value from the mouse position across the width.
        s->setSliderStyle(juce::Slider::LinearBar);
        s->setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
        s->setColour(juce::Slider::backgroundColourId, c.withAlpha(0.2f));
        s->setColour(juce::Slider::trackColourId, c.brighter(0.2f));
        // The outline colour is fully transparent, so no box is drawn around the bar.
        s->setColour(juce::Slider::textBoxOutlineColourId, c.withAlpha(0.0f));
    }
}
