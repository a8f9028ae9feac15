/*
 * Runs the modulation step row: 16 vertical bar sliders that take no mouse events themselves.
 * handleMouse and handleMouseWheel pass each event to the bar under the pointer. setAttachment
 * binds each bar to one step parameter. The position Value is watched through an async update,
 * which moves a translucent light over the running bar. resized stores the bar bounds that barAt,
 * the light and resized itself all read.
 */
#include "gui/mod/QvTarvex_ModPanel_MultiSlider.h"
#include "gui/mod/QvModLayout.h"
#include "gui/mod/QvTarvex_ModPanel_Base.h"

const juce::Colour QvTarvex_ModPanel_MultiSlider::lightColour{0x50ff6666};

QvTarvex_ModPanel_MultiSlider::QvTarvex_ModPanel_MultiSlider(juce::Value stepSeqPosition, int unit)
    : unitIndex(unit)
{
    // Referring to the caller's Value means changes made to that shared Value reach valueChanged
    // here.
    position.referTo(stepSeqPosition);
    position.addListener(this);

    const auto u = QvTarvex_ModPanel_Base::unitColour(unitIndex);
    for (int i = 0; i < numSteps; ++i)
    {
        auto& bar = bars[(size_t)i];
        bar.setLookAndFeel(&barLookAndFeel);
        bar.setSliderStyle(juce::Slider::LinearBarVertical);
        bar.setTextBoxStyle(juce::Slider::NoTextBox, false, 80, 20);
        // The row takes every mouse event and hands it to the bar under the pointer.
        bar.setInterceptsMouseClicks(false, false);
        // Every fourth bar stands out, as a beat marker.
        const auto fill = i % 4 == 0 ? u.brighter(0.2f) : u.withAlpha(0.41f);
        bar.setColour(juce::Slider::trackColourId, fill);
        bar.setColour(juce::Slider::thumbColourId, fill);
        bar.setColour(juce::Slider::rotarySliderOutlineColourId, juce::Colours::black);
        bar.setColour(juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        addAndMakeVisible(bar);
    }

    light.setInterceptsMouseClicks(false, false);
    light.setColour(juce::Label::backgroundColourId, lightColour);
    addAndMakeVisible(light);
    setOpaque(true);
}

QvTarvex_ModPanel_MultiSlider::~QvTarvex_ModPanel_MultiSlider()
{
    // The pending update is cancelled and the listener removed before the bars go, so
    // handleAsyncUpdate cannot run on a row being destroyed.
    cancelPendingUpdate();
    position.removeListener(this);
    for (auto& a : attachments)
        a.reset();
    // The bars are unhooked from barLookAndFeel, which is declared first and so is destroyed after
    // them.
    for (auto& bar : bars)
        bar.setLookAndFeel(nullptr);
}

void QvTarvex_ModPanel_MultiSlider::setAttachment(juce::AudioProcessorValueTreeState& state,
                                                  const juce::String& prefix)
{
    for (int i = 0; i < numSteps; ++i)
    {
        // The old attachment is released before the new one binds the same bar.
        attachments[(size_t)i].reset();
        attachments[(size_t)i] =
            QvParamAttach::attach(state, prefix + juce::String(i + 1), bars[(size_t)i],
                                  "output value of this step", QvParamAttach::ComponentId::none());
    }
}

void QvTarvex_ModPanel_MultiSlider::paint(juce::Graphics& g)
{
    const auto u = QvTarvex_ModPanel_Base::unitColour(unitIndex);
    g.fillAll(mainBgColor_);
    g.fillAll(u.darker(0.8f).withAlpha(0.18f));
}

void QvTarvex_ModPanel_MultiSlider::resized()
{
    // bw is a sixteenth of the width, and x0 centres the row in what is left. At width 250: bw 15,
    // the bars span 240, and x0 = 5.
    const int bw = QvModLayout::trunc(getWidth(), 0.0625f);
    const int x0 = QvModLayout::trunc(getWidth() - numSteps * bw, 0.5f);
    for (int i = 0; i < numSteps; ++i)
    {
        barBounds[(size_t)i] = {x0 + i * bw, 0, bw, getHeight()};
        bars[(size_t)i].setBounds(barBounds[(size_t)i]);
    }
    // The light moves only once it has bounds, that is, after the position has first changed to a
    // step in range; until then it stays empty.
    if (juce::isPositiveAndBelow(currentPosition, numSteps) && !light.getBounds().isEmpty())
        light.setBounds(barBounds[(size_t)currentPosition]);
}

int QvTarvex_ModPanel_MultiSlider::barAt(float x) const
{
    // Clamping sends a pointer left of the row to bar 0 and one right of it to bar 15. The first
    // bar whose right edge is at or past x wins, so a point on a shared edge belongs to the left
    // bar: with the bars above, x 20 picks bar 0.
    x = juce::jlimit((float)barBounds.front().getX(), (float)barBounds.back().getRight(), x);
    for (int i = 0; i < numSteps; ++i)
        if ((float)barBounds[(size_t)i].getRight() >= x)
            return i;
    return numSteps - 1;
}

void QvTarvex_ModPanel_MultiSlider::handleMouse(const juce::MouseEvent& e)
{
    // The release event still carries its button; what counts is whether one is held now.
    if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
    {
        auto& bar = bars[(size_t)barAt(e.position.x)];
        // A press on a vertical bar sets it to the pointer's height at once (alt: its default).
        bar.mouseDown(e.getEventRelativeTo(&bar));
    }
    // The release ends the bar's gesture: each event writes one step.
    for (auto& bar : bars)
        bar.mouseUp(e.getEventRelativeTo(&bar));
}

void QvTarvex_ModPanel_MultiSlider::handleMouseWheel(const juce::MouseEvent& e,
                                                     const juce::MouseWheelDetails& wheel)
{
    // The wheel goes only to the bar under the pointer, with no check on the button state.
    auto& bar = bars[(size_t)barAt(e.position.x)];
    bar.mouseWheelMove(e.getEventRelativeTo(&bar), wheel);
}

void QvTarvex_ModPanel_MultiSlider::valueChanged(juce::Value&)
{
    // However many changes arrive before the update runs, they yield one handleAsyncUpdate, which
    // reads the latest value.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void QvTarvex_ModPanel_MultiSlider::handleAsyncUpdate()
{
    // The Value is read as text, parsed as a float and truncated, so "3.7" gives step 3. An
    // unchanged step returns early, while an out-of-range step is still recorded as current.
    const int p = (int)position.toString().getFloatValue();
    if (p == currentPosition)
        return;
    currentPosition = p;
    // A position outside the row leaves the light where it is.
    if (juce::isPositiveAndBelow(p, numSteps))
        light.setBounds(barBounds[(size_t)p]);
}
