/*
 * Lays out sixteen toggle cells in one row, with a light label stacked over each, and takes all
 * pointer input on the row itself. Mouse events reach mouseDownHandler through handleMouse, and
 * cellAt maps the pointer's x fraction to a cell using the left edges that resized stores in
 * cellLeft. pressFlag, set on enter and on down, makes the first handled event toggle a cell and
 * later ones copy paintingState. setLedSource's Value schedules an async update that moves the
 * tint between the lights.
 */
#include "gui/mod/GridSeq_GridButton.h"
#include "gui/mod/QvModLayout.h"
#include "gui/mod/QvTarvex_ModPanel_Base.h"

const juce::Colour GridSeq_GridButton::lightColour{0x50ff8080};

GridSeq_GridButton::GridSeq_GridButton()
{
    for (int k = 0; k < numCells; ++k)
    {
        auto& cell = cells[(size_t)k];
        addAndMakeVisible(cell);
        cell.setLookAndFeel(&cellLookAndFeel);
        cell.setClickingTogglesState(true);
        // The row takes every mouse event and acts on the cell under the pointer.
        cell.setInterceptsMouseClicks(false, false);
        cell.setButtonText(juce::String(k + 1));

        auto& light = lights[(size_t)k];
        light.setInterceptsMouseClicks(false, false);
        addAndMakeVisible(light); // above its cell
    }
    setOpaque(true);
}

GridSeq_GridButton::~GridSeq_GridButton()
{
    // Stops a queued tint update and detaches from the position Value, so neither can reach this
    // object during its destruction.
    cancelPendingUpdate();
    position.removeListener(this);
    for (auto& a : attachments)
        a.reset();
    // Each cell points at cellLookAndFeel, so the pointer is cleared before the members are torn
    // down.
    for (auto& cell : cells)
        cell.setLookAndFeel(nullptr);
}

void GridSeq_GridButton::setUnitIndex(int unit)
{
    unitIndex = unit;
    const auto u = QvTarvex_ModPanel_Base::unitColour(unitIndex);
    for (auto& cell : cells)
    {
        cell.setColour(juce::TextButton::buttonOnColourId, u.brighter(0.2f));
        cell.setColour(juce::TextButton::buttonColourId, u.withAlpha(0.2f));
        cell.setColour(juce::TextButton::textColourOnId, u);
        cell.setColour(juce::TextButton::textColourOffId, u.withAlpha(0.3f));
    }
}

void GridSeq_GridButton::setLedSource(const juce::Value& source)
{
    // Removing the listener first keeps a single registration when the source is set more than
    // once.
    position.removeListener(this);
    position.referTo(source);
    position.addListener(this);
}

void GridSeq_GridButton::setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& prefix)
{
    for (int k = 0; k < numCells; ++k)
    {
        // The old binding goes before the new one takes the cell; with prefix "step" the IDs are
        // "step1" to "step16".
        attachments[(size_t)k].reset();
        attachments[(size_t)k] = QvParamAttach::attach(state, prefix + juce::String(k + 1), cells[(size_t)k],
                                                       {}, QvParamAttach::ComponentId::none());
    }
}

void GridSeq_GridButton::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void GridSeq_GridButton::resized()
{
    const int w = getWidth(), h = getHeight();
    // Each cell is a sixteenth of the width, and x0 centres the row in what is left over; cells
    // fill the height below the top 40%.
    const int cw = QvModLayout::trunc(w, 0.0625f);
    const int top = juce::jmin(QvModLayout::trunc(h, 0.4f), h);
    const int x0 = QvModLayout::trunc(w - numCells * cw, 0.5f);
    for (int k = 0; k < numCells; ++k)
    {
        const juce::Rectangle<int> r{x0 + k * cw, top, cw, h - top};
        cells[(size_t)k].setBounds(r);
        lights[(size_t)k].setBounds(r);
        // Left edges are kept as fractions of the width, so they compare directly with
        // handleMouse's x fraction. For w = 320, cells are 20 px wide, x0 is 0 and cellLeft[k] = k
        // / 16.
        cellLeft[(size_t)k] = (float)r.getX() / (float)w;
    }
}

void GridSeq_GridButton::mouseEnter(const juce::MouseEvent& e)
{
    // Entering with a button held starts a new press, so the cell under the pointer toggles.
    pressFlag = true;
    handleMouse(e);
}

void GridSeq_GridButton::mouseDown(const juce::MouseEvent& e)
{
    pressFlag = true;
    handleMouse(e);
}

void GridSeq_GridButton::mouseExit(const juce::MouseEvent& e)
{
    // Cleared on leaving, so the next event seen with a button held paints instead of toggling.
    pressFlag = false;
    handleMouse(e);
}

void GridSeq_GridButton::handleMouse(const juce::MouseEvent& e)
{
    // The release event still carries its button; what counts is whether one is held now.
    if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown() && getWidth() > 0)
        mouseDownHandler(e, (float)e.getPosition().x / (float)getWidth());
}

// With w = 320, r = 0.1 is not below cellLeft[1] = 0.0625 but is below cellLeft[2] = 0.125, so it
// returns 1 (the second cell).
int GridSeq_GridButton::cellAt(float r) const
{
    // Left of the first cell counts as cell 1, right of the last as cell 16; the height does not matter.
    for (int k = 1; k < numCells; ++k)
        if (r < cellLeft[(size_t)k])
            return k - 1;
    return numCells - 1;
}

void GridSeq_GridButton::mouseDownHandler(const juce::MouseEvent&, float relativeX)
{
    auto& cell = cells[(size_t)cellAt(relativeX)];
    if (pressFlag)
    {
        // The first event of a press toggles; the rest of the drag paints that new state.
        cell.setToggleState(!cell.getToggleState(), juce::sendNotification);
        paintingState = cell.getToggleState();
        pressFlag = false;
    }
    else
    {
        // sendNotification lets the cell's attachment pass the state to its parameter; a cell
        // already in that state does not change.
        cell.setToggleState(paintingState, juce::sendNotification);
    }
}

void GridSeq_GridButton::valueChanged(juce::Value&)
{
    // Cancelling first folds a burst of position changes into one update on the message thread.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void GridSeq_GridButton::tint(int cell, bool on)
{
    // Out-of-range cells, including litCell = -1, are ignored.
    if (juce::isPositiveAndBelow(cell, numCells))
        lights[(size_t)cell].setColour(juce::Label::backgroundColourId,
                                       on ? lightColour : juce::Colours::transparentBlack);
}

void GridSeq_GridButton::handleAsyncUpdate()
{
    // The position is read as text and truncated, so "3.7" lights the fourth cell (index 3).
    const int p = (int)position.toString().getFloatValue();
    if (p == shownPosition)
        return;
    shownPosition = p;
    // The old light is cleared before the new one is set, so at most one cell stays tinted.
    tint(litCell, false);
    // A position outside the cells tints none.
    litCell = juce::isPositiveAndBelow(p, numCells) ? p : -1;
    tint(litCell, true);
}
