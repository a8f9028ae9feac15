/*
 * Builds one Acid step's pitch knob with its note-name label below, both in the sequencer panel
 * colour. The constructor hands the base its two looks, styles both controls and listens to the
 * knob so every value change reaches the base's relabelling; resized recomputes the two areas with
 * calcGuiBaseStuff and places the knob above and the label below.
 */
#include "gui/seq/acid/QvTarvex_SeqPanel_KnobUnit.h"
#include "gui/QvControlStyle.h"
#include "laf/QvTarvex_CLAF_Knob1.h"
#include "laf/QvTarvex_CLAF_NoteDispLabel.h"

QvTarvex_SeqPanel_KnobUnit::QvTarvex_SeqPanel_KnobUnit()
{
    const auto c = seqPanelColor_;
    setLooks(std::make_unique<QvTarvex_CLAF_Knob1>(), std::make_unique<QvTarvex_CLAF_NoteDispLabel>());

    knob.setName("0");
    QvControlStyle::knob(knob);
    knob.setTooltip("base pitch of this step");
    QvControlStyle::knobColours(knob, c);
    knob.addListener(this);
    addAndMakeVisible(knob);

    noteLabel.setText("C", juce::dontSendNotification);
    noteLabel.setInterceptsMouseClicks(false, false);
    noteLabel.setColour(juce::Label::textColourId, c);
    noteLabel.setColour(juce::Label::backgroundColourId, c.withAlpha(0.4f));
    addAndMakeVisible(noteLabel);
}

QvTarvex_SeqPanel_KnobUnit::~QvTarvex_SeqPanel_KnobUnit()
{
    // The knob lives in the base and outlives this destructor, so this unit must stop listening
    // here.
    knob.removeListener(this);
}

void QvTarvex_SeqPanel_KnobUnit::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvTarvex_SeqPanel_KnobUnit::calcGuiBaseStuff()
{
    const int w = getWidth(), h = getHeight();
    // The knob keeps the top 80 percent: h = 100 gives a knob 100 - 20 = 80 pixels high.
    layoutRects[0] = {0, 0, w, h - (int)(0.2f * (float)h)};
    const int m = juce::jmax(1, getPropWidthInt(0.13f));
    // The label starts at least one pixel below the knob and never below the unit's bottom.
    const int top = juce::jmin(layoutRects[0].getBottom() + juce::jmax(1, getPropHeightInt(0.04f)), h);
    // Inset by m on both sides, with the width clamped at 0 for very narrow units.
    layoutRects[1] = {m, top, juce::jmax(0, w - 2 * m), h - top};
}

void QvTarvex_SeqPanel_KnobUnit::resized()
{
    calcGuiBaseStuff();
    knob.setBounds(layoutRects[0]);
    noteLabel.setBounds(layoutRects[1]);
}
