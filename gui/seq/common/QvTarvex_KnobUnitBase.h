#pragma once

#include "gui/QvParamAttach.h"
#include "gui/QvTarvex_GuiCommon.h"
#include <map>

/** The base of every per-step pitch control with a note-name label (the knob units of the Acid, Dark,
    M5816, Step16 and Hexa panels). It owns the pitch control, its attachment, the label and the looks the
    unit chose, and names the note the step plays after the root-and-scale quantiser: the scale map entry of
    ((pitch + root) truncated) mod 12, the root counting 0 while the root-and-transpose source is -1.

    The base neither configures nor adds the knob and the label: each unit does that in its constructor and
    hands the base its looks (setLooks). Changes of the knob, the scale table or the source within one
    message-loop turn give one relabelling. Message thread only. */
class QvTarvex_KnobUnitBase : public QvTarvex_GuiCommon
{
public:
    QvTarvex_KnobUnitBase();
    ~QvTarvex_KnobUnitBase() override;

    /** Binds the knob to parameterID (replacing an earlier binding) and makes it the knob's component ID. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);
    /** The knob's component name (looks may draw it). */
    void setKnobName(const juce::String& name);

    /** Parses the scale table text (pairs "k_v_..." of pitch class and the pitch class it is quantised to)
        into the scale map. Malformed parts read as 0; pairs the text does not name keep their entries. */
    void setCurScaleTable(const juce::String& text);
    /** The root (0..11) while root transpose shifts the pitch, else -1. */
    void setCurRootTranspState(int source);

    void sliderValueChanged(juce::Slider*) override { requestLabelUpdate(); }
    void handleAsyncUpdate() override;
    void paint(juce::Graphics&) override {}
    void resized() override {}

    /** The note name of pitch value v for source and map, as the label shows it. */
    static juce::String noteNameFor(double value, int source, std::map<int, int>& scaleMap);
    static const juce::StringArray noteNames;

    juce::Slider& getKnob() { return knob; }
    juce::Label& getNoteLabel() { return noteLabel; }
    int getCurRootTranspState() const { return rootTranspSource; }

protected:
    /** The unit's looks for the knob and the label; the base keeps them alive as long as the controls. */
    void setLooks(std::unique_ptr<juce::LookAndFeel> knobLook, std::unique_ptr<juce::LookAndFeel> labelLook);
    void requestLabelUpdate();

    // Looks first: they outlive the controls that use them.
    std::unique_ptr<juce::LookAndFeel> knobLook, labelLook;
    juce::Label noteLabel;
    juce::Rectangle<int> layoutRects[3];
    int rootTranspSource = -1;
    std::map<int, int> scaleMap;
    juce::Slider knob;
    std::unique_ptr<QvParamAttach::SliderAttachment> knobAttachment;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_KnobUnitBase)
};
