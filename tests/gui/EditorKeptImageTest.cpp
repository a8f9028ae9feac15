#include <gtest/gtest.h>
#include <cstdlib>
#include <map>
#include "gui/QvLearnClickGuard.h"
#include "support/RecordedEditorSession.h"

// A window repaints only what its components ask for, and panels keep their pixels in images between
// paints: a component that changes what it shows without asking for a repaint leaves the window showing
// an old state. After play and automation, what the window shows must equal a fresh paint of everything.

namespace
{
juce::Component* deepestAt(juce::Component& c, juce::Point<int> p)
{
    for (int i = c.getNumChildComponents(); --i >= 0;)
    {
        auto* child = c.getChildComponent(i);
        // The learn layer is transparent and covers everything: look beneath it.
        if (child->isVisible() && child->getBounds().contains(p) &&
            dynamic_cast<QvLearnClickGuard*>(child) == nullptr)
            return deepestAt(*child, p - child->getPosition());
    }
    return &c;
}

juce::String pathOf(juce::Component* c)
{
    juce::String s;
    for (; c != nullptr; c = c->getParentComponent())
    {
        const auto id = c->getComponentID();
        s = juce::String(typeid(*c).name()) + (id.isNotEmpty() ? "#" + id : juce::String()) + "/" + s;
    }
    return s;
}

/** Drops every kept panel image, so the next paint draws each component afresh. */
void dropKeptImages(juce::Component& c)
{
    if (c.getCachedComponentImage() != nullptr)
        c.repaint();
    for (auto* child : c.getChildren())
        dropKeptImages(*child);
}

/** Translucent fills round differently by a step or two where a repaint's edge cuts them; a state shown
    late differs by far more. */
bool differs(juce::Colour a, juce::Colour b)
{
    constexpr int tolerance = 2;
    return std::abs(a.getRed() - b.getRed()) > tolerance ||
           std::abs(a.getGreen() - b.getGreen()) > tolerance ||
           std::abs(a.getBlue() - b.getBlue()) > tolerance;
}

/** The components under the pixels where the window differs from a fresh paint, with their pixel counts;
    empty when they agree. The window ends up freshly painted. */
std::map<juce::String, int> staleAreas(QvRecordingWindow& window, juce::Component& editor)
{
    window.paintPending();
    const auto kept = window.getImage().createCopy();
    dropKeptImages(editor);
    window.paintAll();
    const auto& fresh = window.getImage();
    std::map<juce::String, int> stale;
    for (int y = 0; y < kept.getHeight(); ++y)
        for (int x = 0; x < kept.getWidth(); ++x)
            if (differs(kept.getPixelAt(x, y), fresh.getPixelAt(x, y)))
                ++stale[pathOf(deepestAt(editor, {x, y}))];
    return stale;
}

std::string describe(const std::map<juce::String, int>& stale)
{
    std::string s;
    for (const auto& [path, pixels] : stale)
        s += std::to_string(pixels) + " px under " + path.toStdString() + "\n";
    return s;
}
} // namespace

TEST(EditorKeptImage, WhatTheWindowShowsAfterPlayAndAutomationEqualsAFreshPaint)
{
    for (int engine = 0; engine < 5; ++engine)
    {
        SCOPED_TRACE("engine " + juce::String(engine));
        RecordedEditorSession recorded(engine);
        auto& session = recorded.session;
        auto& editor = session.getEditor();
        auto& window = *recorded.window;

        session.play();
        for (int block = 0; block < 60; ++block)
        {
            session.getHost().runBlock(512);
            session.pump(12);
            window.paintPending();
        }
        auto stale = staleAreas(window, editor);
        EXPECT_TRUE(stale.empty()) << "after play:\n" << describe(stale);

        // Automation moves every parameter but the engine choice.
        for (auto* p : session.getProcessor().getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(p);
            if (ranged == nullptr || ranged->getParameterID() == "seqtype")
                continue;
            p->setValueNotifyingHost(p->getValue() < 0.5f ? 0.8f : 0.2f);
        }
        for (int block = 0; block < 10; ++block)
        {
            session.getHost().runBlock(512);
            session.pump(12);
            window.paintPending();
        }
        stale = staleAreas(window, editor);
        EXPECT_TRUE(stale.empty()) << "after automation:\n" << describe(stale);
    }
}
