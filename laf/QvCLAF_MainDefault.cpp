/*
 * Makes its QvCLAF_Main the process default look for as long as this object lives, and fills that
 * look's colour table on request. The constructor installs it and clears the typeface cache. The
 * destructor uninstalls it only if it is still the default, leaving in place any look that other
 * code installed since, and then clears the cache again.
 */
#include "laf/QvCLAF_MainDefault.h"

QvCLAF_MainDefault::QvCLAF_MainDefault()
{
    juce::LookAndFeel::setDefaultLookAndFeel(&main);
    // Faces resolved before this look became the default would otherwise keep bypassing the aliases.
    juce::Typeface::clearTypefaceCache();
}

QvCLAF_MainDefault::~QvCLAF_MainDefault()
{
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &main)
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    // Cleared again after uninstalling, so typefaces resolved while this look was the default are
    // not reused once it is gone.
    juce::Typeface::clearTypefaceCache();
}

void QvCLAF_MainDefault::setDefaultColours()
{
    // Sets colours only on the shared look, so components with colours of their own keep them.
    // Calling this again overwrites the same entries.
    main.setColour(juce::AlertWindow::backgroundColourId, juce::Colour(0x90006a6c));
    main.setColour(juce::AlertWindow::textColourId, juce::Colour(0xbbffffff));
    main.setColour(juce::AlertWindow::outlineColourId, juce::Colour(0xffffffff));
    main.setColour(juce::TextButton::buttonColourId, juce::Colour(0x0035e3c3));
    main.setColour(juce::TextButton::buttonOnColourId, juce::Colour(0x0035e3c3));
    main.setColour(juce::TextButton::textColourOffId, juce::Colour(0xbbffffff));
    main.setColour(juce::TextButton::textColourOnId, juce::Colour(0x00e9fcf8));
    main.setColour(juce::PopupMenu::backgroundColourId, juce::Colour(0xffd3d3d3));
    main.setColour(juce::PopupMenu::textColourId, juce::Colour(0xff0a0a0a));
    main.setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(0xff121212));
    main.setColour(juce::PopupMenu::highlightedTextColourId, juce::Colour(0xffcccccc));
    main.setColour(juce::PopupMenu::headerTextColourId, juce::Colour(0xcccccccc));
}
