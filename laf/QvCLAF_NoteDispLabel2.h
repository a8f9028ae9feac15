#pragma once

#include "laf/QvCLAF_Base.h"

/** The note-name labels of the knob units (second style): the text only, in the text colour taken when a
   label of another width last painted. */
class QvCLAF_NoteDispLabel2 : public QvCLAF_Base
{
public:
    QvCLAF_NoteDispLabel2();
    ~QvCLAF_NoteDispLabel2() override;

    void drawLabel(juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont(juce::Label&) override;

private:
    juce::Rectangle<int> localBounds;
    int cachedWidth = 0;
    juce::Colour textColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_NoteDispLabel2)
};
