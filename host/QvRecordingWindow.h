#pragma once

#include <JuceHeader.h>

/** A headless desktop window for an editor: it holds the editor as its only child, and its peer paints into
    a software image and records every area a component asks to repaint, the way a real window would
    collect them for its next frame.

    Tests and benchmarks use it to see how much of the window a live update repaints, and to time the
    paint a real window would do for it. Message thread only; needs a ScopedJuceInitialiser_GUI but no
    display.
*/
class QvRecordingWindow : public juce::Component
{
public:
    /** Puts content (not owned) in a window of its size; content must outlive the window. */
    explicit QvRecordingWindow(juce::Component& content);
    ~QvRecordingWindow() override;

    /** The areas asked to repaint since the last call, in window coordinates, and forgets them. */
    juce::RectangleList<int> takeRepaints();
    /** Paints the areas asked since the last call, as the window's next frame would (clipped to them), and
        forgets them; returns the area painted in pixels. */
    juce::int64 paintPending();
    /** Paints the whole window at once, as a first paint or an uncovering does. */
    void paintAll();

    /** What the window shows after its last paint. */
    const juce::Image& getImage() const { return image; }

    void resized() override;
    juce::ComponentPeer* createNewPeer(int styleFlags, void* nativeWindow) override;

    /** Called (message thread) whenever a component asks for a repaint, as a window's own repaint clock
        would be started; may be empty. */
    std::function<void()> onRepaintAsked;

    /** The total area in pixels of a list of rectangles that do not overlap (a RectangleList's own). */
    static juce::int64 areaOf(const juce::RectangleList<int>& list);

private:
    class Peer;
    void paintArea(const juce::RectangleList<int>& area);

    juce::Component& content;
    juce::Image image;
    juce::RectangleList<int> pending;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvRecordingWindow)
};
