#pragma once

#include <JuceHeader.h>
#include <vector>

/** Walks a component tree and lists every control: buttons, sliders, combo boxes and anything that carries
    a component ID or an attached parameter (recorded by QvParamAttach), with its tooltip, so a test can
    check a panel's whole inventory against a table. */
class ControlInventory
{
public:
    struct Row
    {
        juce::String kind; // "button", "slider", "combo" or "component"
        juce::String text; // a button's text or the component's name
        juce::String componentID;
        juce::String parameterID; // empty when the control is attached to nothing
        juce::String tooltip;
        juce::Rectangle<int> boundsInRoot;
        bool visible = false; // showing within the root: it and every parent up to the root visible
        const juce::Component* component = nullptr;

        juce::String describe() const;
    };

    /** Every control below root (root itself left out), in depth-first child order. */
    static std::vector<Row> collect(const juce::Component& root);

    /** The rows whose component ID is id. */
    static std::vector<Row> withComponentID(const std::vector<Row>& rows, const juce::String& id);
    /** The rows attached to parameterID. */
    static std::vector<Row> withParameter(const std::vector<Row>& rows, const juce::String& parameterID);

    /** One line per row, for failure messages. */
    static juce::String describe(const std::vector<Row>& rows);
};
