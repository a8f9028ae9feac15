/*
 * Polls the main pointer on a timer and copies the tooltip of the component under it into this
 * label's text, without notifying the label's listeners. getTipFor finds the text and showTipOf
 * sets it; both can also be called directly. On devices that cannot hover, the timer never starts.
 */
#include "gui/TooltipComponent.h"

TooltipComponent::TooltipComponent()
    : juce::Label("tooltip", {})
{
    if (juce::Desktop::getInstance().getMainMouseSource().canHover())
        startTimer(pollIntervalMs);
}

TooltipComponent::~TooltipComponent()
{
    stopTimer();
}

void TooltipComponent::timerCallback()
{
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    // A touch or pen pointer passes nullptr, which clears the text.
    showTipOf(source.isMouse() ? source.getComponentUnderMouse() : nullptr);
}

void TooltipComponent::showTipOf(juce::Component* component)
{
    // Label listeners are not told; the shared text Value still changes, and that is what is shown.
    setText(getTipFor(component), juce::dontSendNotification);
}

juce::String TooltipComponent::getTipFor(juce::Component* component)
{
    if (component == nullptr || component->isCurrentlyBlockedByAnotherModalComponent())
        return {};
    if (auto* client = dynamic_cast<juce::TooltipClient*>(component))
        return client->getTooltip();
    return {};
}
