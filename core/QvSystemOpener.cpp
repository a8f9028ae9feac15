#include "core/QvSystemOpener.h"
#include <algorithm>
#include <vector>

namespace
{
QvSystemOpener::Launcher& replacedLauncher()
{
    static QvSystemOpener::Launcher launcher;
    return launcher;
}

/** The programs started so far. Ended ones are reaped on the next start, so none stays a zombie for long;
    the list goes with the framework's shutdown, before the leak checks run. */
class StartedPrograms : private juce::DeletedAtShutdown
{
public:
    ~StartedPrograms() override { clearSingletonInstance(); }

    bool start(const juce::StringArray& command)
    {
        children.erase(std::remove_if(children.begin(), children.end(),
                                      [](const auto& child) { return !child->isRunning(); }),
                       children.end());

        auto child = std::make_unique<juce::ChildProcess>();
        if (!child->start(command, 0)) // no pipes: the program's output goes nowhere
            return false;
        children.push_back(std::move(child));
        return true;
    }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL(StartedPrograms)

private:
    std::vector<std::unique_ptr<juce::ChildProcess>> children;
};

JUCE_IMPLEMENT_SINGLETON(StartedPrograms)

juce::String openerProgram()
{
#if JUCE_MAC
    return "open";
#else
    return "xdg-open";
#endif
}
} // namespace

void QvSystemOpener::setLauncher(Launcher launcher)
{
    replacedLauncher() = std::move(launcher);
}

bool QvSystemOpener::launch(const juce::StringArray& command)
{
    if (const auto& launcher = replacedLauncher())
        return launcher(command);
    return StartedPrograms::getInstance()->start(command);
}

bool QvSystemOpener::openFolder(const juce::File& folder)
{
    if (!folder.isDirectory())
        return false;
#if JUCE_WINDOWS
    if (replacedLauncher() == nullptr)
        return folder.startAsProcess(); // the shell API, which takes the path as data
#endif
    return launch({openerProgram(), folder.getFullPathName()});
}

bool QvSystemOpener::openLink(const juce::URL& link)
{
    const auto text = link.toString(true);
    if (!text.startsWithIgnoreCase("https://"))
        return false;
#if JUCE_WINDOWS
    if (replacedLauncher() == nullptr)
        return link.launchInDefaultBrowser();
#endif
    return launch({openerProgram(), text});
}
