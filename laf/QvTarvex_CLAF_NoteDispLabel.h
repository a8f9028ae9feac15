#pragma once

#include "laf/QvCLAF_Base.h"

/** The note-name labels of the knob units: a faint fill, the text in "Robot Black" and a square bracket along
    each side, in the label's background colour. */
class QvTarvex_CLAF_NoteDispLabel : public QvCLAF_Base
{
public:
    QvTarvex_CLAF_NoteDispLabel();
    ~QvTarvex_CLAF_NoteDispLabel() override;

    void drawLabel(juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont(juce::Label&) override;

    float getBracketStrokeWidth() const noexcept { return bracketStrokeWidth; }

private:
    juce::Path brackets;
    float bracketStrokeWidth = 0.0f;
    juce::Rectangle<int> localBounds;
    int cachedWidth = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_CLAF_NoteDispLabel)
};
