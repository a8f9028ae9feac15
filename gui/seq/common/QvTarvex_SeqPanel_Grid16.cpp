/*
 * Sixteen toggle buttons in a row, each bound to one parameter, edited by presses and drags on the
 * panel itself rather than on the buttons. handleMouse turns the pointer's x into a fraction of
 * the panel's width, and mouseDownHandler turns that fraction into a step using cellFraction,
 * which calcGuiBaseStuff derives from the width on every resize. The newPress flag divides a
 * stroke into its first cell, which toggles and fixes paintState, and the cells after it, which
 * are set to paintState. MIDI learn hands clicks back to the buttons themselves.
 */
#include "gui/seq/common/QvTarvex_SeqPanel_Grid16.h"

QvTarvex_SeqPanel_Grid16::QvTarvex_SeqPanel_Grid16()
{
    for (int i = 0; i < QvStepRow16::numSteps; ++i)
    {
        auto& cell = cells[(size_t)i];
        cell = std::make_unique<juce::TextButton>(juce::String(i + 1));
        cell->setLookAndFeel(&cellLook);
        cell->setClickingTogglesState(true);
        // The cells ignore the mouse so that presses and drags reach this panel's handlers;
        // setMidiLearnState reverses this.
        cell->setInterceptsMouseClicks(false, false);
        cell->setColour(juce::TextButton::buttonOnColourId, seqPanelColor_);
        cell->setColour(juce::TextButton::buttonColourId, seqPanelOffColor_);
        addAndMakeVisible(*cell);
    }
    setOpaque(true);
}

QvTarvex_SeqPanel_Grid16::~QvTarvex_SeqPanel_Grid16()
{
    // The attachments are released first, while the cells they write to still exist; then each
    // cell drops its pointer to cellLook.
    attachments.clear();
    for (auto& cell : cells)
        cell->setLookAndFeel(nullptr);
}

void QvTarvex_SeqPanel_Grid16::setAttachment(juce::AudioProcessorValueTreeState& state,
                                             const juce::String& parameterID, int index)
{
    // An index outside 0..15 is ignored; calling twice for one index keeps both attachments.
    if (juce::isPositiveAndBelow(index, QvStepRow16::numSteps))
        attachments.push_back(QvParamAttach::attach(state, parameterID, *cells[(size_t)index]));
}

void QvTarvex_SeqPanel_Grid16::setStartSize(int start, int size)
{
    QvStepRow16::dim(QvStepRow16::pointers(cells), start, size, stepAlpha);
}

void QvTarvex_SeqPanel_Grid16::setMidiLearnState(bool on)
{
    // With learn on, a click lands on the cell and toggles it directly, so the panel's painting
    // does not run.
    for (auto& cell : cells)
        cell->setInterceptsMouseClicks(on, false);
}

void QvTarvex_SeqPanel_Grid16::mouseEnter(const juce::MouseEvent& e)
{
    // Entering with a button held starts a new stroke, so the first cell reached toggles rather
    // than paints.
    newPress = true;
    handleMouse(e);
}

void QvTarvex_SeqPanel_Grid16::mouseDown(const juce::MouseEvent& e)
{
    newPress = true;
    handleMouse(e);
}

void QvTarvex_SeqPanel_Grid16::mouseExit(const juce::MouseEvent& e)
{
    // Leaving ends the toggle phase; the exit position still paints, falling on step 1 or 16 when
    // it lies outside the row.
    newPress = false;
    handleMouse(e);
}

void QvTarvex_SeqPanel_Grid16::mouseUp(const juce::MouseEvent& e)
{
    lastPosition = e.getPosition();
}

void QvTarvex_SeqPanel_Grid16::handleMouse(const juce::MouseEvent& e)
{
    lastPosition = e.getPosition();
    // No button held means nothing is written, and a zero width would divide by zero.
    if (!e.mods.isAnyMouseButtonDown() || getWidth() <= 0)
        return;
    // Example: x = 150 on a width of 400 gives r = 0.375.
    mouseDownHandler(e, (float)lastPosition.x / (float)getWidth());
}

void QvTarvex_SeqPanel_Grid16::mouseDownHandler(const juce::MouseEvent&, float r)
{
    // Falls back to step 16 when r is at or beyond the end of cell 15.
    int hit = QvStepRow16::numSteps - 1;
    // With cellFraction 0.0625 and r 0.375, i = 5 fails (0.375 < 0.375 is false) and i = 6 hits,
    // giving step 7; a negative r hits step 1.
    for (int i = 0; i < QvStepRow16::numSteps - 1; ++i)
        if (r < (float)(i + 1) * cellFraction)
        {
            hit = i;
            break;
        }

    auto& cell = *cells[(size_t)hit];
    if (newPress)
    {
        // sendNotification lets the attachment write the parameter.
        cell.setToggleState(!cell.getToggleState(), juce::sendNotification);
        paintState = cell.getToggleState();
        newPress = false;
    }
    else
    {
        // JUCE sends nothing when the state is unchanged, so only cells that differ get written.
        cell.setToggleState(paintState, juce::sendNotification);
    }
}

void QvTarvex_SeqPanel_Grid16::calcGuiBaseStuff()
{
    const int w = getWidth();
    const int cw = QvStepRow16::cellWidth(w);
    // Equal to cw / w. Example: if cellWidth gives 24 for w = 400, then 384 / 400 × 0.0625 = 0.06
    // per cell. A zero width falls back to 1/16.
    cellFraction = w > 0 ? ((float)(16 * cw) / (float)w) * 0.0625f : 0.0625f;
}

void QvTarvex_SeqPanel_Grid16::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvTarvex_SeqPanel_Grid16::resized()
{
    // Runs first so that cellFraction matches the new width before the cells are laid out.
    calcGuiBaseStuff();
    QvStepRow16::layout(QvStepRow16::pointers(cells), getWidth(), getHeight());
}
