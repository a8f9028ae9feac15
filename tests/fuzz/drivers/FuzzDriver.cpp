// libFuzzer driver for one entry point of tests/fuzz/FuzzTargets.h; QVT_FUZZ_TARGET names it.
#include <JuceHeader.h>
#include "fuzz/FuzzTargets.h"
#include <cstdlib>

namespace
{
const QvFuzz::Target* target = nullptr;
juce::File fuzzHome;
// Every this many inputs one runs on a new plug-in as well, so that anything the shared plug-in keeps
// from one input to the next breaks an invariant here too (QVT_FUZZ_COMPARE_EVERY, 0 for never).
unsigned compareEvery = 1000;

void removeFuzzHome()
{
    QvFuzz::releaseReusedPlugin();
    fuzzHome.deleteRecursively();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The plug-in writes its settings files under HOME: keep them in a folder of their own, never in the
    // real user's.
    fuzzHome = juce::File::createTempFile("qvt-fuzz-home");
    fuzzHome.createDirectory();
    setenv("HOME", fuzzHome.getFullPathName().toRawUTF8(), 1);
    // A user's own XDG folders would otherwise win over HOME.
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    std::atexit(removeFuzzHome);

    // Lives until the process ends; the plug-ins need a message manager.
    new juce::ScopedJuceInitialiser_GUI();

    for (const auto& candidate : QvFuzz::getTargets())
        if (juce::String(candidate.name) == QVT_FUZZ_TARGET)
            target = &candidate;
    if (const char* every = std::getenv("QVT_FUZZ_COMPARE_EVERY"))
        compareEvery = (unsigned)std::strtoul(every, nullptr, 10);
    if (target == nullptr)
    {
        std::fprintf(stderr, "no fuzz target named %s\n", QVT_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static unsigned inputs = 0;
    int result = 0;
    if (compareEvery > 0 && ++inputs % compareEvery == 0)
        QvFuzz::runAgainstNewPlugin(*target, data, size);
    else
        result = target->run(data, size);

    // Nothing runs the message loop during inputs; now and then let it deliver what the plug-ins posted,
    // so the queue does not grow over a long run.
    static auto lastDispatch = juce::Time::getMillisecondCounter();
    if (juce::Time::getMillisecondCounter() - lastDispatch > 200)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        lastDispatch = juce::Time::getMillisecondCounter();
    }
    return result;
}
