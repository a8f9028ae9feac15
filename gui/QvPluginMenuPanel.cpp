/*
 * Builds the header bar with these parts: command buttons that report clicks to a caller-supplied
 * listener, three MIDI toggles and a channel menu with a lock button bound to parameters, and a
 * preset button that mirrors a shared name Value. The constructor wires the controls through
 * addTextButton, buildChannelMenu and buildLock. resized asks calcGuiBaseStuff for a layout, which
 * the static computeLayout derives from width and height alone and which is cached until the
 * bounds change. The destructor detaches the looks given to the buttons and the menu.
 */
#include "gui/QvPluginMenuPanel.h"
#include <QvTarvexData.h>

namespace
{
// darkButton is the unlit fill of the header buttons; the lit fill and both text colours below
// apply to every text button through addTextButton.
const juce::Colour darkButton{0xff040404};
const juce::Colour buttonOn{0xddffffff};
const juce::Colour textOff{0xffdddddd};
const juce::Colour textOn{0xff121212};
// The colour that lockImage swaps out of each parsed lock drawing, so each drawing shows in its
// own off or on colour.
const juce::Colour lockSvgFill{0xff4b4b4b};
const juce::Colour lockOffColour{0xff676767};
const juce::Colour lockOnColour{0xffdddddd};
const juce::Colour channelListBase{0xffa3d6cc};
const juce::Colour channelListText{0xd0121212};

/** trunc(x) of a single-precision product. */
int menuTruncProduct(int a, float f)
{
    // The cast truncates toward zero after a single-precision multiply.
    return (int)((float)a * f);
}

/** An embedded lock image with its fill recoloured, or null when its text does not parse. */
std::unique_ptr<juce::Drawable> lockImage(const char* data, int size, juce::Colour colour)
{
    // Returns null for text that does not parse, and also when the drawing cannot be built, so
    // callers must test both images.
    auto svg = juce::parseXML(juce::String::createStringFromData(data, size));
    if (svg == nullptr)
        return nullptr;
    auto image = juce::Drawable::createFromSVG(*svg);
    if (image != nullptr)
        image->replaceColour(lockSvgFill, colour);
    return image;
}
} // namespace

QvPluginMenuPanel::QvPluginMenuPanel(juce::AudioProcessorValueTreeState& state,
                                     juce::Button::Listener* listener, juce::Value presetName)
{
    addTextButton(versionButton, menuButtonLookAndFeel, juce::String("ver ") + JucePlugin_VersionString,
                  darkButton, {}, {}, nullptr);
    // Only a label: a click there reaches whatever lies behind it.
    versionButton.setInterceptsMouseClicks(false, false);
    // Menu, Preset and the two arrows carry component IDs and report clicks to the listener; the
    // arrows get no tooltip.
    addTextButton(menuButton, menuButtonLookAndFeel, "Menu", darkButton, "menu", "plugin menu", listener);
    addTextButton(presetButton, menuButtonLookAndFeel, "Preset", darkButton, "preset", "loading preset",
                  listener);
    addTextButton(presetLeftButton, menuButtonLookAndFeel, "<", darkButton, "preset_left", {}, listener);
    addTextButton(presetRightButton, menuButtonLookAndFeel, ">", darkButton, "preset_right", {}, listener);
    // Undo, redo and the three MIDI switches use the bar's background as their unlit fill, unlike
    // the dark header buttons.
    addTextButton(undoButton, undoRedoLookAndFeel, "Undo", mainBgColor_, "undo", "undo", listener);
    addTextButton(redoButton, undoRedoLookAndFeel, "Redo", mainBgColor_, "redo", "redo", listener);
    // Midi Mute has no listener and acts only through its attachment. Midi Learn and Step Rec also
    // report clicks to the listener, but carry no component ID from here.
    addTextButton(midiMuteButton, midiButtonLookAndFeel, "Midi Mute", mainBgColor_, {}, {}, nullptr);
    addTextButton(midiLearnButton, midiButtonLookAndFeel, "Midi Learn", mainBgColor_, {}, {}, listener);
    addTextButton(stepRecButton, midiButtonLookAndFeel, "Step Rec", mainBgColor_, {}, {}, listener);
    // Each click flips the toggle, and the attachment below turns that state into the parameter's
    // value.
    for (auto* toggle : {&midiMuteButton, &midiLearnButton, &stepRecButton})
        toggle->setClickingTogglesState(true);

    presetNameValue.referTo(presetName);
    presetNameValue.addListener(this);
    // Shows a name already present at construction; with an empty name the button keeps the text
    // "Preset".
    if (presetNameValue.toString().isNotEmpty())
        presetButton.setButtonText(presetNameValue.toString());

    // Attached after the editor became their listener, so the parameter already holds the new value when
    // the editor hears of a click.
    midiMuteAttachment = QvParamAttach::attach(state, "midi_mute", midiMuteButton, "muting midi outputs");
    midiLearnAttachment = QvParamAttach::attach(
        state, "midi_learn", midiLearnButton,
        "turn on this > right-click on a knob or button > select 'midi learn' > move your controller");
    stepRecAttachment = QvParamAttach::attach(state, "midi_steprec", stepRecButton,
                                              "truning on this, step rec window will show up",
                                              QvParamAttach::ComponentId::own("steprec"));

    buildChannelMenu(state);
    buildLock(state);
    setOpaque(true);
}

QvPluginMenuPanel::~QvPluginMenuPanel()
{
    // Stops preset name callbacks, then clears every look pointer set by addTextButton and
    // buildChannelMenu.
    presetNameValue.removeListener(this);
    for (auto* button : {&versionButton, &menuButton, &presetButton, &presetLeftButton, &presetRightButton,
                         &undoButton, &redoButton, &midiMuteButton, &midiLearnButton, &stepRecButton})
        button->setLookAndFeel(nullptr);
    channelMenu.setLookAndFeel(nullptr);
}

void QvPluginMenuPanel::addTextButton(juce::TextButton& button, juce::LookAndFeel& look,
                                      const juce::String& text, juce::Colour offColour,
                                      const juce::String& componentID, const juce::String& tooltip,
                                      juce::Button::Listener* listener)
{
    addAndMakeVisible(button);
    button.setLookAndFeel(&look);
    button.setColour(juce::TextButton::buttonColourId, offColour);
    button.setColour(juce::TextButton::buttonOnColourId, buttonOn);
    button.setColour(juce::TextButton::textColourOffId, textOff);
    button.setColour(juce::TextButton::textColourOnId, textOn);
    button.setButtonText(text);
    // A null listener, empty component ID and empty tooltip are all skipped, so a label-like
    // button gets only its look, colours and text.
    if (listener != nullptr)
        button.addListener(listener);
    if (componentID.isNotEmpty())
        button.setComponentID(componentID);
    if (tooltip.isNotEmpty())
        button.setTooltip(tooltip);
}

void QvPluginMenuPanel::buildChannelMenu(juce::AudioProcessorValueTreeState& state)
{
    addAndMakeVisible(channelMenu);
    channelMenu.setLookAndFeel(&channelMenuLookAndFeel);
    channelMenu.setEditableText(false);
    channelMenu.setJustificationType(juce::Justification::centredLeft);
    for (int ch = 1; ch <= numChannels; ++ch)
        channelMenu.addItem("CH " + juce::String(ch), ch);

    channelMenu.setColour(juce::ComboBox::backgroundColourId, mainBgColor_);
    channelMenu.setColour(juce::ComboBox::buttonColourId, juce::Colour(0x00000000));
    channelMenu.setColour(juce::ComboBox::textColourId, textOff);
    channelMenu.setColour(juce::ComboBox::outlineColourId, variousSettingPanelColor_.withAlpha(0.5f));

    // These colours are set on the look rather than on the menu, so they style the popup list that
    // the look draws.
    channelMenuLookAndFeel.setColour(juce::PopupMenu::backgroundColourId, channelListBase.withAlpha(0.93f));
    channelMenuLookAndFeel.setColour(juce::PopupMenu::textColourId, channelListText);
    channelMenuLookAndFeel.setColour(juce::PopupMenu::highlightedBackgroundColourId,
                                     channelListBase.darker(0.55f).withAlpha(0.8f));
    channelMenuLookAndFeel.setColour(juce::PopupMenu::highlightedTextColourId, channelListText);
    channelMenuLookAndFeel.setColour(juce::PopupMenu::headerTextColourId, textOn);

    // No component ID: the channel cannot be learned by right-clicking it.
    channelAttachment = QvParamAttach::attach(state, "midiout_ch", channelMenu, "midi channel",
                                              QvParamAttach::ComponentId::none());
}

void QvPluginMenuPanel::buildLock(juce::AudioProcessorValueTreeState& state)
{
    lockButton = std::make_unique<juce::DrawableButton>("Lock Button", juce::DrawableButton::ImageFitted);
    addAndMakeVisible(*lockButton);
    lockButton->setClickingTogglesState(true);
    lockButton->setEdgeIndent(1);
    lockButton->setColour(juce::DrawableButton::backgroundColourId, juce::Colour(0x00000000));
    lockButton->setColour(juce::DrawableButton::backgroundOnColourId, juce::Colour(0x00000000));

    lockOpenImage = lockImage(QvTarvexData::lockopen_svg, QvTarvexData::lockopen_svgSize, lockOffColour);
    lockClosedImage = lockImage(QvTarvexData::lockclose_svg, QvTarvexData::lockclose_svgSize, lockOnColour);
    // The open image shows while the button is off and the closed one while it is on. If either
    // drawing fails to parse, no images are set: the button still toggles and stays attached but
    // shows no lock.
    if (lockOpenImage != nullptr && lockClosedImage != nullptr)
        lockButton->setImages(lockOpenImage.get(), nullptr, nullptr, nullptr, lockClosedImage.get());

    lockAttachment = QvParamAttach::attach(state, "midiout_chlock", *lockButton, "locking midi channel",
                                           QvParamAttach::ComponentId::none());
}

void QvPluginMenuPanel::valueChanged(juce::Value& value)
{
    // An empty name leaves the last one showing.
    const auto name = value.toString();
    if (name.isNotEmpty())
        presetButton.setButtonText(name);
}

void QvPluginMenuPanel::paint(juce::Graphics& g)
{
    g.fillAll(menuBarColor_);
}

QvPluginMenuPanel::Layout QvPluginMenuPanel::computeLayout(int w, int h)
{
    const auto pw = [w](float f) { return juce::roundToInt(f * (float)w); };
    // Every control sits one pixel in from the top and bottom: y = 1 and height h - 2, never below
    // 0.
    const int ch = juce::jmax(0, h - 2);
    const int gA = juce::jmax(1, pw(0.0075f));
    const int gB = juce::jmax(1, pw(0.0045f));
    const int gC = juce::jmax(1, pw(0.026f));

    Layout l;
    // Each control starts gap pixels after the one before it.
    const auto after = [ch](const juce::Rectangle<int>& before, int gap, int width)
    { return juce::Rectangle<int>(before.getRight() + gap, 1, width, ch); };

    // With w = 800 and h = 30, the version sits at x = 8, 66 wide and 28 high. The unused space
    // follows at x = 80, so Menu starts at 146 + 6 = 152 and is 51 wide.
    l.version = {juce::jmax(1, pw(0.01f)), 1, pw(0.083f), ch};
    // The empty space between the version and Menu.
    const juce::Rectangle<int> space = after(l.version, gA, pw(0.083f));
    l.menu = after(space, gA, pw(0.064f));
    l.preset = after(l.menu, gA, pw(0.21f));
    l.presetLeft = after(l.preset, gB, pw(0.02f));
    l.presetRight = after(l.presetLeft, gB, pw(0.02f));
    l.undo = after(l.presetRight, gC, pw(0.043f));
    l.redo = after(l.undo, gA, pw(0.043f));
    l.midiMute = after(l.redo, gC, pw(0.075f));
    l.midiLearn = after(l.midiMute, gA, pw(0.075f));
    l.stepRec = after(l.midiLearn, gA, pw(0.075f));
    // At w = 800 the channel menu is trunc(60 x 0.63) = trunc(37.8) = 37 pixels wide.
    l.channelMenu = after(l.stepRec, gA, menuTruncProduct(pw(0.075f), 0.63f));

    // The lock fills what is left up to two pixels short of the right edge, inset vertically by e.
    // At h = 30, e = trunc(28 x 0.11) = 3, so the lock is 22 high at y = 4. When the controls
    // already reach past w - 2, the lock collapses to zero width at w - 2.
    const int e = juce::jmax(1, menuTruncProduct(ch, 0.11f));
    const int left = l.channelMenu.getRight() + 1;
    const int right = w - 2;
    l.lock = {juce::jmin(left, right), 1 + e, juce::jmax(0, right - left), juce::jmax(0, ch - 2 * e)};
    return l;
}

void QvPluginMenuPanel::calcGuiBaseStuff()
{
    // Repeated resized calls with unchanged bounds skip recomputing. The first call computes
    // unless the bar is still 0 by 0, since layoutBounds starts as an empty rectangle.
    if (getLocalBounds() == layoutBounds)
        return;
    layoutBounds = getLocalBounds();
    layout = computeLayout(getWidth(), getHeight());
}

void QvPluginMenuPanel::resized()
{
    // Brings the cached layout up to date before any bounds are read from it.
    calcGuiBaseStuff();
    versionButton.setBounds(layout.version);
    undoButton.setBounds(layout.undo);
    redoButton.setBounds(layout.redo);
    menuButton.setBounds(layout.menu);
    presetButton.setBounds(layout.preset);
    presetLeftButton.setBounds(layout.presetLeft);
    presetRightButton.setBounds(layout.presetRight);
    midiMuteButton.setBounds(layout.midiMute);
    midiLearnButton.setBounds(layout.midiLearn);
    stepRecButton.setBounds(layout.stepRec);
    channelMenu.setBounds(layout.channelMenu);
    lockButton->setBounds(layout.lock);
}
