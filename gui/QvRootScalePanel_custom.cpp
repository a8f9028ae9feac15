/*
 * Lays out and binds the twelve custom-scale toggles. The constructor makes every key a
 * self-toggling button. setAttachment binds key k to the parameter parameterFor(k) names, with a
 * tooltip built from the note name. resized places white notes in the lower row and black notes in
 * the upper one.
 */
#include "gui/QvRootScalePanel_custom.h"
#include "gui/QvParamAttach.h"

namespace
{
bool isBlackKey(int pitchClass)
{
    return juce::MidiMessage::isMidiNoteBlack(pitchClass);
}

juce::String parameterFor(int pitchClass)
{
    // Pitch classes are 0-based and parameter names 1-based: pitch class 0 gives
    // "customscale_button1", and 11 gives "customscale_button12".
    return "customscale_button" + juce::String(pitchClass + 1);
}
} // namespace

QvRootScalePanel_custom::QvRootScalePanel_custom()
{
    const auto c = variousSettingPanelColor_;
    for (auto& key : keys)
    {
        key.setLookAndFeel(&keyLook);
        key.setClickingTogglesState(true);
        key.setMouseCursor(juce::MouseCursor::PointingHandCursor);
        key.setColour(juce::TextButton::buttonOnColourId, c);
        key.setColour(juce::TextButton::buttonColourId, c.withAlpha(0.3f));
        addAndMakeVisible(key);
    }
    setOpaque(true);
}

QvRootScalePanel_custom::~QvRootScalePanel_custom()
{
    for (auto& attachment : attachments)
        attachment.reset();
    for (auto& key : keys)
        key.setLookAndFeel(nullptr);
}

void QvRootScalePanel_custom::setAttachment(juce::AudioProcessorValueTreeState& state)
{
    for (int k = 0; k < numKeys; ++k)
    {
        const auto name = juce::MidiMessage::getMidiNoteName(k, true, false, 3).toLowerCase();
        attachments[(size_t)k] = QvParamAttach::attach(state, parameterFor(k), keys[(size_t)k],
                                                       "custom scale : note '" + name + "' on/off",
                                                       QvParamAttach::ComponentId::none());
    }
}

void QvRootScalePanel_custom::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvRootScalePanel_custom::resized()
{
    const int w = getWidth(), h = getHeight();
    const int m = juce::jmax(getPropWidthInt(0.05f), 1);
    const int k = (int)((float)w * 0.1428571f);
    // x0 centres seven key widths inside the margins. For example, with w = 280: k =
    // trunc(39.99999) = 39, m = 14, x0 = 14 + (int)(-10.5) = 4.
    const int x0 = m + (int)((float)(juce::jmax(w - 2 * m, 0) - 7 * k) * 0.5f);
    const int lowerY = h - (int)(0.5f * (float)h);
    const int rowH = juce::jmax(0, (h - 1) - lowerY);
    const int hk = (int)(0.5f * (float)k);
    const int r = juce::jmax(getPropWidthInt(0.013f), 1);

    // white counts the white keys already placed. Pitch class 0 is white, so a black key always
    // has one before it; with k = 39, C# starts 19 px right of C and straddles the C/D edge at 43.
    int white = 0;
    for (int pc = 0; pc < numKeys; ++pc)
    {
        juce::Rectangle<int> area;
        if (isBlackKey(pc))
            area = {x0 + (white - 1) * k + hk, 0, k, rowH}; // between the white key before and after
        else
            area = {x0 + (white++) * k, lowerY, k, rowH};
        keys[(size_t)pc].setBounds(area.reduced(r));
    }
}
