/*
 * Binds controls to parameters through the framework attachments, tagging each control first.
 * record stores the parameter ID in the control's properties and sets its component ID by kind,
 * and label adds the tooltip. Each attach overload labels the control before creating the
 * attachment it returns.
 */
#include "gui/QvParamAttach.h"

const juce::Identifier QvParamAttach::parameterProperty{"qvtParameterID"};

void QvParamAttach::record(juce::Component& control, const juce::String& parameterID, ComponentId componentId)
{
    control.getProperties().set(parameterProperty, parameterID);
    // none clears the component ID, so an ID set earlier does not linger and leave the control
    // learnable.
    switch (componentId.kind)
    {
        case ComponentId::Kind::parameter:
            control.setComponentID(parameterID);
            break;
        case ComponentId::Kind::own:
            control.setComponentID(componentId.id);
            break;
        case ComponentId::Kind::none:
            control.setComponentID({});
            break;
    }
}

void QvParamAttach::label(juce::Component& control, const juce::String& parameterID,
                          const juce::String& tooltip, const ComponentId& componentId)
{
    record(control, parameterID, componentId);
    // Slider, Button and ComboBox are all tooltip clients, so every attach sets the tooltip, an
    // empty one included. record alone leaves the tooltip untouched.
    if (auto* client = dynamic_cast<juce::SettableTooltipClient*>(&control))
        client->setTooltip(tooltip);
}

juce::String QvParamAttach::getAttachedParameter(const juce::Component& component)
{
    // A missing property converts to an empty string.
    return component.getProperties()[parameterProperty].toString();
}

std::unique_ptr<QvParamAttach::SliderAttachment>
QvParamAttach::attach(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                      juce::Slider& slider, const juce::String& tooltip, ComponentId componentId)
{
    // Only debug builds stop on an unknown ID. Labelling first lets listeners that react to the
    // attachment's first update see the final component ID.
    jassert(state.getParameter(parameterID) != nullptr);
    label(slider, parameterID, tooltip, componentId);
    return std::make_unique<SliderAttachment>(state, parameterID, slider);
}

std::unique_ptr<QvParamAttach::ButtonAttachment>
QvParamAttach::attach(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                      juce::Button& button, const juce::String& tooltip, ComponentId componentId)
{
    jassert(state.getParameter(parameterID) != nullptr);
    label(button, parameterID, tooltip, componentId);
    return std::make_unique<ButtonAttachment>(state, parameterID, button);
}

std::unique_ptr<QvParamAttach::ComboBoxAttachment>
QvParamAttach::attach(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                      juce::ComboBox& box, const juce::String& tooltip, ComponentId componentId)
{
    jassert(state.getParameter(parameterID) != nullptr);
    label(box, parameterID, tooltip, componentId);
    return std::make_unique<ComboBoxAttachment>(state, parameterID, box);
}
