/*
 * Lays out n vertical sliders side by side in equal columns and edits them by drawing rather than
 * by their own clicks. The sliders ignore the mouse except in MIDI learn. handleMouse and
 * handleMouseWheel receive the events, find the column under the pointer with sliderAt, and
 * forward each event to that slider in its own coordinates. calcGuiBaseStuff fills columns and the
 * outline path. resized must call it before placing the sliders, since sliderAt reads the same
 * columns.
 */
#include "gui/seq/hexa/QvHexaSeq_MultiSlider.h"

QvHexaSeq_MultiSlider::QvHexaSeq_MultiSlider(int n)
{
    const auto c = seqPanelColor_;
    for (int i = 0; i < n; ++i)
    {
        auto s = std::make_unique<juce::Slider>();
        s->setSliderStyle(juce::Slider::LinearVertical);
        s->setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
        // Clicks go to this component, not the slider, so drawing across columns is handled in
        // handleMouse; setMidiLearnState turns them back on.
        s->setInterceptsMouseClicks(false, false);
        s->setLookAndFeel(&sliderLook);
        s->setColour(juce::Slider::thumbColourId, c.brighter(0.4f));
        s->setColour(juce::Slider::trackColourId, c.withAlpha(0.12f));
        s->setColour(juce::Slider::rotarySliderOutlineColourId, c.withAlpha(0.0f));
        addAndMakeVisible(*s);
        sliders.push_back(std::move(s));
    }
    // columns stays the same length as sliders, which sliderAt and resized index in parallel; the
    // rectangles are empty until the first resized.
    columns.resize((size_t)n);
    setOpaque(true);
}

QvHexaSeq_MultiSlider::~QvHexaSeq_MultiSlider()
{
    // The attachments are cleared before the sliders lose their look-and-feel and are destroyed,
    // so no attachment outlives its slider.
    attachments.clear();
    for (auto& s : sliders)
        s->setLookAndFeel(nullptr);
}

void QvHexaSeq_MultiSlider::setAttachment(juce::AudioProcessorValueTreeState& state,
                                          const juce::String& prefix)
{
    // Any earlier bindings are dropped first, so a second call rebinds instead of adding a second
    // attachment per slider.
    attachments.clear();
    for (size_t i = 0; i < sliders.size(); ++i)
        attachments.push_back(QvParamAttach::attach(state, prefix + juce::String((int)i + 1), *sliders[i]));
}

void QvHexaSeq_MultiSlider::addListener(juce::Slider::Listener* listener)
{
    for (auto& s : sliders)
        s->addListener(listener);
}

float QvHexaSeq_MultiSlider::getSliderValue(int i) const
{
    // An out-of-range index, including a negative one, yields 0 rather than touching the vector.
    return juce::isPositiveAndBelow(i, (int)sliders.size()) ? (float)sliders[(size_t)i]->getValue() : 0.0f;
}

void QvHexaSeq_MultiSlider::setMidiLearnState(bool on)
{
    for (auto& s : sliders)
        s->setInterceptsMouseClicks(on, false);
}

juce::Slider* QvHexaSeq_MultiSlider::sliderAt(int x)
{
    if (sliders.empty())
        return nullptr;
    // Clamping maps a pointer left of the first column to it and one right of the last to the
    // last. Example: columns starting at x 1 with width 16 have rights 17, 33, and so on; x 20
    // picks slider 1, and x 17 exactly still picks slider 0.
    x = juce::jlimit(columns.front().getX(), columns.back().getRight(), x);
    for (size_t i = 0; i < sliders.size(); ++i)
        if (columns[i].getRight() >= x)
            return sliders[i].get();
    // Reached only if rounding left x past every right edge; the last slider is the fallback.
    return sliders.back().get();
}

void QvHexaSeq_MultiSlider::handleMouse(const juce::MouseEvent& e)
{
    // A move or release with no button held only sends the mouseUp calls below, so no value
    // changes.
    if (e.mods.isAnyMouseButtonDown())
        if (auto* s = sliderAt(e.x))
            s->mouseDown(e.getEventRelativeTo(s));
    // Every event ends the press: each one is a complete gesture of the column it set.
    for (auto& s : sliders)
        s->mouseUp(e.getEventRelativeTo(s.get()));
}

void QvHexaSeq_MultiSlider::handleMouseWheel(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (auto* s = sliderAt(e.x))
        s->mouseWheelMove(e.getEventRelativeTo(s), wheel);
}

void QvHexaSeq_MultiSlider::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
    g.setColour(seqPanelColor_.withAlpha(0.05f));
    g.fillPath(outline);
    g.setColour(seqPanelColor_.withAlpha(0.23f));
    g.strokePath(outline, juce::PathStrokeType(1.0f));
}

void QvHexaSeq_MultiSlider::calcGuiBaseStuff()
{
    const int W = getWidth(), n = (int)sliders.size();
    const auto inner = getLocalBounds().reduced(1);
    // Columns share the width less the one-pixel border, and the remainder is split to both sides.
    // Example: W 130 with 8 sliders gives cw (128 / 8) = 16 and x0 (130 - 128) / 2 = 1, so columns
    // start at 1, 17, ..., 113.
    const int cw = n > 0 ? (W - 2) / n : 0;
    const int x0 = (W - n * cw) / 2;
    for (int i = 0; i < n; ++i)
        columns[(size_t)i] = {x0 + i * cw, 1, juce::jmax(0, cw), inner.getHeight()};
    outline.clear();
    outline.addRoundedRectangle(inner.toFloat(), 2.0f);
}

void QvHexaSeq_MultiSlider::resized()
{
    calcGuiBaseStuff();
    for (size_t i = 0; i < sliders.size(); ++i)
        sliders[i]->setBounds(columns[i]);
}
