/*
 * Hosts the two halves of the settings area: the chainer and MIDI-key page on top and the global
 * settings below. Both are built in the constructor from the state and the Values it is given.
 * resized splits the height in half and rebuilds two paths. paint fills those paths over the
 * menu-bar colour, which gives the area its cut lower-right corner.
 */
#include "gui/QvTarvex_SettingPanel_Main.h"

QvTarvex_SettingPanel_Main::QvTarvex_SettingPanel_Main(juce::AudioProcessorValueTreeState& state,
                                                       juce::Button::Listener* commands,
                                                       juce::Value chainerSlot, juce::Value scaleTable)
{
    variousSetting = std::make_unique<QvTarvex_SettingPanel_VariousSetting>(state, scaleTable);
    addAndMakeVisible(*variousSetting);
    patternMidiPage =
        std::make_unique<QvTarvex_SettingPanel_PatternChainnerMidiKey>(state, commands, chainerSlot);
    addAndMakeVisible(*patternMidiPage);
    setOpaque(true);
}

QvTarvex_SettingPanel_Main::~QvTarvex_SettingPanel_Main()
{
    patternMidiPage.reset();
    variousSetting.reset();
}

void QvTarvex_SettingPanel_Main::setCurScaleString(const juce::String& text)
{
    if (variousSetting != nullptr)
        variousSetting->setCurScaleString(text);
}

void QvTarvex_SettingPanel_Main::paint(juce::Graphics& g)
{
    g.fillAll(menuBarColor_);
    g.setColour(mainBgColor_);
    g.fillPath(backgroundPath);
    g.fillPath(cornerPath);
}

void QvTarvex_SettingPanel_Main::resized()
{
    const float w = (float)getWidth(), h = (float)getHeight();
    const auto half = 0.5f * h;
    patternMidiPage->setBounds(juce::Rectangle<float>(0.0f, 0.0f, w, half).toNearestInt());
    // The lower half starts at half and takes h - half, so the two halves cover the full height
    // between them, up to rounding.
    variousSetting->setBounds(juce::roundToInt(0.0f), juce::roundToInt(half), juce::roundToInt(w),
                              juce::roundToInt(h - half));

    backgroundPath.clear();
    // The outline runs down the full left edge and along the top, but cuts the lower-right corner
    // diagonally from 95.5% of the width on the bottom to 90.5% of the height on the right. For w
    // = 400 and h = 200 that cut runs from x = 382 to y = 181, and the menu-bar colour shows
    // beyond it.
    backgroundPath.startNewSubPath(0.0f, 0.0f);
    backgroundPath.lineTo(0.0f, h);
    backgroundPath.lineTo(0.955f * w, h);
    backgroundPath.lineTo(w, 0.905f * h);
    backgroundPath.lineTo(w, 0.0f);
    backgroundPath.closeSubPath();
    cornerPath.clear();
    // This smaller triangle lies inside the cut-off corner, from 97.8% of the width to 95.1% of
    // the height. It is filled in the background colour, so only a thin diagonal band of menu-bar
    // colour remains along the cut.
    cornerPath.addTriangle(0.978f * w, h, w, h, w, 0.951f * h);
}
