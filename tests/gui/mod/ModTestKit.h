#pragma once

// What the modulation panel tests share: the section inside an open editor, and mouse gestures through
// several points (the shell's MouseDriver presses and releases at two).

#include "gui/mod/QvTarvex_ModPanel_Main.h"
#include "support/EditorSession.h"

namespace ModTestKit
{
template <typename T> T* findChild(juce::Component& root)
{
    if (auto* found = dynamic_cast<T*>(&root))
        return found;
    for (auto* child : root.getChildren())
        if (auto* found = findChild<T>(*child))
            return found;
    return nullptr;
}

/** An editor at its design size with the message loop run once, so attachments and panels have settled. */
struct ModEditor
{
    explicit ModEditor(bool openNow = true)
        : session(openNow)
    {
        if (openNow)
            settle();
    }

    void open()
    {
        session.openEditor();
        settle();
    }

    void settle()
    {
        session.getEditor().setSize(1126, 586);
        session.pump(30);
    }

    QvTarvex_ModPanel_Main& section() { return *findChild<QvTarvex_ModPanel_Main>(session.getEditor()); }
    QvTarvex_ModPanel_Unit& unit(int i) { return section().getUnit(i); }
    QvModAssignPanel& slot(int i) { return section().getMatrix().getRow(i); }

    EditorSession session;
};

inline juce::MouseEvent mouseEvent(juce::Component& target, juce::Point<int> at, juce::ModifierKeys mods,
                                   juce::Point<int> downAt, bool dragged)
{
    return juce::MouseEvent(
        juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(), mods,
        juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
        juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
        juce::MouseInputSource::defaultTiltY, &target, &target, juce::Time::getCurrentTime(),
        downAt.toFloat(), juce::Time::getCurrentTime(), 1, dragged);
}

/** Presses at points[0], drags through the rest and releases at the last, all on target, with the
    real-time modifiers holding the button as the framework's do. */
inline void dragThrough(juce::Component& target, const std::vector<juce::Point<int>>& points,
                        juce::ModifierKeys mods = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier))
{
    const auto old = juce::ModifierKeys::currentModifiers;
    juce::ModifierKeys::currentModifiers = mods;
    const auto down = points.front();
    target.mouseDown(mouseEvent(target, down, mods, down, false));
    for (size_t i = 1; i < points.size(); ++i)
        target.mouseDrag(mouseEvent(target, points[i], mods, down, true));
    juce::ModifierKeys::currentModifiers = mods.withoutMouseButtons();
    target.mouseUp(mouseEvent(target, points.back(), mods, down, points.size() > 1));
    juce::ModifierKeys::currentModifiers = old;
}

/** A point at fraction fy of the height inside child, in parent's coordinates. */
inline juce::Point<int> pointIn(const juce::Component& child, float fy = 0.5f)
{
    const auto b = child.getBounds();
    return {b.getCentreX(), b.getY() + juce::roundToInt(fy * (float)(b.getHeight() - 1))};
}
} // namespace ModTestKit
