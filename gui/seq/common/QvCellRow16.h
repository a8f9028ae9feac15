#pragma once

#include "gui/QvParamAttach.h"
#include "gui/QvTarvex_GuiCommon.h"
#include "gui/seq/common/QvStepRow16.h"
#include <functional>
#include <type_traits>

/** A row of 16 per-step cells of one kind, the shape every engine's step rows share: it builds the cells,
    binds them to their steps' parameters, dims the cells outside the step window and lays them out, one
    to a QvStepRow16 cell, on the panel background.

    A cell is either a control that binds itself (it has setAttachment(state, id...)) or a plain slider,
    button or combo box, which the row binds through QvParamAttach and whose attachments it owns. The
    calls passed on to every cell (setCurScaleTable, setCurRootTranspState, buttonStateResync) exist only
    for cells that have them. Cells that show a step name (setKnobName) are named "1" to "16".
    Message thread only. */
template <typename Cell> class QvCellRow16 : public QvTarvex_GuiCommon
{
public:
    static constexpr int numSteps = QvStepRow16::numSteps;
    /** Builds the cell of step index (0..15). */
    using CellMaker = std::function<std::unique_ptr<Cell>(int index)>;

    /** makeCell builds the cells; without one they are default-built. */
    explicit QvCellRow16(const CellMaker& makeCell = nullptr)
    {
        for (int i = 0; i < numSteps; ++i)
        {
            auto& cell = cells[(size_t)i];
            cell = makeCell != nullptr ? makeCell(i) : std::make_unique<Cell>();
            nameStep(*cell, i, 0);
            addAndMakeVisible(*cell);
        }
        setOpaque(true);
    }

    Cell& getCell(int index) { return *cells[(size_t)index]; }

    /** Binds cell index to parameterID, which becomes its component ID; an index outside the row is
        ignored. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, int index)
    {
        if (juce::isPositiveAndBelow(index, numSteps))
            bind(state, *cells[(size_t)index], parameterID);
    }

    /** For cells bound to two parameters (a knob and its lock). */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& firstID,
                       const juce::String& secondID, int index)
    {
        if (juce::isPositiveAndBelow(index, numSteps))
            cells[(size_t)index]->setAttachment(state, firstID, secondID);
    }

    /** Binds cell i (0..15) to prefix + (i + 1) in place of the row's earlier bindings. */
    void setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& prefix)
    {
        attachments.clear();
        for (int i = 0; i < numSteps; ++i)
            bind(state, *cells[(size_t)i], QvStepRow16::stepParamID(prefix, i));
    }

    void setStartSize(int start, int size)
    {
        QvStepRow16::dim(QvStepRow16::pointers(cells), start, size, stepAlpha);
    }

    void setCurScaleTable(const juce::String& text)
    {
        for (auto& cell : cells)
            cell->setCurScaleTable(text);
    }

    void setCurRootTranspState(int source)
    {
        for (auto& cell : cells)
            cell->setCurRootTranspState(source);
    }

    /** Lights every cell's button of its parameter's value again (after the panel was hidden). */
    void buttonStateResync()
    {
        for (auto& cell : cells)
            cell->buttonStateResync();
    }

    void paint(juce::Graphics& g) override { g.fillAll(mainBgColor_); }

    void resized() override
    {
        if (cellGap <= 0.0f)
        {
            QvStepRow16::layout(QvStepRow16::pointers(cells), getWidth(), getHeight(), bottomInset);
            return;
        }
        const int c = QvStepRow16::cellWidth(getWidth()), g = getPropWidthInt(cellGap);
        for (int i = 0; i < numSteps; ++i)
            cells[(size_t)i]->setBounds(i * c + g, 0, juce::jmax(0, c - 2 * g), getHeight());
    }

protected:
    /** Draws every cell with a look of type Look, which the row keeps; returns it for its colours. */
    template <typename Look> Look& setCellLook()
    {
        auto look = std::make_unique<Look>();
        for (auto& cell : cells)
            cell->setLookAndFeel(look.get());
        cellLook = std::move(look);
        return static_cast<Look&>(*cellLook);
    }

    /** The tooltip the row's attachments give their cells. */
    void setCellTooltip(const juce::String& text) { cellTooltip = text; }
    /** Leaves fraction x the row's width free on both sides of every cell, the full height. */
    void setCellGap(float fractionOfWidth) { cellGap = fractionOfWidth; }
    /** Leaves pixels of background under every cell. */
    void setBottomInset(int pixels) { bottomInset = pixels; }

    // Declared in this order so the look outlives the cells and the cells their attachments.
    std::unique_ptr<juce::LookAndFeel> cellLook;
    std::array<std::unique_ptr<Cell>, QvStepRow16::numSteps> cells;

private:
    struct Unbound
    {
    };
    using Attachment = std::conditional_t<
        std::is_base_of_v<juce::Slider, Cell>, QvParamAttach::SliderAttachment,
        std::conditional_t<std::is_base_of_v<juce::Button, Cell>, QvParamAttach::ButtonAttachment,
                           std::conditional_t<std::is_base_of_v<juce::ComboBox, Cell>,
                                              QvParamAttach::ComboBoxAttachment, Unbound>>>;

    void bind(juce::AudioProcessorValueTreeState& state, Cell& cell, const juce::String& parameterID)
    {
        if constexpr (std::is_same_v<Attachment, Unbound>)
            cell.setAttachment(state, parameterID);
        else
            attachments.push_back(QvParamAttach::attach(state, parameterID, cell, cellTooltip));
    }

    template <typename C>
    static auto nameStep(C& cell, int index, int) -> decltype(cell.setKnobName(juce::String()), void())
    {
        cell.setKnobName(juce::String(index + 1));
    }
    template <typename C> static void nameStep(C&, int, long) {}

    std::vector<std::unique_ptr<Attachment>> attachments;
    juce::String cellTooltip;
    float cellGap = 0.0f;
    int bottomInset = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCellRow16)
};
