/*
 * Assembles the Hexa editor from the pitch knob panel, six behave panels built from fixed Kind
 * descriptions, and the randomize/clear pair. Each child is bound to the parameter state as it is
 * created. calcGuiBaseStuff turns the panel size into the Layout rectangles from fixed width and
 * height fractions. resized calls it and then places every child, and paint draws frames around
 * the knob and behave areas from the same layout.
 */
#include "gui/seq/hexa/QvTarvex_SeqPanel_HexaSeq.h"

QvTarvex_SeqPanel_HexaSeq::QvTarvex_SeqPanel_HexaSeq(juce::AudioProcessorValueTreeState& state,
                                                     juce::Button::Listener* commandListener,
                                                     juce::Value runningStep)
{
    addAndMakeVisible(knobPanel);
    knobPanel.setAttachment(state, "hexa_pitch_step");
    knobPanel.setStepValSource(runningStep);

    // The order of the kinds is the left-to-right order of the panels, matching the x and w tables
    // in calcGuiBaseStuff.
    const QvHexaSeq_BehavePanel::Kind* kinds[] = {
        &QvHexaSeq_BehavePanel::stepBehave,      &QvHexaSeq_BehavePanel::step0Behave,
        &QvHexaSeq_BehavePanel::knobRangeBehave, &QvHexaSeq_BehavePanel::veloBehave,
        &QvHexaSeq_BehavePanel::gateBehave,      &QvHexaSeq_BehavePanel::probBehave};
    // behavePanels has numBehavePanels (6) slots, the same count as the kinds array, so each index
    // has a kind.
    for (size_t i = 0; i < behavePanels.size(); ++i)
    {
        behavePanels[i] = std::make_unique<QvHexaSeq_BehavePanel>(*kinds[i]);
        addAndMakeVisible(*behavePanels[i]);
        behavePanels[i]->setAttachment(state);
    }

    // Added after the knob panel, so JUCE keeps it in front of the knobs it overlaps.
    addAndMakeVisible(pair); // over the knob panel's lower right corner
    // The key "hexa_pitch" is the one the pair reports to commandListener.
    pair.addListerner(commandListener, "hexa_pitch");
    setOpaque(true);
}

QvTarvex_SeqPanel_HexaSeq::~QvTarvex_SeqPanel_HexaSeq() = default;

void QvTarvex_SeqPanel_HexaSeq::setMidiLearnState(bool on)
{
    for (auto& p : behavePanels)
        p->setMidiLearnState(on);
}

void QvTarvex_SeqPanel_HexaSeq::setCurScaleTable(const juce::String& text)
{
    knobPanel.setCurScaleTable(text);
}

void QvTarvex_SeqPanel_HexaSeq::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
    g.setColour(seqPanelColor_.withAlpha(0.83f));
    g.drawRoundedRectangle(layout.knobArea.toFloat(), 4.0f, 1.0f);
    g.drawRoundedRectangle(layout.behaveArea.toFloat(), 4.0f, 1.0f);
}

void QvTarvex_SeqPanel_HexaSeq::calcGuiBaseStuff()
{
    // Fractions of the panel's width (x, w) and height (y, h), each rounded to a whole pixel.
    const auto rect = [this](float x, float y, float w, float h)
    {
        return juce::Rectangle<int>(getPropWidthInt(x), getPropHeightInt(y), getPropWidthInt(w),
                                    getPropHeightInt(h));
    };
    auto& l = layout;
    // Example for an 800 by 500 panel: knobArea starts near x 594 with width about 202, reaching
    // close to the right edge, and behaveArea runs from about x 4 to 590, leaving a small gap
    // before it.
    l.knobArea = rect(0.7425f, 0.0197f, 0.2525f, 0.9606f);
    l.behaveArea = rect(0.005f, 0.0197f, 0.7325f, 0.9606f);
    l.knobPanel = rect(0.7476f, 0.0397f, 0.2423f, 0.9206f);
    // Panel i starts at x[i] and is w[i] wide, both fractions of the width. Example: panel 0 ends
    // at 0.1591, just before panel 1 starts at 0.1661.
    const float x[] = {0.0126f, 0.1661f, 0.3782f, 0.5317f, 0.612f, 0.6922f};
    const float w[] = {0.1465f, 0.2051f, 0.1465f, 0.0732f, 0.0732f, 0.0352f};
    for (int i = 0; i < numBehavePanels; ++i)
        l.behavePanels[i] = rect(x[i], 0.0897f, w[i], 0.8206f);
    // The pair spans 0.95 to about 0.988 across and 0.861 to about 0.937 down, which lies inside
    // the knob panel's lower right corner.
    l.pair = rect(0.95f, 0.861f, 0.0379f, 0.0759f);
}

void QvTarvex_SeqPanel_HexaSeq::resized()
{
    calcGuiBaseStuff();
    knobPanel.setBounds(layout.knobPanel);
    for (int i = 0; i < numBehavePanels; ++i)
        behavePanels[(size_t)i]->setBounds(layout.behavePanels[i]);
    pair.setBounds(layout.pair);
}
