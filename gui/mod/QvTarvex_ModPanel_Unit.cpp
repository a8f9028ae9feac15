/*
 * Builds one modulation unit: the LFO, step-sequencer and grid-sequencer panels, a type selector,
 * and a smoothing number box. Parameter IDs come from a family name, the 1-based unit number and a
 * suffix. A ParameterAttachment on the type parameter stores each new value atomically and queues
 * an async update. handleAsyncUpdate rounds that value into currentType, and modPanelResized then
 * shows only the matching panel in the generator area. resized recomputes the layout before
 * placing the children, so the shown panel always gets the current generator bounds.
 */
#include "gui/mod/QvTarvex_ModPanel_Unit.h"
#include "gui/QvControlStyle.h"
#include "laf/QvLookNames.h"
#include "gui/mod/QvModLayout.h"

namespace
{
// For example, unitId("mod_stepseq", 0, "_spd") gives "mod_stepseq1_spd"; the unit number is one
// more than the index.
juce::String unitId(const char* family, int unitIndex, const char* suffix = "")
{
    return juce::String(family) + juce::String(unitIndex + 1) + suffix;
}
} // namespace

QvTarvex_ModPanel_Unit::QvTarvex_ModPanel_Unit(juce::AudioProcessorValueTreeState& state, int unit,
                                               juce::Value lfoPhase, juce::Value lfoOutput,
                                               juce::Value stepSeqPosition, juce::Value gridSeqPosition)
    : unitIndex(unit)
{
    lfoPanel = std::make_unique<QvTarvex_ModPanel_Lfo>(state, unitIndex, lfoPhase, lfoOutput);
    addAndMakeVisible(*lfoPanel);
    stepSeqPanel = std::make_unique<QvTarvex_ModPanel_StepSeq>(unitIndex, stepSeqPosition);
    addAndMakeVisible(*stepSeqPanel);
    gridSeqPanel = std::make_unique<QvTarvex_ModPanel_GridSeq>(unitIndex, gridSeqPosition);
    addAndMakeVisible(*gridSeqPanel);

    stepSeqPanel->setAttachment(
        state, unitId("mod_stepseq", unitIndex, "_spd"), unitId("mod_stepseq", unitIndex, "_size"),
        unitId("mod_stepseq", unitIndex, "_step"), unitId("mod_stepseq", unitIndex, "_dir"));
    gridSeqPanel->setAttachment(
        state, unitId("mod_gridseq", unitIndex, "_spd"), unitId("mod_gridseq", unitIndex, "_size"),
        unitId("mod_gridseq", unitIndex, "_step"), unitId("mod_gridseq", unitIndex, "_dir"),
        unitId("mod_gridseq", unitIndex, "_onvalue"), unitId("mod_gridseq", unitIndex, "_offvalue"));

    const auto typeID = unitId("mod_typemenu", unitIndex);
    // The type parameter for unit 0 is "mod_typemenu1"; units get radio group ids 1009 or 1010 by
    // the same index test as the sequencer bars.
    typeSelector = std::make_unique<QvTarvex_ModPanel_ModTypeButton>(unitIndex, unitIndex == 0 ? 1009 : 1010);
    typeSelector->setAttachment(state, typeID);
    addAndMakeVisible(*typeSelector);

    // The shown panel follows the type parameter by every path (click, undo, automation, preset); the
    // callback may come from the thread of the change, so the switch happens on the message thread.
    if (auto* typeParameter = state.getParameter(typeID))
    {
        // If the type parameter is missing, there is no follower and currentType stays 0, so the
        // LFO panel shows.
        typeFollower = std::make_unique<juce::ParameterAttachment>(
            *typeParameter,
            [this](float value)
            {
                // The value is stored atomically because the callback may run off the message
                // thread. Cancelling before triggering collapses a burst of changes into one
                // update that reads the latest value.
                pendingType = value;
                cancelPendingUpdate();
                triggerAsyncUpdate();
            },
            state.undoManager);
        // The current type goes through the same callback, so the first async update shows the
        // stored type rather than the default 0.
        typeFollower->sendInitialUpdate();
    }

    const auto u = QvTarvex_ModPanel_Base::unitColour(unitIndex);
    addAndMakeVisible(smoothKnob);
    smoothKnob.setName(QvLookNames::smooth); // the number box shows it as a percentage
    QvControlStyle::numberBox(smoothKnob, numberBoxLookAndFeel, u);
    smoothAttachment = QvParamAttach::attach(state, unitId("mod_smooth", unitIndex), smoothKnob,
                                             "smoothing output values of this modulator unit");
    setOpaque(true);
}

QvTarvex_ModPanel_Unit::~QvTarvex_ModPanel_Unit()
{
    // Any queued switch is cancelled first. The attachments and the type follower are then
    // released before the panels and the selector they drive.
    cancelPendingUpdate();
    smoothAttachment.reset();
    typeFollower.reset();
    typeSelector.reset();
    gridSeqPanel.reset();
    stepSeqPanel.reset();
    lfoPanel.reset();
    smoothKnob.setLookAndFeel(nullptr);
}

void QvTarvex_ModPanel_Unit::handleAsyncUpdate()
{
    // The float is rounded to an index: 1.0 selects the step sequencer and 2.0 the grid sequencer.
    currentType = juce::roundToInt(pendingType.load());
    modPanelResized();
}

void QvTarvex_ModPanel_Unit::modPanelResized()
{
    // The array order must match the type values: 0 is the LFO, 1 the step sequencer, 2 the grid
    // sequencer.
    juce::Component* panels[] = {lfoPanel.get(), stepSeqPanel.get(), gridSeqPanel.get()};
    for (auto* panel : panels)
        panel->setVisible(false);
    // A type outside 0..2 leaves every panel hidden.
    if (juce::isPositiveAndBelow(currentType, 3))
    {
        panels[currentType]->setVisible(true);
        // Only the shown panel gets the generator bounds; hidden panels keep whatever bounds they
        // last had.
        panels[currentType]->setBounds(layout.generator);
    }
}

QvTarvex_ModPanel_Unit::Layout QvTarvex_ModPanel_Unit::computeLayout(const juce::Component& unit)
{
    using QvModLayout::trunc;
    const int w = unit.getWidth();
    Layout l;

    // The left column ends at about 18% of the width (near x = 90 for a width of 500) and is inset
    // by 1.4% of the width, at least 1 pixel.
    auto column = unit.getLocalBounds().withRight(trunc(w, 0.18f));
    column = column.reduced(juce::jmax(1, unit.proportionOfWidth(0.014f)));

    // Cutting off the top 67% leaves the smoothing box in the bottom third of the column.
    l.smoothBox = column.withTrimmedTop(trunc(column.getHeight(), 0.67f));
    const int m2 = juce::jmax(1, unit.proportionOfHeight(0.03f));
    const auto inner = l.smoothBox.reduced(m2);
    // Inside the box, the label takes the top 45% and the knob area the rest.
    l.knobArea = inner.withTrimmedTop(trunc(inner.getHeight(), 0.45f));
    l.label = QvModLayout::withBottomAt(inner, l.knobArea.getY());

    // The type column ends 5% of the height above the smoothing box.
    l.column = QvModLayout::withBottomAt(column, l.smoothBox.getY() - unit.proportionOfHeight(0.05f));
    // jmin stops the generator from starting past the right edge, so its width w - gx never goes
    // negative.
    const int gx = juce::jmin(l.column.getRight() + 1, w);
    l.generator = {gx, 0, w - gx, unit.getHeight()};

    l.typeSelector = l.column.reduced(juce::jmax(1, unit.proportionOfHeight(0.04f)));
    const auto& k = l.knobArea;
    // The knob is inset sideways by 10% of the knob area width on each side (at least 1 pixel) and
    // by 1 pixel vertically; jmax keeps both sizes non-negative.
    const int c = juce::jmax(1, trunc(k.getWidth(), 0.1f));
    l.smoothKnob = {k.getX() + c, k.getY() + 1, juce::jmax(0, k.getWidth() - 2 * c),
                    juce::jmax(0, k.getHeight() - 2)};
    return l;
}

void QvTarvex_ModPanel_Unit::calcGuiBaseStuff()
{
    layout = computeLayout(*this);
}

void QvTarvex_ModPanel_Unit::resized()
{
    // The layout must be computed first, because modPanelResized reads layout.generator.
    calcGuiBaseStuff();
    typeSelector->setBounds(layout.typeSelector);
    smoothKnob.setBounds(layout.smoothKnob);
    modPanelResized();
}

void QvTarvex_ModPanel_Unit::paint(juce::Graphics& g)
{
    const auto u = QvTarvex_ModPanel_Base::unitColour(unitIndex).withAlpha(0.8f);
    // Painting uses the stored layout: a rounded outline round the type column and round the
    // smoothing box.
    g.fillAll(mainBgColor_);
    g.setColour(u);
    g.drawRoundedRectangle(layout.column.toFloat(), 4.0f, 1.0f);
    g.drawRoundedRectangle(layout.smoothBox.toFloat(), 4.0f, 1.0f);
    // The font height is 95% of the label height, and the text may squeeze down to 30% of its
    // width to fit on one line.
    g.setFont(juce::Font("Robot Medium", (float)QvModLayout::trunc(layout.label.getHeight(), 0.95f),
                         juce::Font::bold));
    g.drawFittedText("Smooth", layout.label, juce::Justification::centred, 1, 0.3f);
}
