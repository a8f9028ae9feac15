// libFuzzer driver for one entry point of tests/fuzz/FuzzTargets.h; QVT_FUZZ_TARGET names it.
#include <JuceHeader.h>
#include "fuzz/FuzzTargets.h"
#include <cstdlib>

namespace
{
int (*targetFunction)(const uint8_t*, size_t) = nullptr;
juce::File fuzzHome;

void removeFuzzHome()
{
    fuzzHome.deleteRecursively();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every input builds a plug-in that writes its settings files under HOME: keep them in a folder of
    // their own, never in the real user's.
    fuzzHome = juce::File::createTempFile("qvt-fuzz-home");
    fuzzHome.createDirectory();
    setenv("HOME", fuzzHome.getFullPathName().toRawUTF8(), 1);
    // A user's own XDG folders would otherwise win over HOME.
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    std::atexit(removeFuzzHome);

    // Lives until the process ends; the plug-ins need a message manager.
    new juce::ScopedJuceInitialiser_GUI();

    for (const auto& target : QvFuzz::getTargets())
        if (juce::String(target.name) == QVT_FUZZ_TARGET)
            targetFunction = target.run;
    if (targetFunction == nullptr)
    {
        std::fprintf(stderr, "no fuzz target named %s\n", QVT_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int result = targetFunction(data, size);

    // Nothing runs the message loop between inputs; now and then let it deliver what the plug-ins
    // posted, now that they are gone, so the queue does not grow over a long run.
    static auto lastDispatch = juce::Time::getMillisecondCounter();
    if (juce::Time::getMillisecondCounter() - lastDispatch > 200)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        lastDispatch = juce::Time::getMillisecondCounter();
    }
    return result;
}
