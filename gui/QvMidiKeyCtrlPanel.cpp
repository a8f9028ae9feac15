/*
 * Builds the MIDI page: a keyboard picture, two caption switches and the trigger mode bar. It lays
 * them out from the component's size and paints a frame, region lines and captions. setAttachment
 * binds the switches and bar to parameters and gives the switches the component IDs that
 * buttonClicked compares. Each toggle, whether clicked or driven by its parameter, sets its
 * caption's alpha and repaints. calcGuiBaseStuff runs from resized: it sizes the keyboard first
 * and derives the caption regions from its white-key width, and paint draws from the rectangles it
 * stores.
 */
#include "gui/QvMidiKeyCtrlPanel.h"
#include "gui/QvParamAttach.h"

namespace
{
constexpr int lowestKey = 36, highestKey = 85;
constexpr float whiteKeysInRange = 0.03448276f; // 1 / 29
} // namespace

QvMidiKeyCtrlPanel::QvMidiKeyCtrlPanel()
{
    const auto pc = patternChainnerPanelColor_;
    keyboard =
        std::make_unique<QvCustomKeyboard>(keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard);
    keyboard->setScrollButtonsVisible(false);
    keyboard->setAvailableRange(lowestKey, highestKey);
    keyboard->setLowestVisibleKey(lowestKey);
    keyboard->setBlackNoteLengthProportion(0.5f);
    keyboard->setInterceptsMouseClicks(true, false);
    keyboard->setColour(juce::MidiKeyboardComponent::whiteNoteColourId, mainBgColor_);
    keyboard->setColour(juce::MidiKeyboardComponent::blackNoteColourId, pc.withAlpha(1.0f));
    keyboard->setColour(juce::MidiKeyboardComponent::keySeparatorLineColourId, pc.withAlpha(0.7f));
    keyboard->setColour(juce::MidiKeyboardComponent::textLabelColourId, pc);
    // Both overlay colours have zero alpha, so hovering or pressing a key leaves no mark; the
    // scroll buttons and shadow are made transparent the same way.
    keyboard->setColour(juce::MidiKeyboardComponent::mouseOverKeyOverlayColourId, juce::Colour(0x00dddddd));
    keyboard->setColour(juce::MidiKeyboardComponent::keyDownOverlayColourId, juce::Colour(0x00cc6699));
    for (int id : {(int)juce::MidiKeyboardComponent::upDownButtonBackgroundColourId,
                   (int)juce::MidiKeyboardComponent::upDownButtonArrowColourId,
                   (int)juce::MidiKeyboardComponent::shadowColourId})
        keyboard->setColour(id, juce::Colour(0x00dddddd));
    addAndMakeVisible(*keyboard);

    for (auto* button : {&keyControlSwitch, &triggerSwitch})
    {
        button->setLookAndFeel(&switchLook);
        button->setClickingTogglesState(true);
        button->addListener(this);
        button->setColour(juce::TextButton::buttonOnColourId, pc.brighter(0.15f));
        button->setColour(juce::TextButton::buttonColourId, pc.withAlpha(0.25f));
        button->setColour(juce::TextButton::textColourOnId, mainBgColor_);
        button->setColour(juce::TextButton::textColourOffId, pc.withAlpha(0.7f));
        addAndMakeVisible(*button);
    }
    // An attachment's first update toggles a switch, and so calls buttonClicked, only when the
    // parameter differs from the current state. Setting the alphas from that state here keeps a
    // switch that stays off dimmed.
    patternCaptionAlpha = keyControlSwitch.getToggleState() ? captionOnAlpha : captionOffAlpha;
    triggerCaptionAlpha = triggerSwitch.getToggleState() ? captionOnAlpha : captionOffAlpha;

    addAndMakeVisible(trigModeBar);
    setOpaque(true);
}

QvMidiKeyCtrlPanel::~QvMidiKeyCtrlPanel()
{
    // Attachments go first, while the buttons they drive still exist; then each button drops this
    // listener and the shared look.
    keyControlAttachment.reset();
    triggerAttachment.reset();
    for (auto* button : {&keyControlSwitch, &triggerSwitch})
    {
        button->removeListener(this);
        button->setLookAndFeel(nullptr);
    }
}

void QvMidiKeyCtrlPanel::setAttachment(juce::AudioProcessorValueTreeState& state,
                                       const juce::String& keyControlID)
{
    // The component ID is set before the attachment is made, so the switch's first update already
    // reaches buttonClicked under the ID it compares.
    keyControlAttachment = QvParamAttach::attach(state, keyControlID, keyControlSwitch,
                                                 "midi input note > pattern/transp control on/off",
                                                 QvParamAttach::ComponentId::own("midipatterntransp"));
    triggerAttachment = QvParamAttach::attach(state, "miditrig_onoff", triggerSwitch,
                                              "midi trigger on/off, C2 note is used for this mode",
                                              QvParamAttach::ComponentId::own("miditrig"));
    // The buttons carry the parameter ID; the learn handler finds it in no learn group.
    trigModeBar.setAttachment(state, "miditrig_mode");
}

void QvMidiKeyCtrlPanel::buttonClicked(juce::Button* button)
{
    // Only the two switches, once attached, carry these IDs. Before setAttachment, or for any
    // other button, a click changes nothing and skips the repaint.
    const float alpha = button->getToggleState() ? captionOnAlpha : captionOffAlpha;
    if (button->getComponentID() == "midipatterntransp")
        patternCaptionAlpha = alpha;
    else if (button->getComponentID() == "miditrig")
        triggerCaptionAlpha = alpha;
    else
        return;
    repaint();
}

void QvMidiKeyCtrlPanel::calcGuiBaseStuff()
{
    const int w = getWidth(), h = getHeight();
    // The margin is at least one pixel, and the frame's size is clamped at zero, so a tiny panel
    // gives an empty frame.
    const int m = juce::jmax(getPropWidthInt(0.014f), 1);
    frame = {(float)m, (float)m, (float)juce::jmax(w - 2 * m, 0), (float)juce::jmax(h - 2 * m, 0)};
    const auto f = frame.toNearestInt();

    const int p = getPropWidthInt(0.025f), q = getPropHeightInt(0.2f);
    auto kb = juce::Rectangle<int>(f.getX() + p, f.getY() + q, juce::jmax(f.getWidth() - 2 * p, 0),
                                   juce::jmax(f.getHeight() - 2 * q, 0));
    const int kbBottom = getPropHeightInt(0.62f);
    // Only the width comes from the frame insets. Top and bottom are fixed fractions of the
    // height, with the top clamped to the bottom so the height is never negative.
    kb = kb.withTop(juce::jmin(getPropHeightInt(0.37f), kbBottom)).withBottom(kbBottom);
    // k is one white key's width: a keyboard area 580 wide gives k = 20. A result of 0 or 1
    // becomes 2.
    int k = (int)((float)kb.getWidth() * whiteKeysInRange);
    if (k <= 1)
        k = 2;
    keyboard->setKeyWidth((float)k);
    kb.setX(getPropWidthInt(0.5f) - kb.getWidth() / 2);
    kb.setWidth(kb.getWidth() + 1);
    keyboard->setBounds(kb);

    const int y2 = getPropHeightInt(0.835f);
    // y1 lies at least a pixel below the keyboard but never past y2, so region heights are zero or
    // more.
    const int y1 = juce::jmin(kb.getBottom() + juce::jmax(getPropHeightInt(0.08f), 1), y2);
    // Regions are measured in white keys: seven for notes 36 to 47, one for note 48, and fifteen
    // starting fourteen keys in for 60 to 84. With k = 20 the transpose region starts 281 right of
    // the keyboard and is 302 wide.
    patternRegion = {kb.getX() + 1, y1, 7 * k, y2 - y1};
    triggerRegion = {patternRegion.getRight(), y1, k, y2 - y1};
    transposeRegion = {kb.getX() + 14 * k + 1, y1, 15 * k + 2, y2 - y1};

    const int s = (int)((float)f.getWidth() * 0.047f);
    const int top = getPropHeightInt(0.121f);
    // Each item in the switch row starts from the previous one's right edge; the first switch sits
    // 17% into the pattern region's width.
    keyControlSwitch.setBounds((int)((float)(7 * k) * 0.17f), top, s, s);
    keyControlText = {keyControlSwitch.getRight() + getPropWidthInt(0.02f), top, getPropWidthInt(0.28f), s};
    triggerSwitch.setBounds(keyControlText.getRight() + juce::jmax((int)((float)w * 0.045f), 1), top, s, s);
    triggerText = {triggerSwitch.getRight() + getPropWidthInt(0.02f), top, getPropWidthInt(0.15f), s};
    trigModeBar.setBounds(triggerText.getRight() + juce::jmax(getPropWidthInt(0.02f), 1), top + 2,
                          (int)((float)w * 0.1f), juce::jmax(s - 4, 0));
}

void QvMidiKeyCtrlPanel::resized()
{
    calcGuiBaseStuff();
}

void QvMidiKeyCtrlPanel::paint(juce::Graphics& g)
{
    const auto pc = patternChainnerPanelColor_;
    g.fillAll(mainBgColor_);

    g.setColour(pc.withAlpha(0.8f));
    g.drawRoundedRectangle(frame, 4.0f, 1.0f);
    for (const auto& region : {patternRegion, triggerRegion, transposeRegion})
    {
        // The pattern region's right edge is the trigger region's left edge, so that line is drawn
        // twice.
        g.drawVerticalLine(region.getX(), (float)region.getY(), (float)region.getBottom());
        g.drawVerticalLine(region.getRight(), (float)region.getY(), (float)region.getBottom());
    }

    auto font = juce::Font("Robot Medium", 12.0f, juce::Font::bold);
    // The point height is the area's height times heightFactor, truncated to whole points. The
    // text stays on one line and is squeezed to at most 30% before being shortened.
    const auto fitted = [&](const juce::String& text, juce::Rectangle<int> area, float heightFactor,
                            juce::Justification justification)
    {
        g.setFont(font.withPointHeight((float)(int)((float)area.getHeight() * heightFactor)));
        g.drawFittedText(text, area, justification, 1, 0.3f);
    };

    // The pattern and transpose captions both follow the key-control switch; "T" follows the
    // trigger switch.
    g.setColour(pc.withAlpha(patternCaptionAlpha));
    fitted("Pattern Change", patternRegion, 0.76f, juce::Justification::centred);
    fitted("Transpose", transposeRegion, 0.81f, juce::Justification::centred);
    g.setColour(pc.withAlpha(triggerCaptionAlpha));
    fitted("T", triggerRegion, 0.8f, juce::Justification::centred);

    g.setColour(pc.withAlpha(1.0f));
    const int s = keyControlSwitch.getHeight();
    g.setFont(font.withPointHeight((float)(int)((float)s * 0.73f)));
    g.drawFittedText("Midi > Pattern/Transp", keyControlText, juce::Justification::left, 1, 0.3f);
    g.drawFittedText("Midi > Trig", triggerText, juce::Justification::left, 1, 0.3f);
}
