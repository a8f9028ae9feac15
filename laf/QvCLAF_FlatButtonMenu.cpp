/*
 * Paints step menus as a filled rounded box with no arrow or outline, and lays the text label over
 * nearly the whole box in a bold font scaled to the box.
 */
#include "laf/QvCLAF_FlatButtonMenu.h"

QvCLAF_FlatButtonMenu::QvCLAF_FlatButtonMenu() = default;
QvCLAF_FlatButtonMenu::~QvCLAF_FlatButtonMenu() = default;

void QvCLAF_FlatButtonMenu::drawComboBox(juce::Graphics& g, int width, int, bool, int, int, int, int,
                                         juce::ComboBox& box)
{
    // The cache is keyed on width alone: a box of the same width but another height or position
    // reuses the old bounds. cachedWidth starts at 0, so the first nonzero-width paint fills it.
    if (width != cachedWidth)
    {
        cachedWidth = width;
        localBounds = box.getLocalBounds();
        localBoundsF = localBounds.toFloat();
    }
    g.setColour(box.findColour(juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle(localBoundsF, 4.0f);
}

juce::Font QvCLAF_FlatButtonMenu::getComboBoxFont(juce::ComboBox& box)
{
    return juce::Font("Robot Medium", (float)box.proportionOfWidth(0.93f), juce::Font::bold);
}

void QvCLAF_FlatButtonMenu::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    label.setBounds(box.getLocalBounds().withWidth((int)(0.98f * (float)box.getWidth())));
    // The point height replaces the width-based height of getComboBoxFont: a 40-pixel-high box
    // gets 26 points.
    label.setFont(getComboBoxFont(box).withPointHeight((float)box.proportionOfHeight(0.65f)));
    label.setJustificationType(juce::Justification::centred);
    label.setMinimumHorizontalScale(0.1f);
    label.setBorderSize(juce::BorderSize<int>(0));
}
