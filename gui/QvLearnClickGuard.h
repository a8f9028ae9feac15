#pragma once

#include <JuceHeader.h>

/** A transparent layer over the whole editor that, while MIDI learn is on, takes every right-click and
    control-click for itself, so the control under it is not toggled, moved or opened as well, and hands
    the click on to the learn menu retargeted at that control. Any other click passes through it.

    The choice is made by hit test with the real-time modifiers, which hold the pressed button when the
    framework picks the component for a mouse-down. Message thread only.
*/
class QvLearnClickGuard : public juce::Component
{
public:
    /** Receives the click with the control beneath as its event component. */
    using LearnClick = std::function<void(const juce::MouseEvent&)>;

    QvLearnClickGuard();
    ~QvLearnClickGuard() override;

    void setLearnMode(bool on) { learnMode = on; }
    bool isLearnMode() const { return learnMode; }
    void setLearnClickHandler(LearnClick handler) { onLearnClick = std::move(handler); }

    /** Whether a press with these modifiers, now, is a learn click. */
    bool isLearnClick(juce::ModifierKeys mods) const;

    bool hitTest(int x, int y) override;
    void mouseDown(const juce::MouseEvent& e) override;

private:
    bool learnMode = false;
    bool lookingBeneath = false;
    LearnClick onLearnClick;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvLearnClickGuard)
};
