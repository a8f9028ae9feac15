/*
 * Builds one modulation-matrix slot. The constructor fills five combo boxes from fixed lists and
 * the ModTargets table, styles the toggles and knobs, and adds them as children. setAttachment
 * binds each control to one parameter in Position order, with its tooltip. handleModMenuVisibility
 * picks the menus to show and runs after construction, after attaching, on every toggle click and
 * on every change to the target or engine menu. computeLayout depends only on the size and feeds
 * resized.
 */
#include "gui/mod/QvModAssignPanel.h"
#include "gui/QvControlStyle.h"
#include "gui/mod/QvModLayout.h"
#include "engine/ModTargets.h"

namespace
{
// Indexes suffixes, tooltips and setAttachment's ids, so all three must follow this order.
enum Position
{
    source,
    target,
    targetSeq,
    targetMidi,
    targetCc,
    depth,
    minimum,
    range,
    engineSwitch,
    engineTarget,
    numPositions
};

// Slot 2 with "_depth" gives "modmatrix2_depth".
const char* const suffixes[numPositions] = {"_source",         "_target",     "_target_seq", "_target_midi",
                                            "_target_cc",      "_depth",      "_min",        "_range",
                                            "_seqemenubutton", "_target_seqe"};

const char* const tooltips[numPositions] = {
    "modulation source",
    "modulation target menu1, you can choose target param with menu2",
    "modulation target menu2, for sequencer params",
    "modulation target menu2, for midi params",
    "modulation target menu2, for midi cc",
    "modulation depth ( -100 to +100% )",
    "minimum value of modulation signal ( 0 to 100% )",
    "value range of modulation signal ( 0 to 100% )",
    "turn on this, mod target menu for sequencer engine will show up",
    "modulation target menu for sequencer engine params",
};

// The target menu's items are the kinds of target, by parameter value.
using Kind = ModTargets::Kind;
constexpr int noTarget = (int)Kind::none;

/** The items of a kind's menu, value by value: its targets from the engine's table between the blank
    value 0 and the blank values that fill it up to its size. */
juce::StringArray menuItems(Kind kind, int size)
{
    // Item 0 is blank for value 0. For example, three sequencer targets with size 8 give the
    // blank, three texts and four more blanks; the loop only pads and never trims.
    juce::StringArray items{ModTargets::blankMenuText};
    for (const auto& target : ModTargets::targets)
        if (target.kind == kind)
            items.add(target.menuText);
    while (items.size() < size)
        items.add(ModTargets::blankMenuText);
    return items;
}

/** Item index i stands for parameter value i: the framework's attachment maps them one to one when the
    item count equals the parameter's number of values. */
void fill(juce::ComboBox& menu, const juce::StringArray& items)
{
    // Item IDs start at 1 because a ComboBox reserves ID 0 for no selection; the indices still
    // start at 0.
    menu.addItemList(items, 1);
}
} // namespace

juce::StringArray QvModAssignPanel::parameterIDs(int slot)
{
    juce::StringArray ids;
    for (const auto* suffix : suffixes)
        ids.add("modmatrix" + juce::String(slot) + suffix);
    return ids;
}

QvModAssignPanel::QvModAssignPanel()
{
    const auto c = modMatrixPanelColor_;

    sourceToggle.setClickingTogglesState(true);
    sourceToggle.setLookAndFeel(&sourceLookAndFeel);
    engineToggle.setClickingTogglesState(true);
    engineToggle.setLookAndFeel(&toggleLookAndFeel);
    // Both buttons are cast to TextButton* so they fit one initializer list; engineToggle is a
    // QvUserClickButton.
    for (auto* toggle : {(juce::TextButton*)&sourceToggle, (juce::TextButton*)&engineToggle})
    {
        toggle->setColour(juce::TextButton::buttonColourId, c.withAlpha(0.16f));
        toggle->setColour(juce::TextButton::buttonOnColourId, c.brighter(0.15f));
        toggle->setColour(juce::TextButton::textColourOffId, c.withAlpha(0.7f));
        toggle->setColour(juce::TextButton::textColourOnId, mainBgColor_);
        toggle->addListener(this);
    }

    // handleModMenuVisibility compares the selected index with Kind values, so this order must
    // agree with Kind's.
    fill(targetMenu, {"----", "SEQ", "MIDI", "CC"});
    fill(seqMenu, menuItems(Kind::sequencer, ModTargets::sequencerMenuSize));
    fill(midiMenu, menuItems(Kind::midi, ModTargets::midiMenuSize));
    // Value v sends controller v - 1, so the 128 values offer controllers 0..126.
    juce::StringArray controllers{"----"};
    for (int cc = 0; cc < ModTargets::controllerMenuSize - 1; ++cc)
        controllers.add("CC" + juce::String(cc));
    fill(ccMenu, controllers);
    fill(engineMenu, menuItems(Kind::engineParameter, ModTargets::engineMenuSize));

    for (auto* menu : {&targetMenu, &seqMenu, &midiMenu, &ccMenu, &engineMenu})
    {
        menu->setEditableText(false);
        menu->setJustificationType(juce::Justification::centredLeft);
        menu->setScrollWheelEnabled(true);
        menu->setLookAndFeel(&menuLookAndFeel);
        menu->setColour(juce::ComboBox::backgroundColourId, mainBgColor_);
        menu->setColour(juce::ComboBox::textColourId, c);
        menu->setColour(juce::ComboBox::outlineColourId, c.withAlpha(0.5f));
    }
    // These colours are set on the shared look-and-feel, so all five menus' popups get them.
    menuLookAndFeel.setColour(juce::PopupMenu::backgroundColourId, c.brighter(0.1f));
    menuLookAndFeel.setColour(juce::PopupMenu::textColourId, mainBgColor_.darker(0.1f));
    menuLookAndFeel.setColour(juce::PopupMenu::highlightedTextColourId, c.brighter(0.15f));
    menuLookAndFeel.setColour(juce::PopupMenu::highlightedBackgroundColourId, mainBgColor_);
    // Only these two menus decide which menus are shown; changes in the second menus need no
    // update.
    targetMenu.addListener(this);
    engineMenu.addListener(this);

    // The depth knob turns further than the others: from 1.05 pi to 2.95 pi.
    const float pi = juce::MathConstants<float>::pi;
    depthKnob.setLookAndFeel(&depthLookAndFeel);
    depthKnob.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
    depthKnob.setTextBoxStyle(juce::Slider::NoTextBox, true, 20, 20);
    depthKnob.setRotaryParameters(1.05f * pi, 2.95f * pi, true);
    QvControlStyle::knobColours(depthKnob, c);

    minKnob.setName("Min");
    rangeKnob.setName("Rng");
    for (auto* knob : {&minKnob, &rangeKnob})
        QvControlStyle::numberBox(*knob, minRangeLookAndFeel, c);

    // Stacking order: later ones in front.
    for (juce::Component* control : std::initializer_list<juce::Component*>{
             &sourceToggle, &targetMenu, &seqMenu, &midiMenu, &ccMenu, &engineMenu, &depthKnob, &minKnob,
             &rangeKnob, &engineToggle})
        addAndMakeVisible(control);

    // Sets the initial visibility from the default selections before any parameter is attached.
    handleModMenuVisibility();
    setOpaque(true);
}

QvModAssignPanel::~QvModAssignPanel()
{
    // Listeners are removed and bindings dropped first, so no callback or parameter update reaches
    // controls that are being destroyed.
    for (auto* toggle : {(juce::TextButton*)&sourceToggle, (juce::TextButton*)&engineToggle})
        toggle->removeListener(this);
    targetMenu.removeListener(this);
    engineMenu.removeListener(this);

    sourceAttachment.reset();
    targetAttachment.reset();
    seqAttachment.reset();
    midiAttachment.reset();
    ccAttachment.reset();
    depthAttachment.reset();
    minAttachment.reset();
    rangeAttachment.reset();
    engineToggleAttachment.reset();
    engineAttachment.reset();

    // Each child drops its pointer to this panel's look-and-feel objects while they still exist.
    for (auto* child : getChildren())
        child->setLookAndFeel(nullptr);
}

void QvModAssignPanel::setAttachment(juce::AudioProcessorValueTreeState& state, const juce::StringArray& ids)
{
    // With the wrong number of IDs, debug builds stop here and release builds return, keeping the
    // old bindings.
    jassert(ids.size() == numPositions);
    if (ids.size() != numPositions)
        return;

    const auto attach = [&state, &ids](auto& attachment, int position, auto& control)
    {
        // The old binding is released before a new one takes the control.
        attachment.reset();
        attachment = QvParamAttach::attach(state, ids[position], control, tooltips[position]);
    };
    attach(sourceAttachment, source, sourceToggle);
    attach(targetAttachment, target, targetMenu);
    attach(seqAttachment, targetSeq, seqMenu);
    attach(midiAttachment, targetMidi, midiMenu);
    attach(ccAttachment, targetCc, ccMenu);
    attach(depthAttachment, depth, depthKnob);
    attach(minAttachment, minimum, minKnob);
    attach(rangeAttachment, range, rangeKnob);
    attach(engineToggleAttachment, engineSwitch, engineToggle);
    attach(engineAttachment, engineTarget, engineMenu);
    // Attaching loads the stored values into the controls, so the visible menus are chosen again
    // from those values.
    handleModMenuVisibility();
}

bool QvModAssignPanel::showsEngineTargets(bool engineSwitchOn, int targetValue, int engineTargetValue)
{
    // For example, switch on with a target of SEQ and engine target 0 gives false, so the target
    // menus stay visible. Switch on with no target gives true, and switch off always gives false.
    return engineSwitchOn && !(engineTargetValue == 0 && targetValue != noTarget);
}

void QvModAssignPanel::handleModMenuVisibility()
{
    const int t = targetMenu.getSelectedItemIndex();
    const bool engineMode =
        showsEngineTargets(engineToggle.getToggleState(), t, engineMenu.getSelectedItemIndex());

    engineMenu.setVisible(engineMode);
    targetMenu.setVisible(!engineMode);
    seqMenu.setVisible(!engineMode && t == (int)Kind::sequencer);
    midiMenu.setVisible(!engineMode && t == (int)Kind::midi);
    ccMenu.setVisible(!engineMode && t == (int)Kind::controller);
}

void QvModAssignPanel::buttonClicked(juce::Button* button)
{
    // Switched on by the user: the engine target replaces the other one, which would play otherwise.
    if (button == &engineToggle && engineToggle.isUserClick() && engineToggle.getToggleState() &&
        targetMenu.getSelectedItemIndex() != noTarget)
        targetMenu.setSelectedItemIndex(noTarget, juce::sendNotificationSync);
    handleModMenuVisibility();
}

void QvModAssignPanel::comboBoxChanged(juce::ComboBox*)
{
    handleModMenuVisibility();
}

// Works from the size alone: source on the left, Min and Rng stacked next to it, the target and
// second menus in a column, and the depth knob on the right.
QvModAssignPanel::Layout QvModAssignPanel::computeLayout(int w, int h)
{
    using QvModLayout::trunc;
    const auto pw = [w](float f) { return juce::roundToInt(f * (float)w); };
    const auto ph = [h](float f) { return juce::roundToInt(f * (float)h); };

    const int mx = juce::jmax(1, pw(0.015f)), my = ph(0.05f);
    const int iw = juce::jmax(0, w - 2 * mx), ih = juce::jmax(0, h - 2 * my);
    // The source switch gets what remains of the inner width after 84.5% is taken, about a sixth
    // of it.
    const int sw = iw - juce::jmin(trunc(iw, 0.845f), iw);

    const int t = trunc(w, 0.007f);
    const int kh = juce::jmax(0, h - 2 * t);
    // Min and Rng share the knob height in two halves, each trimmed by 2 px.
    const int kr = kh - juce::jmin(trunc(kh, 0.5f), kh);
    const int kx = sw + juce::jmax(1, trunc(w, 0.038f)) + 1;
    const int kw = trunc(w, 0.187f);

    const int ga = juce::jmax(1, pw(0.027f)) + juce::jmax(0, sw - 2 * pw(0.074f)) + juce::jmax(1, pw(0.01f));
    const int cx = kx + kw + ga;
    const int cw = pw(0.385f);
    // The target menu takes about 70% of the column, and the engine toggle fills the rest from ex
    // to the column's right edge.
    const int tw = cw - trunc(cw, 0.3f);
    const int mh = trunc(h, 0.47f);
    const int ex = cx + tw + juce::jmax(1, trunc(w, 0.02f));
    const int dx = cx + cw + juce::jmax(1, pw(0.033f));

    Layout l;
    l.source = {1, my, sw, ih};
    l.minKnob = {kx, t + 1, juce::jmax(0, kw), juce::jmax(0, kr - 2)};
    l.rangeKnob = {kx, t + kr + 2, juce::jmax(0, kw), juce::jmax(0, kr - 2)};
    l.target = {cx, 0, tw, mh};
    // The second menus sit at the bottom, as tall as the target menu at the top.
    l.secondMenus = {cx, h - mh, cw, mh};
    l.engineToggle = {juce::jmin(ex, cx + cw), 1, juce::jmax(0, cx + cw - ex), juce::jmax(0, mh - 2)};
    l.depth = {dx, my, ih, ih};
    // When the square depth knob would pass the right edge, it keeps its x (at most w - 1) and
    // shrinks to the room left, possibly to zero width.
    if (dx + ih > w)
    {
        const int x = juce::jmin(dx, w - 1);
        l.depth = {x, my, juce::jmax(0, w - 1 - x), ih};
    }
    return l;
}

void QvModAssignPanel::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvModAssignPanel::resized()
{
    // The layout is stored so it stays available after resizing.
    layout = computeLayout(getWidth(), getHeight());
    sourceToggle.setBounds(layout.source);
    targetMenu.setBounds(layout.target);
    // The four second menus share one rectangle, since handleModMenuVisibility shows at most one
    // of them.
    for (auto* menu : {&seqMenu, &midiMenu, &ccMenu, &engineMenu})
        menu->setBounds(layout.secondMenus);
    depthKnob.setBounds(layout.depth);
    minKnob.setBounds(layout.minKnob);
    rangeKnob.setBounds(layout.rangeKnob);
    engineToggle.setBounds(layout.engineToggle);
}
