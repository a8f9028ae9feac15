#pragma once

#include "gui/QvParamAttach.h"
#include "gui/QvTarvex_GuiCommon.h"

/** A bar of text toggle buttons of which at most one is lit, bound to one integer-valued parameter:
    button i stands for the value i. Every radio bar of the editor is one of these; the owning panel gives
    the labels, group, colours, tooltips and layout.

    Both directions hold by every path:
    - a click on an unlit button writes its index to the parameter once, as one complete gesture (its own
      undo step); a click on the lit button, and the report of the button the group switches off, write
      nothing;
    - a parameter change from anywhere (automation, undo, preset, learned controller) lights the button of
      its value on the next message-loop turn by setting the toggle states directly: no click is sent, so
      nothing is written back, and it works the same while the bar is disabled or hidden. A value with no
      button lights nothing.

    Message thread only (parameter changes from other threads reach it through the attachment).
*/
class QvRadioButtonBar : public QvTarvex_GuiCommon
{
public:
    struct Style
    {
        /** Button texts in index order. */
        juce::StringArray labels;
        int radioGroupId = 1001;
        /** The buttons' component name; some looks choose their text height by it. */
        juce::String buttonName;
        /** The section colour the button colours derive from. */
        juce::Colour colour;
        /** Alpha of the unlit button's fill. */
        float offAlpha = 0.15f;
        /** One tooltip for every button, or one per button. */
        juce::StringArray tooltips;
        /** For a continuous parameter: the whole part of its value picks the button. */
        bool wholePartOfValue = false;
        /** Edges joined to the neighbours (juce::Button::ConnectedEdgeFlags). */
        int connectedEdges = juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight |
                             juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom;
    };

    /** buttonLook draws the buttons; a QvCLAF_FlatButton when null. */
    explicit QvRadioButtonBar(Style style, std::unique_ptr<juce::LookAndFeel> buttonLook = nullptr);
    ~QvRadioButtonBar() override;

    /** Binds the bar to parameterID (replacing an earlier binding), gives every button its component ID
        and lights the button of the parameter's current value at once. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                       QvParamAttach::ComponentId componentId = QvParamAttach::ComponentId::parameter());

    /** Lights the button of the parameter's current value again (for owners that show a bar again). */
    void buttonStateResync();

    /** The lit button's index, -1 when none is lit. */
    int getCurrentIndex() const { return currentIndex; }
    int getNumButtons() const { return (int)buttons.size(); }
    juce::TextButton& getButton(int index) { return *buttons[(size_t)index]; }
    const juce::String& getParameterID() const { return parameterID; }

    void paint(juce::Graphics& g) override;
    /** Equal cells side by side; owners with another layout override it. */
    void resized() override;

    /** Places the buttons d = trunc(W x fraction) wide over the full height, the middle of the row at the
        middle of the bar (the layout of the settings bars). */
    void layoutCentred(float fraction);

    void buttonClicked(juce::Button* button) override;
    void handleAsyncUpdate() override;

private:
    int indexForValue(float value) const;
    void light(int index);

    const Style style;
    std::unique_ptr<juce::LookAndFeel> buttonLook;
    std::vector<std::unique_ptr<juce::TextButton>> buttons;
    std::unique_ptr<juce::ParameterAttachment> attachment;
    juce::String parameterID;
    int currentIndex = -1;
    std::atomic<float> pendingValue{0.0f};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvRadioButtonBar)
};
