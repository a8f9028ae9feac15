#include <gtest/gtest.h>
#include "support/RecordedEditorSession.h"

// While the host plays and nobody touches the editor, its window repaints only the lights and displays that
// moved: never a whole panel, let alone the window, on every step.

TEST(EditorIdleRepaint, WhileTheHostPlaysOnlyTheMovingLightsAndDisplaysRepaint)
{
    for (int engine = 0; engine < 5; ++engine)
    {
        SCOPED_TRACE("engine " + juce::String(engine));
        RecordedEditorSession recorded(engine);
        auto& session = recorded.session;
        auto& editor = session.getEditor();
        auto& window = *recorded.window;

        session.play();
        const auto windowArea = (juce::int64)editor.getWidth() * editor.getHeight();
        juce::int64 largest = 0, total = 0;
        juce::Rectangle<int> largestRect;
        int frames = 0;
        // Two seconds at 120 bpm: four bars of sixteenth steps, both LFOs turning.
        for (int block = 0; block < 172; ++block)
        {
            session.getHost().runBlock(512);
            session.pump(12);
            const auto asked = window.takeRepaints();
            const auto area = QvRecordingWindow::areaOf(asked);
            if (area > largest)
            {
                largest = area;
                largestRect = asked.getBounds();
            }
            total += area;
            frames += area > 0 ? 1 : 0;
        }
        EXPECT_GT(frames, 20) << "the running lights did not move";
        EXPECT_LT(largest, windowArea / 20) << "one frame repainted " << largestRect.toString();
        EXPECT_LT(total / juce::jmax(1, frames), windowArea / 50) << "on average per frame";
    }
}
