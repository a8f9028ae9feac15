/*
 * Builds the generator panel of a step sequencer: a row of step bars, a direction bar, and speed
 * and size menus coloured in the unit's colour. Call setAttachment after construction to bind all
 * four controls to parameters. resized applies computeLayout to the children. The menu setup and
 * the layout are static and take their menus or panel as arguments, so another panel can reuse
 * them. The destructor drops the menu attachments before it detaches the menus' look.
 */
#include "gui/mod/QvTarvex_ModPanel_StepSeq.h"
#include "engine/QvStepSeqBase.h"
#include "gui/mod/QvModLayout.h"

QvTarvex_ModPanel_StepSeq::QvTarvex_ModPanel_StepSeq(int unit, juce::Value stepSeqPosition)
{
    unitIndex = unit;
    stepRow = std::make_unique<QvTarvex_ModPanel_MultiSlider>(stepSeqPosition, unitIndex);
    addAndMakeVisible(*stepRow);
    // Each unit index passes its own radio group id: 1013 for unit 0 and 1014 for any other.
    directionBar = std::make_unique<QvTarvex_ModPanel_SeqDirButton>(unitIndex, unitIndex == 0 ? 1013 : 1014);
    addAndMakeVisible(*directionBar);
    setUpSpeedAndSizeMenus(speedMenu, sizeMenu, menuLookAndFeel, unitColour(unitIndex));
    addAndMakeVisible(speedMenu);
    addAndMakeVisible(sizeMenu);
    setOpaque(true);
}

QvTarvex_ModPanel_StepSeq::~QvTarvex_ModPanel_StepSeq()
{
    // The attachments are released before the menus lose their look, so no parameter update drives
    // a menu during teardown.
    speedAttachment.reset();
    sizeAttachment.reset();
    speedMenu.setLookAndFeel(nullptr);
    sizeMenu.setLookAndFeel(nullptr);
}

void QvTarvex_ModPanel_StepSeq::setUpSpeedAndSizeMenus(juce::ComboBox& speed, juce::ComboBox& size,
                                                       QvCLAF_FlatMenu& look, juce::Colour u)
{
    // Both menus get the same styling: the background comes from the shared main colour, and the
    // text and half-transparent outline come from the unit colour.
    for (auto* menu : {&speed, &size})
    {
        menu->setLookAndFeel(&look);
        menu->setScrollWheelEnabled(true);
        menu->setColour(juce::ComboBox::backgroundColourId, mainBgColor_);
        menu->setColour(juce::ComboBox::textColourId, u);
        menu->setColour(juce::ComboBox::outlineColourId, u.withAlpha(0.5f));
    }
    // The popup colours go on the shared look rather than on each menu, so both menus' popups pick
    // them up: a darkened unit-colour background with background-coloured text.
    look.setColour(juce::PopupMenu::backgroundColourId, u.darker(0.5f));
    look.setColour(juce::PopupMenu::textColourId, mainBgColor_);
    look.setColour(juce::PopupMenu::highlightedTextColourId, u.brighter(0.15f));
    look.setColour(juce::PopupMenu::highlightedBackgroundColourId, mainBgColor_);

    // ComboBox item ids must be non-zero, so speed value v gets id v + 1.
    for (int v = 0; v < QvStepSeqBase::numSpeeds; ++v)
        speed.addItem(QvStepSeqBase::getSpeedName(v), v + 1);
    // Size ids are shifted so the smallest size gets id 1: steps == minSize gives id 1, and
    // minSize + 3 gives id 4.
    for (int steps = QvStepSeqBase::minSize; steps <= QvStepSeqBase::numSteps; ++steps)
        size.addItem("Size " + juce::String(steps), steps - QvStepSeqBase::minSize + 1);
}

void QvTarvex_ModPanel_StepSeq::setAttachment(juce::AudioProcessorValueTreeState& state,
                                              const juce::String& speedID, const juce::String& sizeID,
                                              const juce::String& stepPrefix, const juce::String& directionID)
{
    // Each attachment is reset before it is rebuilt, so a second call rebinds the menus instead of
    // stacking two attachments on one menu.
    speedAttachment.reset();
    speedAttachment = QvParamAttach::attach(state, speedID, speedMenu, "running speed of the step sequencer",
                                            QvParamAttach::ComponentId::none());
    sizeAttachment.reset();
    sizeAttachment = QvParamAttach::attach(state, sizeID, sizeMenu, "step size of the step sequencer",
                                           QvParamAttach::ComponentId::none());
    // The step row and the direction bar do their own binding from the step prefix and the
    // direction ID.
    stepRow->setAttachment(state, stepPrefix);
    directionBar->setAttachment(state, directionID);
}

QvTarvex_ModPanel_StepSeq::Layout QvTarvex_ModPanel_StepSeq::computeLayout(const juce::Component& panel)
{
    using QvModLayout::trunc;
    const int w = panel.getWidth();
    const auto pw = [&panel](float f) { return panel.proportionOfWidth(f); };
    const auto ph = [&panel](float f) { return panel.proportionOfHeight(f); };

    Layout l;
    l.outline = QvModLayout::outlineOf(panel);
    const int oh = l.outline.getHeight();

    // The step area is the outline shrunk on every side by 8% of the outline height, then cut at
    // the bottom by 27% of that height; jmin keeps the height from going negative.
    l.steps = l.outline.reduced(trunc(oh, 0.08f));
    l.steps.setHeight(l.steps.getHeight() - juce::jmin(trunc(oh, 0.27f), l.steps.getHeight()));

    // dirWidth is what remains after taking 55% of the step width, so about 45%: a step width of
    // 400 leaves 180.
    const int dirWidth =
        l.steps.getWidth() - juce::jmin(trunc(l.steps.getWidth(), 0.55f), l.steps.getWidth());
    // The direction bar starts at the step row's left plus 1.5% of the panel width and at least
    // one pixel below the step row, and gets 88% of the panel height as its bottom via
    // withBottomAt.
    l.direction = QvModLayout::withBottomAt(
        {l.steps.getX() + pw(0.015f), l.steps.getBottom() + juce::jmax(1, ph(0.07f)), dirWidth, 0},
        ph(0.88f));

    // The speed menu sits 5% of the width right of the direction bar, 18% wide and 1 pixel inside
    // its top and bottom; jmax stops a very short bar from giving a negative height.
    l.speed = {l.direction.getRight() + pw(0.05f), l.direction.getY() + 1, trunc(w, 0.18f),
               juce::jmax(0, l.direction.getHeight() - 2)};
    // The size menu copies the speed menu's size one more 5% gap to the right.
    l.size = l.speed.withX(l.speed.getRight() + pw(0.05f));
    return l;
}

void QvTarvex_ModPanel_StepSeq::resized()
{
    layout = computeLayout(*this);
    // The outline is also copied into the inherited outline field.
    outline = layout.outline;
    stepRow->setBounds(layout.steps);
    directionBar->setBounds(layout.direction);
    speedMenu.setBounds(layout.speed);
    sizeMenu.setBounds(layout.size);
}
