#include "support/MouseDriver.h"

namespace
{
juce::MouseEvent makeEvent(juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods,
                           juce::Point<float> downPosition, juce::Time downTime, bool dragged)
{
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

juce::Component* MouseDriver::drag(juce::Component& root, juce::Point<int> from, juce::Point<int> to,
                                   juce::ModifierKeys mods)
{
    // The target is chosen with the button already held, as the framework does when a button goes down.
    ScopedModifiers held(mods);
    auto* target = root.getComponentAt(from);
    if (target == nullptr)
        return nullptr;

    juce::Component::SafePointer<juce::Component> safe(target);
    const auto downPos = target->getLocalPoint(&root, from).toFloat();
    const auto upPos = target->getLocalPoint(&root, to).toFloat();
    const auto downTime = juce::Time::getCurrentTime();
    const bool dragged = from != to;

    target->mouseDown(makeEvent(*target, downPos, mods, downPos, downTime, false));
    if (safe != nullptr && dragged)
        target->mouseDrag(makeEvent(*target, upPos, mods, downPos, downTime, true));
    if (safe != nullptr)
    {
        // On release the button flags are gone from the real-time state; the event still carries them.
        juce::ModifierKeys::currentModifiers = mods.withoutMouseButtons();
        target->mouseUp(makeEvent(*target, upPos, mods, downPos, downTime, dragged));
    }
    return safe.getComponent();
}

juce::Component* MouseDriver::click(juce::Component& root, juce::Point<int> point, juce::ModifierKeys mods)
{
    return drag(root, point, point, mods);
}

juce::Component* MouseDriver::clickOn(juce::Component& root, juce::Component& target, juce::ModifierKeys mods)
{
    return click(root, root.getLocalArea(&target, target.getLocalBounds()).getCentre(), mods);
}
