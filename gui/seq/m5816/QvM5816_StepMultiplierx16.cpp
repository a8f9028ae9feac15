/*
 * Builds the row of sixteen repeat-count menus. Each menu is created by the factory passed to the
 * base and gets items "x1" to "x8". The shared flat-menu look returned by setCellLook is coloured
 * so its popups use the panel colours.
 */
#include "gui/seq/m5816/QvM5816_StepMultiplierx16.h"
#include "laf/QvCLAF_FlatMenu.h"

QvM5816_StepMultiplierx16::QvM5816_StepMultiplierx16()
    : QvCellRow16([](int) { return std::make_unique<juce::ComboBox>("M5816 step mul"); })
{
    auto& menuLook = setCellLook<QvCLAF_FlatMenu>();
    setCellGap(0.004f);
    const auto c = seqPanelColor_;
    for (auto& m : cells)
    {
        m->setEditableText(false);
        m->setJustificationType(juce::Justification::centredLeft);
        m->setScrollWheelEnabled(true);
        m->setColour(juce::ComboBox::backgroundColourId, mainBgColor_);
        m->setColour(juce::ComboBox::textColourId, c);
        m->setColour(juce::ComboBox::outlineColourId, c.withAlpha(0.5f));
        // The item IDs are 1 to 8, because a ComboBox ID of 0 stands for no selection.
        for (int k = 1; k <= 8; ++k)
            m->addItem("x" + juce::String(k), k);
    }
    // The popup swaps the usual colours: the text is in the main background colour over a darkened
    // panel colour.
    menuLook.setColour(juce::PopupMenu::backgroundColourId, c.darker(0.5f));
    menuLook.setColour(juce::PopupMenu::textColourId, mainBgColor_);
    menuLook.setColour(juce::PopupMenu::highlightedTextColourId, c.brighter(0.15f));
    menuLook.setColour(juce::PopupMenu::highlightedBackgroundColourId, mainBgColor_);
}
