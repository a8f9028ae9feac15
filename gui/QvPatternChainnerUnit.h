#pragma once

#include <array>
#include "gui/QvTarvex_GuiCommon.h"
#include "laf/QvCLAF_FlatButtonMenu.h"
#include "laf/QvCLAF_StepNumbLabel.h"

/** The chainer's 16 slots: a number and a pattern menu each, the slots beyond the chain length dimmed, and
    a light over the slot the chainer plays, following the published slot Value. Message thread only. */
class QvPatternChainnerUnit : public QvTarvex_GuiCommon
{
public:
    static constexpr int numSlots = 16;
    static constexpr float dimmedAlpha = 0.4f;

    QvPatternChainnerUnit();
    ~QvPatternChainnerUnit() override;

    /** Binds slot menu i (1 to 16) to prefix + i. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& prefix);
    /** Follows source, the chainer's current slot (0 to 15). */
    void setChainerClockSource(juce::Value source);
    /** Slots 1 to n at full strength, the others dimmed (still usable). */
    void setStepSize(int n);

    /** The lit slot (0 to 15), or -1 when the published slot names none. */
    int getLitSlot() const { return juce::isPositiveAndBelow(currentSlot, numSlots) ? currentSlot : -1; }
    juce::ComboBox& getSlotMenu(int slot) { return menus[(size_t)slot]; }
    juce::Label& getSlotLabel(int slot) { return labels[(size_t)slot]; }
    juce::Rectangle<int> getLitCellArea(int slot) const { return cells[(size_t)slot]; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(juce::Value& value) override;
    void handleAsyncUpdate() override;

private:
    QvCLAF_StepNumbLabel labelLook;
    QvCLAF_FlatButtonMenu menuLook;
    juce::Value chainerSlot;
    int currentSlot = 0;
    juce::Rectangle<int> strip;
    std::array<juce::Rectangle<int>, numSlots> cells;
    std::array<juce::Label, numSlots> labels;
    std::array<juce::ComboBox, numSlots> menus;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>, numSlots> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvPatternChainnerUnit)
};
