/*
 * Shows the root and scale menus and a one-octave display of the engine's quantisation map. A
 * scale-table text reaches setCurScaleTable directly, or through valueChanged when the Value
 * attached by addScaleTableSource changes. setCurScaleTable fills scaleMap and posts an
 * asynchronous update, so handleAsyncUpdate relights the display on a later message-loop turn. The
 * display ignores the mouse, so its lit keys come from the map alone.
 */
#include "gui/QvRootScalePanel_normal.h"
#include "engine/QvRootScaleBase.h"
#include "gui/QvParamAttach.h"

namespace
{
constexpr int numPitchClasses = 12;

void styleMenu(juce::ComboBox& menu, juce::LookAndFeel& look)
{
    const auto c = QvTarvex_GuiCommon::variousSettingPanelColor_;
    menu.setLookAndFeel(&look);
    menu.setEditableText(false);
    menu.setJustificationType(juce::Justification::centredLeft);
    menu.setScrollWheelEnabled(true);
    menu.setColour(juce::ComboBox::backgroundColourId, QvTarvex_GuiCommon::mainBgColor_);
    menu.setColour(juce::ComboBox::textColourId, c);
    menu.setColour(juce::ComboBox::outlineColourId, c.withAlpha(0.5f));
}
} // namespace

QvRootScalePanel_normal::QvRootScalePanel_normal()
{
    const auto c = variousSettingPanelColor_;
    menuLook.setColour(juce::PopupMenu::backgroundColourId, c.darker(0.5f));
    menuLook.setColour(juce::PopupMenu::textColourId, mainBgColor_);
    menuLook.setColour(juce::PopupMenu::highlightedTextColourId, c.brighter(0.15f));
    menuLook.setColour(juce::PopupMenu::highlightedBackgroundColourId, mainBgColor_);

    keyboard.setScrollButtonsVisible(false);
    keyboard.setAvailableRange(0, numPitchClasses - 1);
    keyboard.setBlackNoteLengthProportion(0.65f);
    keyboard.setInterceptsMouseClicks(false, false);
    keyboard.setColour(juce::MidiKeyboardComponent::whiteNoteColourId, juce::Colour(0xff404040));
    keyboard.setColour(juce::MidiKeyboardComponent::blackNoteColourId, mainBgColor_);
    keyboard.setColour(juce::MidiKeyboardComponent::keySeparatorLineColourId, mainBgColor_);
    keyboard.setColour(juce::MidiKeyboardComponent::keyDownOverlayColourId, c);
    for (int id : {(int)juce::MidiKeyboardComponent::mouseOverKeyOverlayColourId,
                   (int)juce::MidiKeyboardComponent::textLabelColourId,
                   (int)juce::MidiKeyboardComponent::upDownButtonBackgroundColourId,
                   (int)juce::MidiKeyboardComponent::upDownButtonArrowColourId,
                   (int)juce::MidiKeyboardComponent::shadowColourId})
        keyboard.setColour(id, juce::Colour(0x00dddddd));
    addAndMakeVisible(keyboard);

    styleMenu(rootMenu, menuLook);
    for (int k = 0; k < numPitchClasses; ++k)
        rootMenu.addItem(juce::MidiMessage::getMidiNoteName(k, true, false, 3), k + 1);
    addAndMakeVisible(rootMenu);

    styleMenu(scaleMenu, menuLook);
    for (int s = 0; s < QvRootScaleBase::numScales; ++s)
        scaleMenu.addItem(QvRootScaleBase::getScaleName(s), s + 1);
    addAndMakeVisible(scaleMenu);

    for (int k = 0; k < numPitchClasses; ++k)
        scaleMap[(size_t)k] = k;
    setOpaque(true);
}

QvRootScalePanel_normal::~QvRootScalePanel_normal()
{
    cancelPendingUpdate();
    scaleTable.removeListener(this);
    rootAttachment.reset();
    scaleAttachment.reset();
    rootMenu.setLookAndFeel(nullptr);
    scaleMenu.setLookAndFeel(nullptr);
}

void QvRootScalePanel_normal::addScaleTableSource(juce::Value source)
{
    // Removing first keeps the listener registered once when a source is given twice. referTo
    // makes scaleTable share the source's value, so later changes arrive in valueChanged; the
    // current text is not read here.
    scaleTable.removeListener(this);
    scaleTable.referTo(source);
    scaleTable.addListener(this);
    for (int k = 0; k < numPitchClasses; ++k)
        scaleMap[(size_t)k] = k;
}

void QvRootScalePanel_normal::setAttachment(juce::AudioProcessorValueTreeState& state)
{
    rootAttachment = QvParamAttach::attach(state, "global_root", rootMenu, "key/root note");
    scaleAttachment = QvParamAttach::attach(state, "global_scale", scaleMenu,
                                            "output midi notes will be scaled by selected scale type");
}

void QvRootScalePanel_normal::setCurScaleTable(const juce::String& text)
{
    if (text.isEmpty())
        return;

    juce::StringArray tokens;
    // For example, "0_0_1_0_2_2" splits into 0,0,1,0,2,2, which maps key 0 to 0, key 1 to 0 and
    // key 2 to 2. An underscore between double quotes does not split.
    tokens.addTokens(text, "_", "\"");
    for (int i = 0; i < numPitchClasses; ++i)
    {
        const int key = tokens[2 * i].getIntValue();
        const int target = tokens[2 * i + 1].getIntValue();
        // A malformed text must not write outside the map.
        if (juce::isPositiveAndBelow(key, numPitchClasses))
            scaleMap[(size_t)key] = target;
    }
    // Cancelling and then triggering again leaves a single queued relight, which reads the map as
    // the last text of the turn left it.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void QvRootScalePanel_normal::updateMidiKeyComponent()
{
    // The lit keys are the targets, not the keys. With 1 mapped to 0 and 3 to 2, keys 1 and 3 stay
    // dark while 0 and 2 light. A target reached twice lights once, and the identity map lights
    // all twelve.
    keyboardState.allNotesOff(1);
    for (int k = 0; k < numPitchClasses; ++k)
        if (juce::isPositiveAndBelow(scaleMap[(size_t)k], numPitchClasses))
            keyboardState.noteOn(1, scaleMap[(size_t)k], 1.0f);
}

void QvRootScalePanel_normal::valueChanged(juce::Value&)
{
    setCurScaleTable(scaleTable.toString());
}

void QvRootScalePanel_normal::handleAsyncUpdate()
{
    updateMidiKeyComponent();
}

void QvRootScalePanel_normal::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvRootScalePanel_normal::resized()
{
    const int w = getWidth(), h = getHeight();
    // Example at 300 x 100: k = round(39.9) = 40 and kw = 281, which is seven white keys plus one
    // pixel. The keyboard sits at x = (int)9.5 = 9 and y 1, and is 60 high.
    const int k = juce::jmax(getPropWidthInt(0.133f), 1);
    keyboard.setKeyWidth((float)k);
    const int kw = 7 * k + 1;
    keyboard.setBounds((int)((float)(w - kw) * 0.5f), 1, kw, (int)((float)h * 0.6f));

    const int bottom = getPropHeightInt(0.98f);
    // Continuing: bottom = 98 and top = min(61 + 8, 98) = 69. The root menu takes 84 px from x 9,
    // and the scale menu runs from 99 to the keyboard's right edge at 290.
    const int top = juce::jmin(keyboard.getBottom() + juce::jmax(getPropHeightInt(0.08f), 2), bottom);
    const int rootWidth = (int)((float)kw * 0.3f);
    rootMenu.setBounds(keyboard.getX(), top, rootWidth, bottom - top);
    const int scaleLeft =
        juce::jmin(rootMenu.getRight() + juce::jmax(getPropWidthInt(0.02f), 1), keyboard.getRight());
    scaleMenu.setBounds(scaleLeft, top, keyboard.getRight() - scaleLeft, bottom - top);
}
