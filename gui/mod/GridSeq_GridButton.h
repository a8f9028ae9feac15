#pragma once

#include "gui/QvParamAttach.h"
#include "gui/seq/common/MultiSlider_MouseCover.h"
#include "laf/QvCLAF_GridButton2.h"
#include <array>

/** The 16 on/off cells of a modulation grid sequencer, switched by clicking and dragging: a press
    toggles the cell under the pointer and a drag gives every cell it passes over that new state. A tint
    marks the running cell, following the sequencer's position Value. Message thread only. */
class GridSeq_GridButton : public MultiSlider_MouseCover
{
public:
    static constexpr int numCells = 16;
    static const juce::Colour lightColour;

    GridSeq_GridButton();
    ~GridSeq_GridButton() override;

    /** Stores the unit and gives the cells its colours. */
    void setUnitIndex(int unitIndex);
    void setLedSource(const juce::Value& source);
    /** Binds cell k (1..16) to prefix + k. The cells carry no component ID. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& prefix);

    juce::TextButton& getCell(int index) { return cells[(size_t)index]; }
    juce::Label& getLight(int index) { return lights[(size_t)index]; }
    /** The tinted cell, -1 when none is. */
    int getLitCell() const { return litCell; }

    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(juce::Value&) override;
    void handleAsyncUpdate() override;
    void handleMouse(const juce::MouseEvent& e) override;
    /** Toggles (first event of a press) or paints the cell at relativeX, a fraction of the row's width. */
    void mouseDownHandler(const juce::MouseEvent& e, float relativeX);

private:
    int cellAt(float relativeX) const;
    void tint(int cell, bool on);

    QvCLAF_GridButton2 cellLookAndFeel;
    int unitIndex = 0;
    bool pressFlag = false, paintingState = false;
    int litCell = -1;
    int shownPosition = 0;
    juce::Value position;
    std::array<float, numCells> cellLeft{};
    std::array<juce::TextButton, numCells> cells;
    std::array<juce::Label, numCells> lights;
    std::array<std::unique_ptr<QvParamAttach::ButtonAttachment>, numCells> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(GridSeq_GridButton)
};
