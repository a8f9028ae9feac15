/*
 * Builds the pattern and chainer panel: captions, a copy/paste pair reported to the given
 * listener, the pattern radio buttons, the chainer unit, and the chainer switch and size and speed
 * menus bound to parameters. The size menu's listener passes each change of selection to the
 * chainer unit as its step size, so the unit tracks the stored size. calcGuiBaseStuff, run on
 * resize, places the pattern column first and lines the chainer controls up to the right of its
 * right edge.
 */
#include "gui/QvPatternChainnerPanel.h"
#include "gui/QvControlStyle.h"
#include "gui/QvParamAttach.h"

QvPatternChainnerPanel::QvPatternChainnerPanel(juce::AudioProcessorValueTreeState& state,
                                               juce::Button::Listener* commands, juce::Value chainerSlot)
{
    const auto pc = patternChainnerPanelColor_;

    for (auto [label, text] : {std::pair<juce::Label*, const char*>{&patternCaption, "Pattern"},
                               std::pair<juce::Label*, const char*>{&chainerCaption, "Chainer"}})
    {
        QvControlStyle::boxCaption(*label, text, captionLook, pc);
    }

    // These match the copy and paste IDs in QvEditorCommands::Ids, which dispatches by component
    // ID. With a null commands listener the buttons report to no one.
    copyButton.setComponentID("copy_pattern");
    pasteButton.setComponentID("paste_pattern");
    // The connected edges draw the two buttons as halves of one control.
    copyButton.setConnectedEdges(juce::Button::ConnectedOnRight);
    pasteButton.setConnectedEdges(juce::Button::ConnectedOnLeft);
    for (auto* button : {&copyButton, &pasteButton})
    {
        button->setLookAndFeel(&pushLook);
        button->setTooltip("copy/paste stored pattern");
        button->setColour(juce::TextButton::buttonOnColourId, pc.brighter(0.15f));
        button->setColour(juce::TextButton::buttonColourId, pc.withAlpha(0.15f));
        button->setColour(juce::TextButton::textColourOnId, mainBgColor_);
        button->setColour(juce::TextButton::textColourOffId, pc.withAlpha(0.7f));
        if (commands != nullptr)
            button->addListener(commands);
    }

    addAndMakeVisible(patternCaption);
    addAndMakeVisible(copyButton);
    addAndMakeVisible(chainerCaption);
    addAndMakeVisible(pasteButton);

    // The radio bar and chainer unit bind through their own setAttachment. chainerSlot is a
    // juce::Value, and its copies share one underlying value with the caller's.
    patternButtons = std::make_unique<QvTarvex_SettingPanel_PatternButton>(patternRadioGroup);
    addAndMakeVisible(*patternButtons);
    patternButtons->setAttachment(state, "pattern_snapshot");

    addAndMakeVisible(chainerUnit);
    chainerUnit.setAttachment(state, "chainer_step");
    chainerUnit.setChainerClockSource(chainerSlot);

    chainerSwitch.setLookAndFeel(&powerLook);
    chainerSwitch.setClickingTogglesState(true);
    chainerSwitch.setColour(juce::TextButton::buttonOnColourId, pc.brighter(0.15f));
    chainerSwitch.setColour(juce::TextButton::buttonColourId, pc.withAlpha(0.25f));
    chainerSwitch.setColour(juce::TextButton::textColourOnId, mainBgColor_);
    chainerSwitch.setColour(juce::TextButton::textColourOffId, pc.withAlpha(0.7f));
    addAndMakeVisible(chainerSwitch);

    menuLook.setColour(juce::PopupMenu::backgroundColourId, pc.darker(0.5f));
    menuLook.setColour(juce::PopupMenu::textColourId, mainBgColor_);
    menuLook.setColour(juce::PopupMenu::highlightedTextColourId, pc.brighter(0.15f));
    menuLook.setColour(juce::PopupMenu::highlightedBackgroundColourId, mainBgColor_);
    sizeMenu.setName("Chainner Step Size");
    speedMenu.setName("Chainner Speed");
    for (auto* menu : {&sizeMenu, &speedMenu})
    {
        menu->setLookAndFeel(&menuLook);
        menu->setEditableText(false);
        menu->setJustificationType(juce::Justification::centredLeft);
        menu->setScrollWheelEnabled(true);
        menu->setColour(juce::ComboBox::backgroundColourId, mainBgColor_);
        menu->setColour(juce::ComboBox::textColourId, pc);
        menu->setColour(juce::ComboBox::outlineColourId, pc.withAlpha(0.5f));
        addAndMakeVisible(*menu);
    }
    // Size item IDs run from 1 to numSlots, so item k sits at index k - 1.
    for (int k = 1; k <= QvPatternChainnerUnit::numSlots; ++k)
        sizeMenu.addItem("Size " + juce::String(k), k);
    speedMenu.addItemList({"Every 4step", "Every 8step", "Every 16step", "--------", "--------", "--------"},
                          1);
    // Registered before the attachment, whose first update then dims the slots beyond the stored size.
    sizeMenu.addListener(this);

    // All three bindings use ComponentId::none, so these controls carry no ID and cannot be
    // learned by right-click.
    switchAttachment = QvParamAttach::attach(state, "chainer_onoff", chainerSwitch, "pattern chainer on/off",
                                             QvParamAttach::ComponentId::none());
    sizeAttachment = QvParamAttach::attach(state, "chainer_size", sizeMenu, "step size of pattern chainer",
                                           QvParamAttach::ComponentId::none());
    speedAttachment =
        QvParamAttach::attach(state, "chainer_speed", speedMenu, {}, QvParamAttach::ComponentId::none());
    setOpaque(true);
}

QvPatternChainnerPanel::~QvPatternChainnerPanel()
{
    // The body clears each look this panel set and drops the size listener and the attachments
    // before any member is destroyed.
    sizeMenu.setLookAndFeel(nullptr);
    speedMenu.setLookAndFeel(nullptr);
    sizeMenu.removeListener(this);
    switchAttachment.reset();
    sizeAttachment.reset();
    speedAttachment.reset();
    patternButtons.reset();
    chainerSwitch.setLookAndFeel(nullptr);
    copyButton.setLookAndFeel(nullptr);
    pasteButton.setLookAndFeel(nullptr);
    patternCaption.setLookAndFeel(nullptr);
    chainerCaption.setLookAndFeel(nullptr);
}

void QvPatternChainnerPanel::comboBoxChanged(juce::ComboBox*)
{
    // This reads the selection rather than the argument, since only the size menu is listened to.
    // "Size 3" is index 2 and sets a step size of 3. With nothing selected the index is -1, giving
    // 0.
    chainerUnit.setStepSize(sizeMenu.getSelectedItemIndex() + 1);
}

void QvPatternChainnerPanel::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
    g.setColour(patternChainnerPanelColor_.withAlpha(0.8f));
    g.drawRoundedRectangle(outline, 4.0f, 1.0f);
}

void QvPatternChainnerPanel::resized()
{
    calcGuiBaseStuff();
}

void QvPatternChainnerPanel::calcGuiBaseStuff()
{
    const int w = getWidth(), h = getHeight();
    const auto nw = [this](float f) { return getPropWidthInt(f); };
    const auto nh = [this](float f) { return getPropHeightInt(f); };
    const auto trunc = [](float f, int v) { return (int)(f * (float)v); };

    // The margin is at least one pixel; on a tiny panel the outline shrinks to zero, not below.
    const int m = juce::jmax(1, nw(0.014f));
    outline = {(float)m, (float)m, (float)juce::jmax(0, w - 2 * m), (float)juce::jmax(0, h - 2 * m)};
    const int ow = (int)outline.getWidth();

    // ty and th are the caption row's top and height. Every control in that row is th high, and
    // the chainer switch is th square.
    const int ty = nh(0.178f), th = nh(0.173f);
    // The pattern column, cw wide, is centred on a point aw/2 right of 11.1% of the width, where
    // aw is a fifth of the outline width. Its caption takes 83% of aw.
    const int aw = trunc(0.2f, ow);
    const int cw = nw(0.34f);
    const int cx = nw(0.111f) + aw / 2 - cw / 2;
    const int yc = ty + th + juce::jmax(1, nh(0.09f));
    const int p82 = nh(0.82f);
    // The column body starts a gap below the caption row but no lower than 82% of the height, so
    // ch is never negative.
    const int cy = juce::jmin(yc, p82), ch = p82 - cy;
    const int lw = trunc(0.83f, aw);
    const int gy = nh(0.008f);
    const int x2 = cx + lw + juce::jmax(1, nw(0.008f));
    const int cr = cx + cw;
    // Copy and paste share the row from just right of the caption to the column's right edge cr.
    // dx is clamped to cr, so span is zero or more.
    const int dx = juce::jmin(x2, cr);
    const int span = cr - dx;
    // For span 50, k is 26. Copy is 24 wide from dx and paste 24 wide from dx + 25, leaving one
    // pixel between them and one before cr.
    const int k = juce::jmin(trunc(0.52f, span), span);
    const int p975 = nw(0.975f);
    // The chainer unit starts a gap right of the column, never beyond 97.5% of the width, and runs
    // to that line. The chainer caption, switch and size menu follow from its left.
    const int ux = juce::jmin(cr + juce::jmax(1, nw(0.02f)), p975);
    const int bx = ux + juce::jmax(1, nw(0.008f));
    const int bw = nw(0.14f);
    const int sx = bx + bw + juce::jmax(1, nw(0.015f));
    const int zx = sx + th + juce::jmax(1, nw(0.02f));
    const int zw = nw(0.12f);
    const int vx = zx + zw + juce::jmax(1, nw(0.015f));
    const int p97 = nw(0.97f);

    patternCaption.setBounds(cx, ty, lw, th);
    copyButton.setBounds(dx, ty + gy, span - k, juce::jmax(0, th - 2 * gy));
    pasteButton.setBounds(cr - k + 1, ty + gy, span - k, juce::jmax(0, th - 2 * gy));
    // patternButtons is reset in the destructor, so it is checked here.
    if (patternButtons != nullptr)
        patternButtons->setBounds(cx, cy, cw, ch);
    chainerUnit.setBounds(ux, cy, p975 - ux, ch);
    chainerCaption.setBounds(bx, ty, bw, th);
    chainerSwitch.setBounds(sx, ty, th, th);
    sizeMenu.setBounds(zx, ty, zw, th);
    // The speed menu fills the rest up to 97% of the width. Its x is clamped so it never starts
    // past that line, and its width never goes negative.
    speedMenu.setBounds(juce::jmin(vx, p97), ty, juce::jmax(0, p97 - vx), th);
}
