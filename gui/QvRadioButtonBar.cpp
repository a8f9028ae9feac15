/*
 * Builds a row of radio text buttons from a Style and keeps it in step with one parameter in both
 * directions. setAttachment installs a ParameterAttachment whose callback stores the value in
 * pendingValue and queues handleAsyncUpdate, which lights the matching button without
 * notifications. buttonClicked writes a newly lit button's index back as one gesture. currentIndex
 * records the lit button and filters repeat clicks, and resized or layoutCentred place the
 * buttons.
 */
#include "gui/QvRadioButtonBar.h"
#include "laf/QvCLAF_FlatButton.h"

QvRadioButtonBar::QvRadioButtonBar(Style s, std::unique_ptr<juce::LookAndFeel> look)
    : style(std::move(s))
    , buttonLook(look != nullptr ? std::move(look) : std::make_unique<QvCLAF_FlatButton>())
{
    const auto c = style.colour;
    for (int i = 0; i < style.labels.size(); ++i)
    {
        auto button = std::make_unique<juce::TextButton>(style.labels[i]);
        button->setName(style.buttonName);
        button->addListener(this);
        button->setRadioGroupId(style.radioGroupId, juce::dontSendNotification);
        button->setLookAndFeel(buttonLook.get());
        button->setClickingTogglesState(true);
        button->setToggleState(false, juce::dontSendNotification);
        if (!style.tooltips.isEmpty())
            button->setTooltip(style.tooltips[style.tooltips.size() == 1 ? 0 : i]);
        button->setConnectedEdges(style.connectedEdges);
        button->setColour(juce::TextButton::buttonOnColourId, c.brighter(0.15f));
        button->setColour(juce::TextButton::buttonColourId, c.withAlpha(style.offAlpha));
        button->setColour(juce::TextButton::textColourOnId, mainBgColor_);
        button->setColour(juce::TextButton::textColourOffId, c.withAlpha(0.7f));
        addAndMakeVisible(*button);
        buttons.push_back(std::move(button));
    }
    setOpaque(true);
}

QvRadioButtonBar::~QvRadioButtonBar()
{
    cancelPendingUpdate();
    attachment.reset();
    for (auto& button : buttons)
        button->setLookAndFeel(nullptr);
}

void QvRadioButtonBar::setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& id,
                                     QvParamAttach::ComponentId componentId)
{
    auto* parameter = state.getParameter(id);
    jassert(parameter != nullptr);
    if (parameter == nullptr)
        return;

    // The old binding is dropped before the new one is made, so callbacks from the previous
    // parameter stop first.
    attachment.reset();
    parameterID = id;
    for (auto& button : buttons)
        QvParamAttach::record(*button, id, componentId);

    // The callback may come from the thread of the change: keep the value, light on the message thread.
    attachment = std::make_unique<juce::ParameterAttachment>(
        *parameter,
        [this](float value)
        {
            pendingValue = value;
            cancelPendingUpdate();
            triggerAsyncUpdate();
        },
        state.undoManager);

    // Reads the current value in the same unnormalised units the callback delivers, and lights it
    // at once rather than on the next turn.
    pendingValue = parameter->convertFrom0to1(parameter->getValue());
    cancelPendingUpdate();
    handleAsyncUpdate();
}

void QvRadioButtonBar::buttonStateResync()
{
    if (attachment == nullptr)
        return;
    // Relights from the last value the binding delivered, held in pendingValue, not from a fresh
    // read of the parameter.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

int QvRadioButtonBar::indexForValue(float value) const
{
    // For example, with three buttons a value of 2.6 picks 2 with wholePartOfValue and 3
    // otherwise, and 3 has no button so it gives -1. A value of -0.4 gives -1 or 0.
    const int index = style.wholePartOfValue ? (int)std::floor(value) : juce::roundToInt(value);
    return juce::isPositiveAndBelow(index, getNumButtons()) ? index : -1;
}

void QvRadioButtonBar::light(int index)
{
    currentIndex = index;
    // Toggle states change without notification, so buttonClicked is not called and nothing is
    // written back; an index of -1 unlights every button.
    for (int i = 0; i < getNumButtons(); ++i)
        buttons[(size_t)i]->setToggleState(i == index, juce::dontSendNotification);
}

void QvRadioButtonBar::handleAsyncUpdate()
{
    light(indexForValue(pendingValue));
}

void QvRadioButtonBar::buttonClicked(juce::Button* button)
{
    int index = -1;
    for (int i = 0; i < getNumButtons(); ++i)
        if (buttons[(size_t)i].get() == button)
            index = i;

    // The button the group switches off reports a click too, and a click on the lit one only reports.
    if (index < 0 || !button->getToggleState() || index == currentIndex)
        return;

    currentIndex = index;
    if (attachment != nullptr)
        attachment->setValueAsCompleteGesture((float)index);
}

void QvRadioButtonBar::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvRadioButtonBar::resized()
{
    const int n = getNumButtons();
    if (n == 0)
        return;
    const int w = getWidth() / n;
    for (int i = 0; i < n; ++i)
        buttons[(size_t)i]->setBounds(i * w, 0, w, getHeight());
}

void QvRadioButtonBar::layoutCentred(float fraction)
{
    const int n = getNumButtons();
    const int d = (int)((float)getWidth() * fraction);
    // The middle button (odd n) or the middle edge (even n) lies at the bar's middle.
    const int first = getWidth() / 2 - (n % 2 == 1 ? d / 2 + (n / 2) * d : (n / 2) * d);
    for (int i = 0; i < n; ++i)
        buttons[(size_t)i]->setBounds(first + i * d, 0, d, getHeight());
}
