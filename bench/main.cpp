#include <JuceHeader.h>
#include <benchmark/benchmark.h>
#include <cstdlib>

// The processor reads and writes its settings files under HOME: point it at a throwaway folder so a
// benchmark run never touches the user's own files.
int main(int argc, char** argv)
{
    const auto home = juce::File::createTempFile("qvt-bench-home");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            result = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    home.deleteRecursively();
    return result;
}
