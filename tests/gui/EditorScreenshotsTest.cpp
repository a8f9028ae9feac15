#include <gtest/gtest.h>
#include "support/ComponentRender.h"
#include "support/EditorSession.h"

// A picture of the editor in a state a person meets but a plain render does not show: step record on.

TEST(EditorScreenshots, RendersStepRecordOn)
{
    EditorSession session;
    session.getEditor().setSize(1126, 586);
    session.setParameter("midi_steprec", 1.0f);
    session.pump(100);
    ASSERT_TRUE(session.getEditor().getStepRecKeyboard().isVisible());
    EXPECT_TRUE(
        ComponentRender::savePng(session.getEditor(), ComponentRender::outputFile("editor-steprec.png")));
}
