#pragma once

#include "host/QvRecordingWindow.h"
#include "support/EditorSession.h"

/** An editor session showing one engine's panel at 1126 x 586 in a recording window, settled and painted
    once: what the window repaints from here on is what the editor asked for. */
struct RecordedEditorSession
{
    explicit RecordedEditorSession(int engine)
    {
        session.getEditor().setSize(1126, 586);
        session.setParameter("seqtype", (float)engine);
        window = std::make_unique<QvRecordingWindow>(session.getEditor());
        session.pump(200);
        window->paintAll();
    }

    EditorSession session;
    std::unique_ptr<QvRecordingWindow> window;
};
