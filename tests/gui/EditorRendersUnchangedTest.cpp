#include <gtest/gtest.h>
#include "gui/QvTarvex_SettingPanel_Main.h"
#include "support/ComponentRender.h"
#include "support/EditorSession.h"

// The editor's pictures, pixel for pixel, against renders kept under tests/fixtures/editor-renders: a
// change to the editor's code that should look the same is held to it. Every engine's panel, the menu bar,
// the modulation section with each generator kind and the settings area with both pages and both
// root-and-scale blocks, at the opening size and at the design size.
//
// After a change that is meant to look different, record the renders again (and look at them):
//     QVT_RECORD_EDITOR_RENDERS=1 ./qvt_tests --gtest_filter='*EditorRendersUnchanged*'

namespace
{
const juce::File fixtureFolder = juce::File(QVT_FIXTURES_DIR).getChildFile("editor-renders");

bool recording()
{
    return juce::SystemStats::getEnvironmentVariable("QVT_RECORD_EDITOR_RENDERS", {}).isNotEmpty();
}

juce::Image argbCopy(const juce::Image& image)
{
    juce::Image copy(juce::Image::ARGB, image.getWidth(), image.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g(copy);
    g.drawImageAt(image, 0, 0);
    return copy;
}

bool writePng(const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out(file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream(image, out);
}

/** Compares image with the kept render of that name (or records it); a failure names the first pixel that
    differs and how many do, and leaves the new render beside the build's other renders. */
void expectAsKept(const juce::Image& image, const juce::String& name)
{
    const auto file = fixtureFolder.getChildFile(name + ".png");
    const auto actual = argbCopy(image);
    if (recording())
    {
        ASSERT_TRUE(writePng(actual, file)) << file.getFullPathName();
        return;
    }
    ASSERT_TRUE(file.existsAsFile()) << "no kept render " << file.getFullPathName();
    const auto kept = argbCopy(juce::ImageFileFormat::loadFrom(file));
    ASSERT_TRUE(kept.isValid()) << name;
    ASSERT_EQ(kept.getBounds(), actual.getBounds()) << name;

    const juce::Image::BitmapData a(actual, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData k(kept, juce::Image::BitmapData::readOnly);
    int differing = 0;
    juce::Point<int> first{-1, -1};
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.getPixelColour(x, y) != k.getPixelColour(x, y))
            {
                if (differing++ == 0)
                    first = {x, y};
            }
    if (differing > 0)
        writePng(actual, ComponentRender::outputFile("changed-" + name + ".png"));
    EXPECT_EQ(differing, 0) << name << ": first differing pixel at " << first.x << "," << first.y;
}

class EditorRendersUnchanged : public ::testing::TestWithParam<juce::Point<int>>
{
protected:
    void SetUp() override
    {
        const auto size = GetParam();
        if (size.x > 0)
            session.getEditor().setSize(size.x, size.y);
        session.pump(150);
        const auto& e = session.getEditor();
        suffix = "-" + juce::String(e.getWidth()) + "x" + juce::String(e.getHeight());
    }

    juce::Image editorImage() { return ComponentRender::render(session.getEditor()); }

    /** The editor's picture cut to one of the main panel's places. */
    juce::Image part(const juce::Rectangle<int>& place)
    {
        auto& main = session.getGuiMain();
        return editorImage().getClippedImage(place + main.getPosition());
    }

    void show(const juce::String& id, float value)
    {
        session.setParameter(id, value);
        session.pump(150);
    }

    EditorSession session;
    juce::String suffix;
};
} // namespace

TEST_P(EditorRendersUnchanged, EachEnginePanelAndTheWholeEditor)
{
    expectAsKept(editorImage(), "editor" + suffix);
    const char* engines[] = {"acid", "dark", "m5816", "step16", "hexa"};
    for (int type = 1; type < 5; ++type)
    {
        show("seqtype", (float)type);
        expectAsKept(part(session.getGuiMain().getLayout().seqPanel),
                     juce::String("seq-") + engines[type] + suffix);
    }
}

TEST_P(EditorRendersUnchanged, ModulationWithStepAndGridGenerators)
{
    session.setParameter("mod_typemenu1", 1.0f);
    show("mod_typemenu2", 2.0f);
    expectAsKept(part(session.getGuiMain().getLayout().modPanel), "mod-step-grid" + suffix);
}

TEST_P(EditorRendersUnchanged, SettingsWithTheOtherPageAndCustomScale)
{
    QvTarvex_SettingPanel_Main* settings = nullptr;
    for (auto* child : session.getGuiMain().getChildren())
        if (auto* s = dynamic_cast<QvTarvex_SettingPanel_Main*>(child))
            settings = s;
    ASSERT_NE(settings, nullptr);
    settings->getPatternMidiPage().getPageToggle().setToggleState(true, juce::sendNotificationSync);
    show("customscale_onoff", 1.0f);
    expectAsKept(part(session.getGuiMain().getLayout().settingPanel), "settings-midi-custom" + suffix);
}

// {0, 0}: the size a first opening has.
INSTANTIATE_TEST_SUITE_P(Sizes, EditorRendersUnchanged,
                         ::testing::Values(juce::Point<int>{0, 0}, juce::Point<int>{1126, 586}),
                         [](const auto& info) { return info.param.x > 0 ? "DesignSize" : "OpeningSize"; });
