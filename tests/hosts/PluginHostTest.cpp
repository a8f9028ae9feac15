#include "TestHome.h"
#include "core/QvParamTable.h"
#include "support/Watchdog.h"
#include <thread>

// Loads the built VST3 and LV2 plug-ins the way a host does, through JUCE's own plug-in formats, and
// plays them a transport. The plug-ins run with their own copy of JUCE; this binary only hosts them.

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

/** A transport at 120 bpm in 4/4 that the test starts and stops between blocks. */
struct TestTransport : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm(120.0);
        info.setTimeSignature(TimeSignature{4, 4});
        info.setTimeInSamples(samples);
        info.setTimeInSeconds((double)samples / sampleRate);
        info.setPpqPosition((double)samples / sampleRate * 2.0);
        info.setIsPlaying(playing);
        return info;
    }

    juce::int64 samples = 0;
    bool playing = false;
};

struct Played
{
    juce::MidiMessage message;
    juce::int64 sample;
    bool playing;
};

class PluginHostTest : public TempHomeTest
{
protected:
    std::unique_ptr<juce::AudioPluginInstance> load(juce::AudioPluginFormat& format, const juce::String& id)
    {
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile(found, id);
        if (found.isEmpty())
        {
            ADD_FAILURE() << "no plug-in found in " << id;
            return {};
        }
        juce::String error;
        auto instance = format.createInstanceFromDescription(*found[0], sampleRate, blockSize, error);
        EXPECT_NE(instance, nullptr) << error;
        return instance;
    }

    /** Runs blocks; every block may carry the given input at its first sample. */
    void play(juce::AudioPluginInstance& plugin, int numBlocks, const juce::MidiBuffer& input = {})
    {
        juce::AudioBuffer<float> audio(
            juce::jmax(1, plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()), blockSize);
        juce::MidiBuffer midi;
        for (int b = 0; b < numBlocks; ++b)
        {
            audio.clear();
            midi = input;
            plugin.processBlock(audio, midi);
            for (const auto m : midi)
                output.push_back({m.getMessage(), transport.samples + m.samplePosition, transport.playing});
            transport.samples += blockSize;
            // The plug-in's timers run on this thread's message loop.
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        }
    }

    void prepare(juce::AudioPluginInstance& plugin)
    {
        plugin.setPlayHead(&transport);
        plugin.prepareToPlay(sampleRate, blockSize);
    }

    TestTransport transport;
    std::vector<Played> output;
};

juce::File vst3Bundle()
{
    return juce::File(QVT_VST3_BUNDLE);
}

juce::File lv2Bundle()
{
    return juce::File(QVT_LV2_BUNDLE);
}
} // namespace

TEST_F(PluginHostTest, Vst3LoadsAsAMidiEffectWithItsParametersAndControllerInputs)
{
    ASSERT_TRUE(vst3Bundle().isDirectory()) << vst3Bundle().getFullPathName();
    juce::VST3PluginFormat format;
    auto plugin = load(format, vst3Bundle().getFullPathName());
    ASSERT_NE(plugin, nullptr);

    EXPECT_EQ(plugin->getName(), "QV-Tarvex");
    EXPECT_TRUE(plugin->acceptsMidi());
    EXPECT_TRUE(plugin->producesMidi());
    EXPECT_EQ(plugin->getTotalNumInputChannels(), 0);
    EXPECT_EQ(plugin->getTotalNumOutputChannels(), 0);

    // The table's parameters, plus the wrapper's controller parameters (16 channels x 130) through which a
    // VST3 host delivers MIDI controllers to processBlock.
    int ours = 0, controllers = 0;
    for (auto* p : plugin->getParameters())
    {
        const auto name = p->getName(64);
        if (name.startsWith("MIDI CC "))
            ++controllers;
        else
            ++ours;
    }
    EXPECT_GE(ours, QvParamTable::numParams);
    EXPECT_EQ(controllers, 16 * 130);

    // A controller reaches the wrapper's controller parameter of its channel and number.
    prepare(*plugin);
    juce::MidiBuffer input;
    input.addEvent(juce::MidiMessage::controllerEvent(1, 74, 127), 0);
    play(*plugin, 1, input);
    const auto* cc74 = [&]() -> juce::AudioProcessorParameter*
    {
        for (auto* p : plugin->getParameters())
            if (p->getName(64) == "MIDI CC 0|74")
                return p;
        return nullptr;
    }();
    ASSERT_NE(cc74, nullptr);
    EXPECT_FLOAT_EQ(cc74->getValue(), 1.0f);
    plugin->releaseResources();
}

TEST_F(PluginHostTest, Vst3AndLV2OutputHoldsOnlyChannelMessagesWhetherPlayingOrNot)
{
    juce::VST3PluginFormat vst3;
    juce::LV2PluginFormat lv2;
    std::vector<std::pair<juce::AudioPluginFormat*, juce::String>> formats{
        {&vst3, vst3Bundle().getFullPathName()}};

    // Builds with sanitizers other than AddressSanitizer have no LV2 build.
    if (juce::String(QVT_LV2_BUNDLE).isNotEmpty())
    {
        // JUCE's LV2 host also lists every plug-in installed in the system folders: take ours by its URI.
        const auto lv2Ids = lv2.searchPathsForPlugins(
            juce::FileSearchPath(lv2Bundle().getParentDirectory().getFullPathName()), false, false);
        ASSERT_TRUE(lv2Ids.contains(QVT_LV2_URI)) << lv2Ids.joinIntoString(", ");
        formats.push_back({&lv2, QVT_LV2_URI});
    }

    for (const auto& [format, id] : formats)
    {
        SCOPED_TRACE(format->getName().toStdString());
        output.clear();
        auto plugin = load(*format, id);
        ASSERT_NE(plugin, nullptr);
        prepare(*plugin);
        juce::MidiBuffer input;
        input.addEvent(juce::MidiMessage::noteOn(1, 60, (juce::uint8)100), 0);
        input.addEvent(juce::MidiMessage::controllerEvent(1, 7, 100), 0);
        play(*plugin, 4, input);
        transport.playing = true;
        play(*plugin, 20);
        transport.playing = false;
        play(*plugin, 4);
        plugin->releaseResources();

        for (const auto& e : output)
        {
            EXPECT_FALSE(e.message.isMetaEvent() || e.message.isSysEx()) << e.message.getDescription();
            // Incoming MIDI is never passed through.
            EXPECT_FALSE(e.message.isController() && e.message.getControllerNumber() == 7);
        }
    }
}

TEST_F(PluginHostTest, Vst3PlaysTheDefaultPatternWhileTheTransportRunsAndEndsItOnStop)
{
    juce::VST3PluginFormat format;
    auto plugin = load(format, vst3Bundle().getFullPathName());
    ASSERT_NE(plugin, nullptr);
    prepare(*plugin);

    play(*plugin, 4);
    transport.playing = true;
    play(*plugin, 4 * 44100 / blockSize); // about four seconds: two bars at 120 bpm
    const auto stopSample = transport.samples;
    transport.playing = false;
    play(*plugin, 8);
    plugin->releaseResources();

    int noteOnsWhilePlaying = 0;
    for (const auto& e : output)
    {
        if (e.message.isNoteOnOrOff())
        {
            EXPECT_EQ(e.message.getChannel(), 1) << e.message.getDescription();
        }
        if (e.message.isNoteOn())
        {
            EXPECT_TRUE(e.playing) << "note-on at sample " << e.sample << " with the transport stopped";
            ++noteOnsWhilePlaying;
        }
    }
    EXPECT_GE(noteOnsWhilePlaying, 16);

    // After the stop (no note-on, checked above; the mod wheel and pitch bend resets may come) the output
    // ends with the 128 note-offs of the all-notes-off, in one block.
    std::vector<Played> afterStop;
    for (const auto& e : output)
        if (e.sample >= stopSample)
            afterStop.push_back(e);
    ASSERT_GE(afterStop.size(), 128u);
    const auto allOff = afterStop.end() - 128;
    for (int n = 0; n < 128; ++n)
    {
        const auto& e = allOff[n];
        EXPECT_TRUE(e.message.isNoteOff() && e.message.getNoteNumber() == n && e.message.getChannel() == 1)
            << e.message.getDescription();
        EXPECT_EQ(e.sample / blockSize, allOff->sample / blockSize);
    }
    EXPECT_LT(output.back().sample, stopSample + 2 * blockSize);
}

TEST_F(PluginHostTest, Vst3ControllerReachesProcessBlockAndMovesALearnedParameter)
{
    // A binding of controller 74 to the transpose, as MIDI learn would have stored it.
    const auto table = home.getSettingsFolder().getChildFile("QV-Tarvex.miditable");
    ASSERT_TRUE(table.getParentDirectory().createDirectory());
    ASSERT_TRUE(table.replaceWithText("<QVTARVEX_MIDITABLE global_transp=\"74\"/>\n"));

    juce::VST3PluginFormat format;
    auto plugin = load(format, vst3Bundle().getFullPathName());
    ASSERT_NE(plugin, nullptr);
    auto* transpose = [&]() -> juce::AudioProcessorParameter*
    {
        for (auto* p : plugin->getParameters())
            if (p->getName(64) == "Transpose")
                return p;
        return nullptr;
    }();
    ASSERT_NE(transpose, nullptr);
    EXPECT_FLOAT_EQ(transpose->getValue(), 0.5f);

    // Only processBlock's input walk can queue the controller for the learned binding.
    prepare(*plugin);
    juce::MidiBuffer input;
    input.addEvent(juce::MidiMessage::controllerEvent(1, 74, 0), 0);
    play(*plugin, 1, input);
    for (int i = 0; i < 50 && transpose->getValue() != 0.0f; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    EXPECT_FLOAT_EQ(transpose->getValue(), 0.0f);
    plugin->releaseResources();
}

TEST_F(PluginHostTest, Vst3NeverHangsWhenAutomatedFromTheAudioThreadAndAnotherThreadAtOnce)
{
    juce::VST3PluginFormat format;
    auto plugin = load(format, vst3Bundle().getFullPathName());
    ASSERT_NE(plugin, nullptr);

    // The buttons that set themselves back, the pattern, the engine switch and learn.
    const juce::StringArray names{"Dark ReStart",     "Dark ReSync",    "M5816 ReStart",
                                  "M5816 ReSync",     "Step16 ReStart", "Step16 ReSync",
                                  "Pattern Snapshot", "Seq Type",       "Midi Learn"};
    std::vector<juce::AudioProcessorParameter*> automated;
    for (auto* p : plugin->getParameters())
        if (names.contains(p->getName(64)))
            automated.push_back(p);
    ASSERT_EQ(automated.size(), (size_t)names.size());

    prepare(*plugin);
    transport.playing = true;

    constexpr int rounds = 3000;
    std::atomic<int> audioRounds{0}, otherRounds{0}, messageRounds{0};
    std::atomic<bool> finished{false};
    Watchdog watchdog({&audioRounds, &otherRounds, &messageRounds}, finished);

    std::thread audio(
        [&]
        {
            juce::Random random(1);
            juce::AudioBuffer<float> buffer(1, blockSize);
            juce::MidiBuffer midi;
            for (int round = 0; round < rounds; ++round)
            {
                auto* p = automated[(size_t)random.nextInt((int)automated.size())];
                p->setValue(random.nextBool() ? 1.0f : 0.0f);
                midi.clear();
                midi.addEvent(juce::MidiMessage::controllerEvent(1, 21, round % 128), 0);
                plugin->processBlock(buffer, midi);
                transport.samples += blockSize;
                audioRounds = round + 1;
            }
            finished = true;
        });

    std::thread other(
        [&]
        {
            juce::Random random(2);
            for (int round = 0; !finished.load(); ++round)
            {
                automated[(size_t)random.nextInt((int)automated.size())]->setValue(random.nextFloat());
                otherRounds = round + 1;
                std::this_thread::yield();
            }
        });

    // The VST3 format takes state calls on the message thread only (JUCE's host asserts it).
    for (int round = 0; !finished.load(); ++round)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        if (round % 50 == 0)
        {
            juce::MemoryBlock state;
            plugin->getStateInformation(state);
            plugin->setStateInformation(state.getData(), (int)state.getSize());
        }
        messageRounds = round + 1;
    }
    audio.join();
    other.join();

    // Still sound: every button pressed during the run comes back up once the plug-in has drained.
    // A button is a two-step parameter: the host keeps the raw value it last sent (the other thread
    // sends fractions), and the plug-in reads anything under a half as up, so up is what is checked.
    std::vector<juce::AudioProcessorParameter*> buttons;
    std::copy_if(automated.begin(), automated.end(), std::back_inserter(buttons),
                 [](auto* p) { return p->getName(64).contains(" ReS"); });
    ASSERT_EQ(buttons.size(), 6u);
    const auto isPressed = [](juce::AudioProcessorParameter* p) { return p->getValue() >= 0.5f; };
    const auto anyPressed = [&] { return std::any_of(buttons.begin(), buttons.end(), isPressed); };
    for (int i = 0; i < 400 && anyPressed(); ++i)
        play(*plugin, 1);
    for (auto* p : buttons)
        EXPECT_FALSE(isPressed(p)) << p->getName(64) << " holds " << p->getValue();
    plugin->releaseResources();
}

TEST_F(PluginHostTest, Vst3InstancesMadeAndPlayedOnAHostThreadWhileTheirTimersRunLeaveNoFault)
{
    // The plug-in runs its timers on a message thread of its own; JUCE's host makes an instance and
    // tears the plug-in down on this binary's message thread, which pumps here, for a host thread that
    // does the rest.
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, vst3Bundle().getFullPathName());
    ASSERT_FALSE(found.isEmpty());
    const auto description = *found[0];

    constexpr int rounds = 20;
    std::atomic<bool> finished{false};
    std::atomic<int> made{0};
    juce::String failure;
    std::thread hostThread(
        [&]
        {
            juce::Random random(23);
            const juce::StringArray automatedNames{"Pattern Snapshot", "Dark ReStart", "Step16 ReStart",
                                                   "Note Scale",       "Root Note",    "Custom Scale"};
            for (int round = 0; round < rounds && failure.isEmpty(); ++round)
            {
                const int firstBlock = round % 2 == 0 ? 512 : 256, secondBlock = round % 2 == 0 ? 128 : 1024;
                juce::String error;
                auto plugin = format.createInstanceFromDescription(description, 44100.0, firstBlock, error);
                if (plugin == nullptr)
                {
                    failure = "round " + juce::String(round) + ": " + error;
                    break;
                }
                ++made;
                std::vector<juce::AudioProcessorParameter*> automated;
                for (auto* p : plugin->getParameters())
                {
                    if (automatedNames.contains(p->getName(64)))
                        automated.push_back(p);
                    if (p->getName(64) == "MidiInput OnOff")
                        p->setValue(1.0f);
                }

                std::atomic<bool> playing{true};
                std::thread automation(
                    [&, seed = random.nextInt64()]
                    {
                        juce::Random r(seed);
                        while (playing.load())
                        {
                            automated[(size_t)r.nextInt((int)automated.size())]->setValue(r.nextFloat());
                            std::this_thread::sleep_for(std::chrono::microseconds(r.nextInt(300)));
                        }
                    });

                TestTransport playingTransport;
                playingTransport.playing = true;
                plugin->setPlayHead(&playingTransport);
                const auto play = [&](double rate, int block)
                {
                    plugin->prepareToPlay(rate, block);
                    juce::AudioBuffer<float> audio(1, block);
                    juce::MidiBuffer midi;
                    for (int b = 0; b < 6; ++b)
                    {
                        midi.clear();
                        midi.addEvent(juce::MidiMessage::noteOn(1, 36 + random.nextInt(12), (juce::uint8)100),
                                      0);
                        midi.addEvent(juce::MidiMessage::controllerEvent(1, random.nextInt(120), 64), 1);
                        plugin->processBlock(audio, midi);
                        playingTransport.samples += block;
                        std::this_thread::sleep_for(std::chrono::microseconds(random.nextInt(1500)));
                    }
                    plugin->releaseResources();
                };
                play(44100.0, firstBlock);
                play(48000.0, secondBlock);

                playing = false;
                automation.join();
                std::this_thread::sleep_for(std::chrono::microseconds(random.nextInt(4000)));
                // JUCE's VST3 host must be freed on its message thread: its parameter dispatcher is a
                // Timer, and one freed elsewhere can be inside its callback as its memory goes. The
                // plug-in's own teardown (terminate and release) runs there whichever thread frees.
                juce::WaitableEvent freed;
                juce::MessageManager::callAsync(
                    [&]
                    {
                        plugin.reset();
                        freed.signal();
                    });
                freed.wait(); // the test's own time limit bounds it
            }
            finished = true;
        });

    while (!finished.load())
        juce::MessageManager::getInstance()->runDispatchLoopUntil(2);
    hostThread.join();
    EXPECT_TRUE(failure.isEmpty()) << failure;
    EXPECT_EQ(made.load(), rounds);
}
