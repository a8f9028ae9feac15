#include "gui/QvTarvex_GuiCommon.h"

// Defined in this order in one translation unit, so seqPanelOffColor_ always sees seqPanelColor_ set.
const juce::Colour QvTarvex_GuiCommon::mainBgColor_{0xff0a0a0a};
const juce::Colour QvTarvex_GuiCommon::menuBarColor_{0xff2f3337};
const juce::Colour QvTarvex_GuiCommon::seqPanelColor_{0xff25b7c0};
const juce::Colour QvTarvex_GuiCommon::seqPanelOffColor_{
    QvTarvex_GuiCommon::seqPanelColor_.withAlpha((juce::uint8)40)};
const juce::Colour QvTarvex_GuiCommon::mod1PanelColor_{0xff3cd37a};
const juce::Colour QvTarvex_GuiCommon::mod2PanelColor_{0xfffff352};
const juce::Colour QvTarvex_GuiCommon::modMatrixPanelColor_{0xffed6d46};
const juce::Colour QvTarvex_GuiCommon::variousSettingPanelColor_{0xffe9dacb};
const juce::Colour QvTarvex_GuiCommon::patternChainnerPanelColor_{0xfff19ca7};

QvTarvex_GuiCommon::QvTarvex_GuiCommon() = default;

QvTarvex_GuiCommon::~QvTarvex_GuiCommon()
{
    stopTimer();
    cancelPendingUpdate();
}

double QvTarvex_GuiCommon::CenterSnapSlider::snapValue(double value, juce::Slider::DragMode)
{
    // The band edges are single-precision constants, compared as doubles.
    constexpr float lower = 0.48f, upper = 0.52f;
    if (value > (double)lower && value < (double)upper)
        return 0.5;
    return value;
}
