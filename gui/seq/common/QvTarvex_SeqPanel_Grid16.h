#pragma once

#include "gui/QvParamAttach.h"
#include "gui/seq/common/MultiSlider_MouseCover.h"
#include "gui/seq/common/QvStepRow16.h"
#include "laf/QvCLAF_GridButton.h"

/** A row of 16 on/off step cells, one per parameter of an on/off family (Acid accent, slide and on/off;
    M5816 slide and skip). A press toggles the cell under the pointer and the drag that follows paints the
    press's new state onto every cell the pointer passes; only cells whose state differs are written, each
    as a gesture of its own. The pointer's x alone picks the cell: left of the row is step 1, right of cell
    15 is step 16. Any mouse button paints; whether one is held is read from the event itself.

    While MIDI learn is on the cells take their own clicks (plain toggles, no painting), so a right-click
    lands on a cell whose component ID names its step's parameter. Message thread only. */
class QvTarvex_SeqPanel_Grid16 : public MultiSlider_MouseCover
{
public:
    QvTarvex_SeqPanel_Grid16();
    ~QvTarvex_SeqPanel_Grid16() override;

    /** Binds cell index to parameterID, which becomes the cell's component ID. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, int index);
    void setStartSize(int start, int size);
    void setMidiLearnState(bool on);

    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    /** The release ends the stroke and writes nothing. */
    void mouseUp(const juce::MouseEvent& e) override;
    void handleMouse(const juce::MouseEvent& e) override;
    /** Sets the cell at fraction r of the row's width: the press of a stroke toggles it, later events
        paint. */
    void mouseDownHandler(const juce::MouseEvent& e, float r);

    juce::TextButton& getCell(int index) { return *cells[(size_t)index]; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void calcGuiBaseStuff();

private:
    QvCLAF_GridButton cellLook;
    std::array<std::unique_ptr<juce::TextButton>, QvStepRow16::numSteps> cells;
    std::vector<std::unique_ptr<QvParamAttach::ButtonAttachment>> attachments;
    bool newPress = false;
    bool paintState = false;
    float cellFraction = 0.0625f;
    juce::Point<int> lastPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqPanel_Grid16)
};
