#pragma once

#include <JuceHeader.h>

/** The one way panels bind their controls to parameters.

    Each attach call makes the framework attachment, gives the control its component ID (the parameter ID
    unless told otherwise: the MIDI-learn right-click reads it) and its tooltip, and records the parameter
    ID in the control's properties, since a framework attachment cannot be asked for its parameter. Tests
    and tools read it back with getAttachedParameter.

    Create the attachment after the control and destroy it before (hold it in a std::unique_ptr declared
    after the control). Message thread only.
*/
class QvParamAttach
{
public:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;

    /** Which component ID an attached control carries. */
    struct ComponentId
    {
        enum class Kind
        {
            parameter, // the parameter ID: the control can be learned by right-click
            none,      // no ID: the control cannot be learned
            own        // an ID of its own that its panel or the editor reacts to
        };

        static ComponentId parameter() { return {Kind::parameter, {}}; }
        static ComponentId none() { return {Kind::none, {}}; }
        static ComponentId own(const juce::String& id) { return {Kind::own, id}; }

        Kind kind = Kind::parameter;
        juce::String id;
    };

    /** The property under which the attached parameter's ID is recorded. */
    static const juce::Identifier parameterProperty;

    static std::unique_ptr<SliderAttachment> attach(juce::AudioProcessorValueTreeState& state,
                                                    const juce::String& parameterID, juce::Slider& slider,
                                                    const juce::String& tooltip = {},
                                                    ComponentId componentId = ComponentId::parameter());
    static std::unique_ptr<ButtonAttachment> attach(juce::AudioProcessorValueTreeState& state,
                                                    const juce::String& parameterID, juce::Button& button,
                                                    const juce::String& tooltip = {},
                                                    ComponentId componentId = ComponentId::parameter());
    static std::unique_ptr<ComboBoxAttachment> attach(juce::AudioProcessorValueTreeState& state,
                                                      const juce::String& parameterID, juce::ComboBox& box,
                                                      const juce::String& tooltip = {},
                                                      ComponentId componentId = ComponentId::parameter());

    /** Records parameterID on a control bound by other means (the radio bars) and sets its component ID. */
    static void record(juce::Component& control, const juce::String& parameterID,
                       ComponentId componentId = ComponentId::parameter());

    /** The parameter ID recorded on component, or an empty string. */
    static juce::String getAttachedParameter(const juce::Component& component);

private:
    static void label(juce::Component& control, const juce::String& parameterID, const juce::String& tooltip,
                      const ComponentId& componentId);
};
