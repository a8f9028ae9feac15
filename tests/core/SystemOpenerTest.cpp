/*
 * Checks that opening the preset folder and the menu's web links all go through QvSystemOpener's
 * launcher. The fixture swaps that launcher for a lambda that starts nothing. The lambda records
 * each command as its arguments joined with "|" and reports success or failure as launcherWorks
 * says.
 */
#include "TestHome.h"
#include "core/QvMainMenuHandler.h"
#include "core/QvSystemOpener.h"

namespace
{
/** Records every program the core would start, and starts none. */
class SystemOpenerTest : public TempHomeTest
{
protected:
    SystemOpenerTest()
    {
        QvSystemOpener::setLauncher(
            [this](const juce::StringArray& command)
            {
                launched.add(command.joinIntoString("|"));
                return launcherWorks;
            });
    }
    // Puts the launcher back so no later test calls a lambda that holds this destroyed fixture.
    ~SystemOpenerTest() override { QvSystemOpener::setLauncher(nullptr); }

    juce::StringArray launched;
    bool launcherWorks = true;
    QvMainMenuHandler handler;
};
} // namespace

TEST_F(SystemOpenerTest, ThePresetFolderOpensAsOneArgumentOfTheOpenerWithNoShell)
{
    using Result = QvMainMenuHandler::FolderResult;
    // A name a shell would run: it must reach the opener as it stands.
    const auto folder = home.getFolder().getChildFile("a \"$(touch pwned)\" `b`;c");
    ASSERT_TRUE(folder.createDirectory());

    // The name with quotes, command substitution and a semicolon must arrive unchanged as the
    // single argument after the opener.
    EXPECT_EQ(QvMainMenuHandler::openPresetFolder(folder.getFullPathName()), Result::opened);
    EXPECT_EQ(launched, juce::StringArray{"xdg-open|" + folder.getFullPathName()});

    launched.clear();
    const auto file = home.getFolder().getChildFile("file.txt");
    ASSERT_TRUE(file.replaceWithText("x"));
    // Each rejected path returns its result before the launcher is reached, so nothing is recorded
    // for any of these calls.
    EXPECT_EQ(QvMainMenuHandler::openPresetFolder(""), Result::noFolderSet);
    EXPECT_EQ(QvMainMenuHandler::openPresetFolder("relative/folder"), Result::notFound);
    EXPECT_EQ(QvMainMenuHandler::openPresetFolder(folder.getChildFile("missing").getFullPathName()),
              Result::notFound);
    EXPECT_EQ(QvMainMenuHandler::openPresetFolder(file.getFullPathName()), Result::notFound);
    EXPECT_TRUE(launched.isEmpty());

    launcherWorks = false;
    EXPECT_EQ(QvMainMenuHandler::openPresetFolder(folder.getFullPathName()), Result::notOpened);
}

TEST_F(SystemOpenerTest, WebLinksOpenThroughTheSameOpenerAndOnlyHttpsOnes)
{
    for (int id :
         {QvMainMenuHandler::visitSiteId, QvMainMenuHandler::manualPageId, QvMainMenuHandler::bugReportId})
        EXPECT_TRUE(handler.openLink(id));
    EXPECT_FALSE(handler.openLink(QvMainMenuHandler::aboutId));
    ASSERT_EQ(launched.size(), 3);
    for (const auto& command : launched)
        EXPECT_TRUE(command.startsWith("xdg-open|https://")) << command;

    // A click on a link button goes the same way, never through the framework's shell launch.
    launched.clear();
    handler.getLinkButton(QvMainMenuHandler::manualPageId)->triggerClick();
    // Lets the message loop run for 50 ms so that handling of the click can finish before the
    // check.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_EQ(launched, juce::StringArray{
                            "xdg-open|" +
                            handler.getLinkButton(QvMainMenuHandler::manualPageId)->getURL().toString(true)});

    launched.clear();
    // Only https links reach the launcher; openLink itself refuses the http, file and script
    // links.
    for (const char* link : {"http://qv-plugins.example/", "file:///etc/passwd", "javascript:alert(1)"})
        EXPECT_FALSE(QvSystemOpener::openLink(juce::URL(link))) << link;
    EXPECT_TRUE(launched.isEmpty());
}
