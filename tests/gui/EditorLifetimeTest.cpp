#include <gtest/gtest.h>
#include "support/EditorSession.h"

// The editor's lifetime as a host drives it: opened and closed many times in one process. Under
// AddressSanitizer a timer, listener or callback left pointing into a closed editor shows up as a use after
// free once the host plays on and every parameter moves; without it the checks below still see windows left
// behind.

namespace
{
int numModal()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents();
}

/** Moves every parameter away from where it is and back, as automation after the editor closed would. */
void moveEveryParameter(EditorSession& session)
{
    for (auto* p : session.getProcessor().getParameters())
    {
        const float before = p->getValue();
        p->setValueNotifyingHost(before < 0.5f ? 1.0f : 0.0f);
        p->setValueNotifyingHost(before);
    }
}

/** The host plays on with the editor closed, the processor's Values and timers keep going, and every
    parameter moves: nothing may reach the closed editor. */
void playOnWithTheEditorClosed(EditorSession& session)
{
    session.play();
    session.runFor(200);
    moveEveryParameter(session);
    session.runFor(200);
    session.stop();
    session.runFor(50);
}
} // namespace

TEST(EditorLifetime, OpensAndClosesTwoHundredTimesAloneAndWhileTheHostPlays)
{
    for (const bool playing : {false, true})
    {
        SCOPED_TRACE(playing ? "while playing" : "alone");
        EditorSession session(false);
        const int desktopBefore = juce::Desktop::getInstance().getNumComponents();
        if (playing)
            session.play();

        for (int i = 0; i < 200; ++i)
        {
            session.openEditor();
            // Every fifth time through, the host switches engine, as a user flipping through them would.
            if (i % 5 == 0)
                session.setParameter("seqtype", (float)(i / 5 % 5));
            if (playing)
                session.runFor(12);
            else
                session.pump(1);
            session.closeEditor();
        }

        playOnWithTheEditorClosed(session);
        EXPECT_EQ(juce::Desktop::getInstance().getNumComponents(), desktopBefore);
        EXPECT_EQ(numModal(), 0);
    }
}
