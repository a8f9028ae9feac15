/*
 * Gives all three linear-slider drawing hooks empty bodies, so a slider using this look paints no
 * track, background or thumb while it still holds its value.
 */
#include "laf/QvCLAF_CtrlSlider.h"

QvCLAF_CtrlSlider::QvCLAF_CtrlSlider() = default;
QvCLAF_CtrlSlider::~QvCLAF_CtrlSlider() = default;

void QvCLAF_CtrlSlider::drawLinearSlider(juce::Graphics&, int, int, int, int, float, float, float,
                                         juce::Slider::SliderStyle, juce::Slider&)
{
}

void QvCLAF_CtrlSlider::drawLinearSliderBackground(juce::Graphics&, int, int, int, int, float, float, float,
                                                   juce::Slider::SliderStyle, juce::Slider&)
{
}

void QvCLAF_CtrlSlider::drawLinearSliderThumb(juce::Graphics&, int, int, int, int, float, float, float,
                                              juce::Slider::SliderStyle, juce::Slider&)
{
}
