#pragma once

#include <array>
#include "gui/QvTarvex_GuiCommon.h"
#include "laf/QvCLAF_CustomScaleButton.h"

/** The twelve note toggles of the custom scale, laid out like one piano octave: white notes in the lower
    row, black notes in the upper row between them. Toggle n is bound to "customscale_button" + n (n = 1 is
    C). Message thread only. */
class QvRootScalePanel_custom : public QvTarvex_GuiCommon
{
public:
    static constexpr int numKeys = 12;

    QvRootScalePanel_custom();
    ~QvRootScalePanel_custom() override;

    void setAttachment(juce::AudioProcessorValueTreeState& state);

    juce::TextButton& getKey(int pitchClass) { return keys[(size_t)pitchClass]; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    QvCLAF_CustomScaleButton keyLook;
    std::array<juce::TextButton, numKeys> keys;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>, numKeys> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvRootScalePanel_custom)
};
