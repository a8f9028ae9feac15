#pragma once

#include <JuceHeader.h>

/** Produces the tooltip line's text: every 123 ms it asks the control under the mouse for its tooltip and
    copies it into its own text, whose Value the main panel's tooltip label shares. It is never shown
    itself, and no tooltip window exists. Message thread only. */
class TooltipComponent : public juce::Label, public juce::Timer
{
public:
    static constexpr int pollIntervalMs = 123;

    /** Polls only where the main pointer can hover (a mouse, not a touch screen). */
    TooltipComponent();
    ~TooltipComponent() override;

    void timerCallback() override;

    /** The tooltip of component: empty for none, for a component that is no tooltip client, and for one
        blocked by a modal component (an open alert or chooser). Parents are not asked. */
    virtual juce::String getTipFor(juce::Component* component);

    /** Shows the tip of component, as one poll does for the component under the mouse. */
    void showTipOf(juce::Component* component);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TooltipComponent)
};
