/*
 * Styles the 16 inherited slider cells as horizontal octave selectors with the section colours, a
 * shared look and a tooltip.
 */
#include "gui/seq/common/QvTarvex_SeqPanel_OctButtonx16.h"
#include "laf/QvCLAF_OctSlider.h"

const juce::String QvTarvex_SeqPanel_OctButtonx16::tooltip{"octave state of this step ( -2 to +2 )"};

QvTarvex_SeqPanel_OctButtonx16::QvTarvex_SeqPanel_OctButtonx16()
{
    setCellLook<QvCLAF_OctSlider>();
    setCellTooltip(tooltip);
    for (auto& slider : cells)
    {
        slider->setSliderStyle(juce::Slider::LinearHorizontal);
        // No text box is shown; the value reads only from the slider's position.
        slider->setTextBoxStyle(juce::Slider::NoTextBox, true, 20, 20);
        slider->setTooltip(tooltip);
        slider->setColour(juce::Slider::trackColourId, seqPanelColor_);
        slider->setColour(juce::Slider::backgroundColourId, seqPanelOffColor_);
    }
}
