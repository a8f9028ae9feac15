/*
 * Builds and lays out the grid-sequencer generator panel. It holds the cell row, which follows the
 * position Value, the direction bar, the On and Off value boxes, and speed and size menus styled
 * as on the step panel. Every control stays unbound until setAttachment ties each one to its
 * parameter. resized places the children from computeLayout, which reuses the step panel's
 * rectangles and adds the two boxes.
 */
#include "gui/mod/QvTarvex_ModPanel_GridSeq.h"
#include "gui/QvControlStyle.h"
#include "gui/mod/QvModLayout.h"
#include "gui/mod/QvTarvex_ModPanel_StepSeq.h"

QvTarvex_ModPanel_GridSeq::QvTarvex_ModPanel_GridSeq(int unit, juce::Value gridSeqPosition)
{
    unitIndex = unit;
    const auto u = unitColour(unitIndex);

    addAndMakeVisible(cellRow);
    cellRow.setUnitIndex(unitIndex);
    cellRow.setLedSource(gridSeqPosition);

    // Unit 0 gets radio group 1013 and unit 1 gets 1014, so each unit's bar has its own group ID.
    directionBar = std::make_unique<QvTarvex_ModPanel_SeqDirButton>(unitIndex, unitIndex == 0 ? 1013 : 1014);
    addAndMakeVisible(*directionBar);

    // The look writes the name followed by the value in percent.
    onKnob.setName("On Value ");
    offKnob.setName("Off Value ");
    for (auto* knob : {&onKnob, &offKnob})
    {
        addAndMakeVisible(*knob);
        QvControlStyle::numberBox(*knob, knobLookAndFeel, u, 0.35f);
    }

    QvTarvex_ModPanel_StepSeq::setUpSpeedAndSizeMenus(speedMenu, sizeMenu, menuLookAndFeel, u);
    addAndMakeVisible(speedMenu);
    addAndMakeVisible(sizeMenu);
    setOpaque(true);
}

// Attachments are released before the controls lose their look-and-feel. The look-and-feel members
// are declared first, so they outlive every control that points at them.
QvTarvex_ModPanel_GridSeq::~QvTarvex_ModPanel_GridSeq()
{
    offAttachment.reset();
    onAttachment.reset();
    sizeAttachment.reset();
    speedAttachment.reset();
    // JUCE asserts if a LookAndFeel is destroyed while a component still uses it, so each control
    // is unhooked here.
    for (juce::Component* c :
         std::initializer_list<juce::Component*>{&onKnob, &offKnob, &speedMenu, &sizeMenu})
        c->setLookAndFeel(nullptr);
}

void QvTarvex_ModPanel_GridSeq::setAttachment(juce::AudioProcessorValueTreeState& state,
                                              const juce::String& speedID, const juce::String& sizeID,
                                              const juce::String& stepPrefix, const juce::String& directionID,
                                              const juce::String& onValueID, const juce::String& offValueID)
{
    // Each attachment is reset before its replacement is made, so a second call drops the old
    // binding before a new one attaches to the same control.
    const auto none = QvParamAttach::ComponentId::none();
    speedAttachment.reset();
    speedAttachment =
        QvParamAttach::attach(state, speedID, speedMenu, "running speed of the step sequencer", none);
    sizeAttachment.reset();
    sizeAttachment = QvParamAttach::attach(state, sizeID, sizeMenu, "step size of the step sequencer", none);
    cellRow.setAttachment(state, stepPrefix);
    directionBar->setAttachment(state, directionID);
    onAttachment.reset();
    onAttachment = QvParamAttach::attach(state, onValueID, onKnob, "output value of ON grid", none);
    offAttachment.reset();
    offAttachment = QvParamAttach::attach(state, offValueID, offKnob, "output value of OFF grid", none);
}

QvTarvex_ModPanel_GridSeq::Layout QvTarvex_ModPanel_GridSeq::computeLayout(const juce::Component& panel)
{
    // The outline, cells, direction bar and menus come straight from the step panel's layout, so
    // both panels put them in the same places. The two box rectangles start empty.
    const auto shared = QvTarvex_ModPanel_StepSeq::computeLayout(panel);
    Layout l{shared.outline, shared.steps, shared.direction, shared.speed, shared.size, {}, {}};

    // The boxes lie over the upper band of the cell row, which the cells leave free.
    const int a = panel.proportionOfWidth(0.025f);
    // Example: a panel 400 x 300 whose cells are 360 wide from x 20 gives a = 10 and knobWidth =
    // trunc(154.8) = 154. The on box then starts at x 30, with its top at outline.y + 24 and its
    // bottom at 79.
    const int knobWidth = QvModLayout::trunc(l.cells.getWidth(), 0.43f);
    // The bottom is pinned at 26.3 % of the panel height whatever the top is. A top already below
    // that point leaves a box of zero height.
    l.onKnob = QvModLayout::withBottomAt(
        {l.cells.getX() + a, l.outline.getY() + panel.proportionOfHeight(0.08f), knobWidth, 0},
        panel.proportionOfHeight(0.263f));
    // The off box mirrors the on box, inset by a from the cells' right edge: 380 - 10 - 154 = 216
    // in the example.
    l.offKnob = l.onKnob.withX(l.cells.getRight() - a - knobWidth);
    return l;
}

void QvTarvex_ModPanel_GridSeq::resized()
{
    // The outline is handed to the base before the children are placed, because the base's paint
    // draws it.
    layout = computeLayout(*this);
    outline = layout.outline;
    cellRow.setBounds(layout.cells);
    directionBar->setBounds(layout.direction);
    speedMenu.setBounds(layout.speed);
    onKnob.setBounds(layout.onKnob);
    sizeMenu.setBounds(layout.size);
    offKnob.setBounds(layout.offKnob);
}
