#pragma once

#include "gui/mod/QvModAssignPanel.h"
#include <array>

/** The modulation matrix: the four slot rows stacked in a rounded outline, each bound to the parameters
    of its slot ("modmatrix1_..." to "modmatrix4_..."). Message thread only. */
class QvTarvex_ModPanel_ModMatrix : public QvTarvex_GuiCommon
{
public:
    static constexpr int numSlots = 4;

    struct Layout
    {
        juce::Rectangle<int> outline;
        std::array<juce::Rectangle<int>, numSlots> rows;
    };

    explicit QvTarvex_ModPanel_ModMatrix(juce::AudioProcessorValueTreeState& state);

    static Layout computeLayout(int width, int height);

    QvModAssignPanel& getRow(int slotIndex) { return rows[(size_t)slotIndex]; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    std::array<QvModAssignPanel, numSlots> rows;
    Layout layout;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_ModPanel_ModMatrix)
};
