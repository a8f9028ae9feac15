/*
 * Synthesises mouse gestures without a window. dragPath finds the target under the first point
 * while the button modifiers are already set. It then calls the target's mouseDown, mouseDrag and
 * mouseUp directly, with positions converted to the target's coordinates. drag and click build
 * shorter paths, and clickOn aims at a component's centre.
 */
#include "support/MouseDriver.h"

namespace
{
juce::MouseEvent makeEvent(juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods,
                           juce::Point<float> downPosition, juce::Time downTime, bool dragged)
{
    // The target is both the event component and the originator, and one click is counted. The
    // press position and time stay fixed for the whole gesture.
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                            juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &target, &target,
                            juce::Time::getCurrentTime(), downPosition, downTime, 1, dragged);
}

/** Sets the real-time modifiers for the life of a gesture and puts the old ones back after. */
struct ScopedModifiers
{
    explicit ScopedModifiers(juce::ModifierKeys mods)
        : old(juce::ModifierKeys::currentModifiers)
    {
        juce::ModifierKeys::currentModifiers = mods;
    }
    ~ScopedModifiers() { juce::ModifierKeys::currentModifiers = old; }
    juce::ModifierKeys old;
};
} // namespace

juce::ModifierKeys MouseDriver::left()
{
    return juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
}

juce::ModifierKeys MouseDriver::right()
{
    return juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier);
}

juce::ModifierKeys MouseDriver::controlLeft()
{
    return juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
}

juce::Component* MouseDriver::dragPath(juce::Component& root, const std::vector<juce::Point<int>>& path,
                                       juce::ModifierKeys mods)
{
    if (path.empty())
        return nullptr;

    // The target is chosen with the button already held, as the framework does when a button goes down.
    ScopedModifiers held(mods);
    // May return root itself when no child claims the point. Returns null when the point lies
    // outside root or root is hidden.
    auto* target = root.getComponentAt(path.front());
    if (target == nullptr)
        return nullptr;

    // A handler may delete the target mid-gesture; the safe pointer stops further drags and the
    // release once it is gone.
    juce::Component::SafePointer<juce::Component> safe(target);
    const auto local = [&](juce::Point<int> p) { return target->getLocalPoint(&root, p).toFloat(); };
    const auto downPos = local(path.front());
    const auto downTime = juce::Time::getCurrentTime();
    bool dragged = false;

    target->mouseDown(makeEvent(*target, downPos, mods, downPos, downTime, false));
    for (size_t i = 1; i < path.size() && safe != nullptr; ++i)
    {
        // Once any point differs from the press, the gesture stays dragged, even if it returns to
        // the start.
        dragged = dragged || path[i] != path.front();
        target->mouseDrag(makeEvent(*target, local(path[i]), mods, downPos, downTime, dragged));
    }
    if (safe != nullptr)
    {
        // On release the button flags are gone from the real-time state; the event still carries them.
        juce::ModifierKeys::currentModifiers = mods.withoutMouseButtons();
        target->mouseUp(makeEvent(*target, local(path.back()), mods, downPos, downTime, dragged));
    }
    return safe.getComponent();
}

juce::Component* MouseDriver::drag(juce::Component& root, juce::Point<int> from, juce::Point<int> to,
                                   juce::ModifierKeys mods)
{
    // A single-point path is a press and release with no drag event.
    if (from == to)
        return dragPath(root, {from}, mods);
    return dragPath(root, {from, to}, mods);
}

juce::Component* MouseDriver::click(juce::Component& root, juce::Point<int> point, juce::ModifierKeys mods)
{
    return drag(root, point, point, mods);
}

juce::Component* MouseDriver::clickOn(juce::Component& root, juce::Component& target, juce::ModifierKeys mods)
{
    return click(root, root.getLocalArea(&target, target.getLocalBounds()).getCentre(), mods);
}
