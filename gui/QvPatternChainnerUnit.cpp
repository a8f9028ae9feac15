/*
 * Lays out sixteen slot columns, each a number label above a pattern menu, and lights the cell
 * over the slot that a shared Value names. setAttachment binds each menu to its own parameter,
 * setStepSize dims the slots beyond the chain length, and setChainerClockSource points the unit at
 * the slot Value. A change of that Value is deferred to handleAsyncUpdate, which repaints only the
 * old and new lit cells. resized sets the strip and cell rectangles that paint and those repaints
 * rely on.
 */
#include "gui/QvPatternChainnerUnit.h"
#include "gui/QvParamAttach.h"

namespace
{
constexpr int numPatterns = 12;
}

QvPatternChainnerUnit::QvPatternChainnerUnit()
{
    const auto pc = patternChainnerPanelColor_;
    menuLook.setColour(juce::PopupMenu::backgroundColourId, pc.darker(0.5f));
    menuLook.setColour(juce::PopupMenu::textColourId, mainBgColor_);
    menuLook.setColour(juce::PopupMenu::highlightedTextColourId, pc.brighter(0.15f));
    menuLook.setColour(juce::PopupMenu::highlightedBackgroundColourId, mainBgColor_);

    for (int i = 0; i < numSlots; ++i)
    {
        auto& label = labels[(size_t)i];
        label.setName("steplabel");
        label.setText(juce::String(i + 1), juce::dontSendNotification);
        label.setLookAndFeel(&labelLook);
        label.setJustificationType(juce::Justification::centred);
        label.setInterceptsMouseClicks(false, false);
        label.setColour(juce::Label::textColourId, pc.withAlpha(0.7f));
        addAndMakeVisible(label);

        auto& menu = menus[(size_t)i];
        menu.setName("Chainner Step Pattern Menu");
        menu.setLookAndFeel(&menuLook);
        menu.setEditableText(false);
        menu.setJustificationType(juce::Justification::centredLeft);
        menu.setScrollWheelEnabled(true);
        // Item IDs 1 to 12 equal the pattern number shown, because ComboBox keeps ID 0 for no
        // selection.
        for (int k = 1; k <= numPatterns; ++k)
            menu.addItem(juce::String(k), k);
        menu.setColour(juce::ComboBox::backgroundColourId, pc.withAlpha(0.2f));
        menu.setColour(juce::ComboBox::textColourId, pc.brighter(0.15f));
        menu.setColour(juce::ComboBox::outlineColourId, pc.withAlpha(0.5f));
        addAndMakeVisible(menu);
    }
    setOpaque(true);
}

QvPatternChainnerUnit::~QvPatternChainnerUnit()
{
    // Drops any queued update so handleAsyncUpdate cannot run during destruction.
    cancelPendingUpdate();
    chainerSlot.removeListener(this);
    for (auto& attachment : attachments)
        attachment.reset();
    for (auto& menu : menus)
        menu.setLookAndFeel(nullptr);
    for (auto& label : labels)
        label.setLookAndFeel(nullptr);
}

void QvPatternChainnerUnit::setAttachment(juce::AudioProcessorValueTreeState& state,
                                          const juce::String& prefix)
{
    for (int i = 0; i < numSlots; ++i)
        attachments[(size_t)i] =
            QvParamAttach::attach(state, prefix + juce::String(i + 1), menus[(size_t)i],
                                  "triggered pattern of this step", QvParamAttach::ComponentId::none());
}

void QvPatternChainnerUnit::setChainerClockSource(juce::Value source)
{
    // The listener is removed before referTo and added again after it, so it ends up on the new
    // source only.
    chainerSlot.removeListener(this);
    chainerSlot.referTo(source);
    chainerSlot.addListener(this);
}

void QvPatternChainnerUnit::setStepSize(int n)
{
    for (int i = 0; i < numSlots; ++i)
    {
        // For example, with n = 8 slots 0 to 7 get alpha 1 and slots 8 to 15 get 0.4; an n of 0 or
        // less dims every slot.
        const float alpha = i < n ? 1.0f : dimmedAlpha;
        labels[(size_t)i].setAlpha(alpha);
        menus[(size_t)i].setAlpha(alpha);
    }
}

void QvPatternChainnerUnit::valueChanged(juce::Value&)
{
    // Several changes before the next message-loop turn collapse into one update, which reads only
    // the latest slot.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void QvPatternChainnerUnit::handleAsyncUpdate()
{
    // A slot outside 0 to 15 makes getLitSlot return -1, so the old light is cleared and no new
    // one is drawn.
    const int slot = chainerSlot.toString().getIntValue();
    if (slot == currentSlot)
        return;
    // Only the cells that change are repainted.
    if (getLitSlot() >= 0)
        repaint(cells[(size_t)getLitSlot()]);
    currentSlot = slot;
    if (getLitSlot() >= 0)
        repaint(cells[(size_t)getLitSlot()]);
}

void QvPatternChainnerUnit::paint(juce::Graphics& g)
{
    const auto pc = patternChainnerPanelColor_;
    g.fillAll(mainBgColor_);
    g.setColour(pc.withAlpha(0.18f));
    g.fillRect(strip);
    if (getLitSlot() >= 0)
    {
        g.setColour(pc.brighter(0.1f).withAlpha(0.9f));
        g.fillRect(cells[(size_t)getLitSlot()]);
    }
}

void QvPatternChainnerUnit::resized()
{
    const int w = getWidth(), h = getHeight();
    // For example, with w = 1000 and h = 100: lw = 62, x0 = trunc(0.5 x (1000 - 992)) = 4 and sh =
    // 100 - 94 = 6. The sixteen columns are centred and the strip is the top 6 pixels.
    const int lw = (int)(0.0624f * (float)w);
    const int x0 = (int)(0.5f * (float)(w - numSlots * lw));
    const int sh = h - juce::jmin((int)(0.94f * (float)h), h);
    const int ly = juce::jmin(sh + juce::jmax(1, getPropHeightInt(0.07f)), h - 1);
    const int lh = (int)(0.47f * (float)(h - 1 - ly));
    const int p99 = getPropHeightInt(0.99f);
    const int my = juce::jmin(ly + lh + juce::jmax(1, getPropHeightInt(0.08f)), p99);
    const int mh = p99 - my;

    strip = {x0, 0, numSlots * lw, sh};
    for (int i = 0; i < numSlots; ++i)
    {
        const int x = x0 + i * lw;
        labels[(size_t)i].setBounds(x, ly, lw, lh);
        menus[(size_t)i].setBounds(x, my, lw, mh);
        cells[(size_t)i] = {x, 0, lw, sh};
    }
}
