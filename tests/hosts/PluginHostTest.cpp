#include "TestHome.h"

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

    // The 594 parameters, plus the wrapper's controller parameters (16 channels x 130) through which a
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
    EXPECT_GE(ours, 594);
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
        const auto lv2Ids = lv2.searchPathsForPlugins(
            juce::FileSearchPath(lv2Bundle().getParentDirectory().getFullPathName()), false, false);
        ASSERT_EQ(lv2Ids.size(), 1) << lv2Ids.joinIntoString(", ");
        formats.push_back({&lv2, lv2Ids[0]});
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
