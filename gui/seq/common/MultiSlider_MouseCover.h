#pragma once

#include "gui/QvTarvex_GuiCommon.h"

/** A row of step controls edited by painting across them. The row's step controls take no clicks
    (setInterceptsMouseClicks(false, false)), so every mouse event over the row lands here, and the drag
    and release stay here after the press; each is handed to handleMouse, which finds the step under the
    pointer and edits it. The wheel goes to handleMouseWheel, which does nothing unless a row overrides it.
    Message thread only. */
class MultiSlider_MouseCover : public QvTarvex_GuiCommon
{
public:
    MultiSlider_MouseCover() = default;
    ~MultiSlider_MouseCover() override = default;

    /** Every routed mouse event, in this component's coordinates. */
    virtual void handleMouse(const juce::MouseEvent& e) = 0;
    virtual void handleMouseWheel(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel);

    void mouseEnter(const juce::MouseEvent& e) override { handleMouse(e); }
    void mouseMove(const juce::MouseEvent& e) override { handleMouse(e); }
    void mouseDown(const juce::MouseEvent& e) override { handleMouse(e); }
    void mouseDrag(const juce::MouseEvent& e) override { handleMouse(e); }
    void mouseUp(const juce::MouseEvent& e) override { handleMouse(e); }
    void mouseExit(const juce::MouseEvent& e) override { handleMouse(e); }
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override
    {
        handleMouseWheel(e, wheel);
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MultiSlider_MouseCover)
};
