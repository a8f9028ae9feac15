#include <JuceHeader.h>
#include <iostream>
#include "host/QvRenderCommand.h"

int main(int argc, char* argv[])
{
    // The processor's timers and Values need JUCE's message machinery, even with no display.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add(juce::String::fromUTF8(argv[i]));

    QvRenderCommand command(std::cout, std::cerr);
    const int result = command.run(args);

    std::cout.flush();
    if (!std::cout)
    {
        std::cerr << "qvtarvex-render: cannot write to standard output" << std::endl;
        return QvRenderCommand::exitFailed;
    }
    return result;
}
