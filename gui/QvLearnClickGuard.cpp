/*
 * Only in learn mode does hitTest claim a press, and only a popup-menu or control-click. mouseDown
 * then finds the control under the guard and hands the handler the event retargeted at that
 * control.
 */
#include "gui/QvLearnClickGuard.h"

QvLearnClickGuard::QvLearnClickGuard()
{
    setInterceptsMouseClicks(true, false);
}

QvLearnClickGuard::~QvLearnClickGuard() = default;

bool QvLearnClickGuard::isLearnClick(juce::ModifierKeys mods) const
{
    // On Linux and Windows a control-click is an ordinary left click to the framework; learn takes it too.
    return learnMode && (mods.isPopupMenu() || (mods.isCtrlDown() && mods.isAnyMouseButtonDown()));
}

bool QvLearnClickGuard::hitTest(int, int)
{
    return !lookingBeneath && isLearnClick(juce::ModifierKeys::currentModifiers);
}

void QvLearnClickGuard::mouseDown(const juce::MouseEvent& e)
{
    auto* parent = getParentComponent();
    if (parent == nullptr || onLearnClick == nullptr)
        return;

    // While set, lookingBeneath makes hitTest refuse, so getComponentAt skips this layer and finds
    // the control beneath. The setter restores it on return.
    const juce::ScopedValueSetter<bool> beneath(lookingBeneath, true);
    auto* control = parent->getComponentAt(e.getEventRelativeTo(parent).getPosition());
    if (control == nullptr || control == this)
        return;
    onLearnClick(e.getEventRelativeTo(control));
}
