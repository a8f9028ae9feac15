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
    juce::Typeface::clearTypefaceCache();
}
