/*
 * Checks behaviour that depends on the plug-in wrapper type. Under LV2 no per-block text meta
 * event is emitted. The engine follows transport through a play head of its own, which keeps
 * advancing when the host reports no position. An LV2 host that reports only the whole beat within
 * the bar still gets evenly spaced sixteenths.
 */
#include "TestHome.h"
#include "core/PluginProcessor.h"
#include "host/QvHeadlessHost.h"

namespace
{
/** Builds the processor as the given plug-in wrapper would (JUCE reads the wrapper type at construction). */
std::unique_ptr<QvtarvexAudioProcessor> makeProcessorFor(juce::AudioProcessor::WrapperType type)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin(type);
    auto processor = std::make_unique<QvtarvexAudioProcessor>();
    // Resetting to Undefined keeps processors created later from being built as the chosen wrapper
    // type.
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

class ProcessorHostFormatTest : public TempHomeTest
{
};
} // namespace

TEST_F(ProcessorHostFormatTest, LV2OutputCarriesNoMetaEventWhereOtherFormatsGetTheTextEvent)
{
    const struct
    {
        juce::AudioProcessor::WrapperType type;
        bool expectsMetaEvent;
    } cases[] = {
        {juce::AudioProcessor::wrapperType_LV2, false},
        {juce::AudioProcessor::wrapperType_VST3, true},
        {juce::AudioProcessor::wrapperType_Standalone, true},
        {juce::AudioProcessor::wrapperType_Undefined, true},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::AudioProcessor::getWrapperTypeDescription(c.type));
        auto processor = makeProcessorFor(c.type);
        ASSERT_EQ(processor->wrapperType, c.type);
        QvHeadlessHost host(*processor);
        host.addInput(10, juce::MidiMessage::noteOn(1, 60, (juce::uint8)100));
        host.runBlocks(3, 256);

        int metaEvents = 0;
        for (const auto& e : host.getOutput())
            metaEvents += e.message.isMetaEvent() ? 1 : 0;
        // Each of the three blocks carries one meta event, except under LV2 where there are none.
        EXPECT_EQ(metaEvents, c.expectsMetaEvent ? 3 : 0);
        EXPECT_TRUE(host.getNoteEvents().empty());
    }
}

TEST_F(ProcessorHostFormatTest, EngineReadsTheFollowedTransportWhenTheHostGoesQuiet)
{
    QvtarvexAudioProcessor processor;
    QvHeadlessHost host(processor);
    host.setTempo(120.0);
    host.setPlaying(true);
    host.setPosition(4.0);
    host.runBlock(512);

    auto* enginePlayHead = processor.getEngine().getPlayHead();
    ASSERT_NE(enginePlayHead, nullptr);
    // The engine reads a play head of its own, not the host's.
    EXPECT_NE(enginePlayHead, processor.getPlayHead());
    EXPECT_DOUBLE_EQ(*enginePlayHead->getPosition()->getPpqPosition(), 4.0);

    // From here on the host reports nothing, as JUCE's LV2 wrapper does in most blocks under jalv.
    host.setHasPosition(false);
    host.runBlocks(2, 512);
    const auto pos = enginePlayHead->getPosition();
    ASSERT_TRUE(pos.hasValue());
    EXPECT_TRUE(pos->getIsPlaying());
    // Three blocks ran in all, and the position read belongs to the third block's start, 1024
    // samples after the reported 4.0. At 120 bpm (2 quarter notes per second) that is 4.0 + 1024 ×
    // 2 / 44100 ≈ 4.0464.
    EXPECT_NEAR(*pos->getPpqPosition(), 4.0 + 1024.0 * 2.0 / 44100.0, 1e-9);
}

TEST_F(ProcessorHostFormatTest, LV2PlaysEverySixteenthWhereTheHostSendsOnlyTheWholeBeatWithinTheBar)
{
    // What JUCE's LV2 wrapper makes of a host that sends time:beat as the whole beat within the bar.
    struct WholeBeatPlayHead : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            // At 120 bpm and 44.1 kHz, frame 30000 gives ppq ≈ 1.3605 in bar 0. The reported
            // position is then floored to 1.0, the whole beat.
            const double ppq = (double)frame / 44100.0 * 2.0;
            const auto bar = std::floor(ppq / 4.0);
            PositionInfo info;
            info.setIsPlaying(true);
            info.setBpm(120.0);
            info.setTimeSignature(TimeSignature{4, 4});
            info.setTimeInSamples(frame);
            info.setBarCount((juce::int64)bar);
            info.setPpqPosition(std::floor(ppq - bar * 4.0));
            return info;
        }
        juce::int64 frame = 0;
    } playHead;

    auto processor = makeProcessorFor(juce::AudioProcessor::wrapperType_LV2);
    QvHeadlessHost host(*processor);
    processor->setPlayHead(&playHead);
    // 350 blocks of 512 samples make 179200 samples, about 4.06 s or 8.13 quarter notes.
    for (int i = 0; i < 350; ++i) // two bars and a bit
    {
        playHead.frame = host.getSamplePosition();
        host.runBlock(512);
    }

    std::vector<juce::int64> noteOns;
    for (const auto& e : host.getNoteEvents())
        if (e.message.isNoteOn())
            noteOns.push_back(e.sample);
    // A sixteenth lasts 0.125 s, which is 5512.5 samples. 179200 / 5512.5 ≈ 32.5, so onsets 0 to
    // 32 give 33 note-ons, each spaced within half a sample of the exact period.
    ASSERT_EQ(noteOns.size(), 33u);
    for (size_t i = 1; i < noteOns.size(); ++i)
        EXPECT_NEAR((double)(noteOns[i] - noteOns[i - 1]), 5512.5, 0.5) << "note-on " << i;
}
