#include <JuceHeader.h>
#include <atomic>
#include <thread>

// A small windowed host for the X input check: it loads the VST3 build by path through JUCE's own
// VST3 host, shows the plug-in's editor in a window and, while a transport may play on a thread of its
// own, answers commands that the check writes into a file in its work folder:
//     state <file>    writes the plug-in's own state (the XML inside its getStateInformation) to <file>
//     bounds <file>   writes the editor's screen bounds "x y width height" to <file>
//     cc <n> <value>  sends controller n on channel 1 in the next block (with --play)
//     play <0|1>      holds the blocks (0: the editor's lights and displays stand still) or runs them again
//     close-editor <file>  deletes the editor and its window, as a host does when its user closes the
//                     plug-in's window (whatever the editor has open), then writes "closed" to <file>
//     open-editor <file>   makes a new editor in a new window; once it shows, writes its bounds to <file>
//     quit
// Answers are written whole (a temporary file renamed), so the check waits for the file to appear.
// At start it writes the editor's bounds to <work>/ready. Exit 0 after quit; 2 when the plug-in or its
// editor cannot be made.
// Usage: qvt_window_host <plug-in.vst3> <work folder> [--play]

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

bool writeWhole(const juce::File& target, const juce::String& text)
{
    juce::TemporaryFile temp(target);
    return temp.getFile().replaceWithText(text) && temp.overwriteTargetFileWithTemporary();
}

/** 120 bpm in 4/4, playing from the first block. */
struct Transport : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        const auto at = samples.load();
        PositionInfo info;
        info.setBpm(120.0);
        info.setTimeSignature(TimeSignature{4, 4});
        info.setTimeInSamples(at);
        info.setTimeInSeconds((double)at / sampleRate);
        info.setPpqPosition((double)at / sampleRate * 2.0);
        info.setIsPlaying(true);
        return info;
    }
    std::atomic<juce::int64> samples{0};
};

class HostWindow : public juce::DocumentWindow
{
public:
    HostWindow()
        : juce::DocumentWindow("QV-Tarvex window host", juce::Colours::black, closeButton)
    {
    }
    void closeButtonPressed() override { juce::JUCEApplication::quit(); }
};
} // namespace

class WindowHostApp : public juce::JUCEApplication, private juce::Timer
{
public:
    const juce::String getApplicationName() override { return "qvt_window_host"; }
    const juce::String getApplicationVersion() override { return "1"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise(const juce::String&) override
    {
        const auto args = getCommandLineParameterArray();
        if (args.size() < 2)
            return fail("usage: qvt_window_host <plug-in.vst3> <work folder> [--play]");
        work = juce::File::getCurrentWorkingDirectory().getChildFile(args[1]);

        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile(found, args[0]);
        if (found.isEmpty())
            return fail("no plug-in in " + args[0]);
        juce::String error;
        plugin = format.createInstanceFromDescription(*found[0], sampleRate, blockSize, error);
        if (plugin == nullptr)
            return fail("the plug-in could not be made: " + error);
        plugin->setPlayHead(&transport);
        plugin->prepareToPlay(sampleRate, blockSize);

        if (!openEditor())
            return fail("the plug-in made no editor");
        boundsAnswer = work.getChildFile("ready");

        if (args.contains("--play"))
            player = std::thread([this] { play(); });
        startTimer(50);
    }

    void shutdown() override
    {
        stopTimer();
        running = false;
        if (player.joinable())
            player.join();
        closeEditor();
        if (plugin != nullptr)
            plugin->releaseResources();
        plugin.reset();
    }

    void systemRequestedQuit() override { quit(); }
    void anotherInstanceStarted(const juce::String&) override {}

private:
    void fail(const juce::String& why)
    {
        std::fprintf(stderr, "qvt_window_host: %s\n", why.toRawUTF8());
        setApplicationReturnValue(2);
        quit();
    }

    bool openEditor()
    {
        editor.reset(plugin->createEditorIfNeeded());
        if (editor == nullptr)
            return false;
        window = std::make_unique<HostWindow>();
        window->setContentNonOwned(editor.get(), true);
        window->setTopLeftPosition(16, 16);
        window->setVisible(true);
        return true;
    }

    /** The order a host keeps: the window lets go of the editor, the plug-in hears of it, then it goes. */
    void closeEditor()
    {
        if (window != nullptr)
            window->clearContentComponent();
        window.reset();
        if (plugin != nullptr && editor != nullptr)
            plugin->editorBeingDeleted(editor.get());
        editor.reset();
    }

    /** The blocks a host's audio thread would run, paced roughly in real time. */
    void play()
    {
        juce::AudioBuffer<float> audio(
            juce::jmax(1, plugin->getTotalNumInputChannels(), plugin->getTotalNumOutputChannels()),
            blockSize);
        juce::MidiBuffer midi;
        while (running)
        {
            if (held)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(11));
                continue;
            }
            audio.clear();
            midi.clear();
            const int cc = pendingCc.exchange(-1);
            if (cc >= 0)
                midi.addEvent(juce::MidiMessage::controllerEvent(1, cc >> 8, cc & 0x7f), 0);
            plugin->processBlock(audio, midi);
            transport.samples += blockSize;
            std::this_thread::sleep_for(std::chrono::milliseconds(11));
        }
    }

    juce::String editorBounds() const
    {
        if (editor == nullptr)
            return "closed\n";
        const auto r = editor->getScreenBounds();
        return juce::String(r.getX()) + " " + juce::String(r.getY()) + " " + juce::String(r.getWidth()) +
               " " + juce::String(r.getHeight()) + "\n";
    }

    /** The plug-in's own state: the VST3 host wraps the component's stream in XML of its own. */
    juce::String pluginState()
    {
        juce::MemoryBlock hostBlob;
        plugin->getStateInformation(hostBlob);
        auto wrapper = juce::AudioProcessor::getXmlFromBinary(hostBlob.getData(), (int)hostBlob.getSize());
        if (wrapper == nullptr || wrapper->getChildByName("IComponent") == nullptr)
            return {};
        juce::MemoryBlock component;
        if (!component.fromBase64Encoding(wrapper->getChildByName("IComponent")->getAllSubText().trim()))
            return {};
        auto own = juce::AudioProcessor::getXmlFromBinary(component.getData(), (int)component.getSize());
        return own != nullptr ? own->toString() : juce::String();
    }

    void timerCallback() override
    {
        if (boundsAnswer != juce::File() && window != nullptr && window->isShowing() && editor->isShowing() &&
            writeWhole(boundsAnswer, editorBounds()))
            boundsAnswer = juce::File();

        const auto commandFile = work.getChildFile("command");
        if (!commandFile.existsAsFile())
            return;
        juce::StringArray lines;
        lines.addLines(commandFile.loadFileAsString());
        commandFile.deleteFile();
        for (auto& line : lines)
        {
            const auto verb = line.upToFirstOccurrenceOf(" ", false, false).trim();
            const auto rest = line.fromFirstOccurrenceOf(" ", false, false).trim();
            const auto target = work.getChildFile(rest);
            if (verb == "state")
                writeWhole(target, pluginState());
            else if (verb == "bounds")
                writeWhole(target, editorBounds());
            else if (verb == "cc")
            {
                juce::StringArray numbers;
                numbers.addTokens(rest, " ", {});
                pendingCc = (numbers[0].getIntValue() & 0x7f) << 8 | (numbers[1].getIntValue() & 0x7f);
            }
            else if (verb == "play")
                held = rest.getIntValue() == 0;
            else if (verb == "close-editor")
            {
                closeEditor();
                writeWhole(target, "closed\n");
            }
            else if (verb == "open-editor")
            {
                if (editor == nullptr && !openEditor())
                    writeWhole(target, "failed\n");
                else
                    boundsAnswer = target;
            }
            else if (verb == "quit")
                quit();
        }
    }

    juce::VST3PluginFormat format;
    juce::File work;
    Transport transport;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<HostWindow> window;
    std::thread player;
    std::atomic<bool> running{true}, held{false};
    std::atomic<int> pendingCc{-1};
    juce::File boundsAnswer; // written with the editor's bounds once it shows
};

START_JUCE_APPLICATION(WindowHostApp)
