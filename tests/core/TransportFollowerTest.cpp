#include <JuceHeader.h>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include "core/QvTransportFollower.h"

namespace
{
using PositionInfo = juce::AudioPlayHead::PositionInfo;
using TimeSignature = juce::AudioPlayHead::TimeSignature;

constexpr double rate = 44100.0;
constexpr double quartersPerSampleAt120 = 2.0 / rate;

/** A host whose position the test sets before each block. */
struct FakePlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override { return position; }
    juce::Optional<PositionInfo> position;
};

PositionInfo playing(bool isPlaying = true)
{
    PositionInfo info;
    info.setIsPlaying(isPlaying);
    return info;
}

/** What jalv sends: frame, speed, bar, time signature and tempo, but no quarter-note position. */
PositionInfo jalvPosition(juce::int64 frame, juce::int64 bar, bool isPlaying, double bpm = 120.0)
{
    auto info = playing(isPlaying);
    info.setTimeInSamples(frame);
    info.setBarCount(bar);
    info.setTimeSignature(TimeSignature{4, 4});
    info.setBpm(bpm);
    return info;
}

struct Block
{
    int numSamples;
    juce::Optional<PositionInfo> host;
    juce::Optional<double> expectedPpq;
    bool expectedPlaying;
};

struct Case
{
    const char* name;
    std::vector<Block> blocks;
};

void runCase(const Case& c)
{
    SCOPED_TRACE(c.name);
    FakePlayHead host;
    QvTransportFollower follower;
    follower.prepare(rate);

    for (size_t i = 0; i < c.blocks.size(); ++i)
    {
        SCOPED_TRACE("block " + std::to_string(i));
        const auto& block = c.blocks[i];
        host.position = block.host;
        follower.beginBlock(&host, block.numSamples);

        const auto pos = follower.getPosition();
        if (!block.expectedPpq.hasValue())
        {
            EXPECT_FALSE(pos.hasValue() && pos->getPpqPosition().hasValue());
            continue;
        }
        ASSERT_TRUE(pos.hasValue());
        ASSERT_TRUE(pos->getPpqPosition().hasValue());
        EXPECT_NEAR(*pos->getPpqPosition(), *block.expectedPpq, 1e-9);
        EXPECT_EQ(pos->getIsPlaying(), block.expectedPlaying);
    }
}
} // namespace

TEST(TransportFollowerTest, DerivesAMissingQuarterNotePositionFromTimeOrBar)
{
    auto complete = playing();
    complete.setPpqPosition(7.25);
    complete.setBpm(93.0);
    complete.setTimeInSamples(12345); // disagrees with the position on purpose: it is passed through

    auto threeFour = playing();
    threeFour.setBarCount(3);
    threeFour.setTimeSignature(TimeSignature{3, 4});

    auto sixEight = jalvPosition(0, 2, true);
    sixEight.setTimeInSamples({});
    sixEight.setTimeSignature(TimeSignature{6, 8});

    auto secondsOnly = playing();
    secondsOnly.setTimeInSeconds(1.5);
    secondsOnly.setBpm(120.0);

    const Case cases[] = {
        {"complete position passes unchanged", {{512, complete, 7.25, true}}},
        {"frame and tempo", {{512, jalvPosition(44100, 0, true), 2.0, true}}},
        {"frame and tempo at 90 bpm", {{512, jalvPosition(88200, 0, true, 90.0), 3.0, true}}},
        {"seconds when there is no frame", {{512, secondsOnly, 3.0, true}}},
        {"bar start in 3/4 without a frame", {{512, threeFour, 9.0, true}}},
        {"bar start in 6/8 without a frame", {{512, sixEight, 6.0, true}}},
        // The frame says quarter 10 at 120 bpm, the host says bar 1: an earlier tempo change.
        {"bar wins where the frame disagrees", {{512, jalvPosition(220500, 1, true), 4.0, true}}},
        {"stopped position at frame 0", {{512, jalvPosition(0, 0, false), 0.0, false}}},
        // Before the start the host names bar 0: the frame, not the bar, places the position.
        {"stopped before the start", {{496, jalvPosition(-496, 0, false), -496 * quartersPerSampleAt120, false}}},
        {"nothing to derive from", {{512, playing(), {}, true}}},
    };
    for (const auto& c : cases)
        runCase(c);
}

TEST(TransportFollowerTest, FollowsTheTransportThroughBlocksWithoutAHostPosition)
{
    const auto q = quartersPerSampleAt120;
    auto noTempo = jalvPosition(44100, 0, true);
    noTempo.setBpm({});
    noTempo.setTimeSignature({});

    const Case cases[] = {
        {"never a position", {{512, {}, {}, false}, {512, {}, {}, false}}},
        {"playing advances by the previous block",
         {{512, jalvPosition(0, 0, true), 0.0, true},
          {512, {}, 512 * q, true},
          {100, {}, 1024 * q, true},
          {0, {}, 1124 * q, true},
          {256, {}, 1124 * q, true},
          {256, {}, 1380 * q, true}}},
        {"stopped stays put",
         {{512, jalvPosition(44100, 0, false), 2.0, false}, {512, {}, 2.0, false}, {512, {}, 2.0, false}}},
        {"a new host position replaces the followed one",
         {{512, jalvPosition(0, 0, true), 0.0, true},
          {512, {}, 512 * q, true},
          {512, jalvPosition(441000, 5, true), 20.0, true},
          {512, {}, 20.0 + 512 * q, true}}},
        {"stop then nothing",
         {{512, jalvPosition(0, 0, true), 0.0, true},
          {512, jalvPosition(512, 0, false), 512 * q, false},
          {512, {}, 512 * q, false}}},
        {"tempo from the last known position",
         {{512, jalvPosition(0, 0, false), 0.0, false},
          {512, noTempo, 2.0, true},
          {512, {}, 2.0 + 512 * q, true}}},
    };
    for (const auto& c : cases)
        runCase(c);
}

TEST(TransportFollowerTest, KeepsBarCountAndTimeInStepWhileFollowing)
{
    FakePlayHead host;
    QvTransportFollower follower;
    follower.prepare(rate);

    host.position = jalvPosition(0, 0, true);
    follower.beginBlock(&host, 44100);
    host.position = {};
    for (int i = 0; i < 5; ++i) // five seconds at 120 bpm: quarter 10, bar 2
        follower.beginBlock(&host, 44100);

    const auto pos = follower.getPosition();
    ASSERT_TRUE(pos.hasValue());
    EXPECT_EQ(*pos->getTimeInSamples(), 5 * 44100);
    EXPECT_NEAR(*pos->getPpqPosition(), 10.0, 1e-9);
    EXPECT_EQ(*pos->getBarCount(), 2);
    EXPECT_EQ(*pos->getBpm(), 120.0);

    follower.beginBlock(nullptr, 512); // a wrapper with no play head at all behaves like a silent host
    EXPECT_NEAR(*follower.getPosition()->getPpqPosition(), 12.0, 1e-9);
}

namespace
{
/** A host's transport with a tempo map, run period by period. */
struct HostTransport
{
    struct Segment
    {
        juce::int64 frame;
        double ppq, bpm;
    };
    std::vector<Segment> tempoMap{{0, 0.0, 120.0}};
    juce::int64 frame = 0;
    bool rolling = false;

    const Segment& segmentAt(juce::int64 f) const
    {
        // The first tempo holds before the song's start too.
        auto it = tempoMap.rbegin();
        while (it->frame > f && std::next(it) != tempoMap.rend())
            ++it;
        return *it;
    }
    double ppq() const
    {
        const auto& s = segmentAt(frame);
        return s.ppq + (double)(frame - s.frame) / rate * s.bpm / 60.0;
    }
    double bpm() const { return segmentAt(frame).bpm; }
    void setTempo(double bpm) { tempoMap.push_back({frame, ppq(), bpm}); }
};

enum class Lv2HostKind
{
    wholeBeatEveryPeriod, // time:beat is the whole beat within the bar
    onlyOnChange,         // no time:beat, and a position only when the transport changes
    runningBeatEveryPeriod,
    noBeatEveryPeriod // Ardour 7.3: frame, bar and tempo in every period, no time:beat
};

/** What JUCE's LV2 wrapper hands the plug-in from each kind of host's time:Position. Before the song's
    start hosts name its first bar and beat. */
juce::Optional<PositionInfo> wrapperView(Lv2HostKind kind, const HostTransport& t, bool changed)
{
    if (kind == Lv2HostKind::onlyOnChange && !changed)
        return {};
    const auto named = std::max(0.0, t.ppq());
    const auto bar = std::floor(named / 4.0);
    auto info = jalvPosition(t.frame, (juce::int64)bar, t.rolling, t.bpm());
    info.setTimeInSeconds((double)t.frame / rate);
    if (kind == Lv2HostKind::wholeBeatEveryPeriod)
        info.setPpqPosition(std::floor(named - bar * 4.0));
    if (kind == Lv2HostKind::runningBeatEveryPeriod)
        info.setPpqPosition(named);
    return info;
}
} // namespace

TEST(TransportFollowerTest, FollowsEachKindOfLv2HostSampleExactlyThroughJumpsStopsAndTempoChanges)
{
    constexpr int period = 512;
    const struct
    {
        Lv2HostKind kind;
        const char* name;
    } kinds[] = {{Lv2HostKind::wholeBeatEveryPeriod, "whole beat within the bar, every period"},
                 {Lv2HostKind::onlyOnChange, "no beat, only on changes"},
                 {Lv2HostKind::runningBeatEveryPeriod, "running beat, every period"},
                 {Lv2HostKind::noBeatEveryPeriod, "no beat, every period"}};

    // What the host's transport does before a period.
    const std::map<int, std::function<void(HostTransport&)>> script{
        {1, [](HostTransport& t) { t.rolling = true; }},
        {100, [](HostTransport& t) { t.frame = 0; }},      // loops back
        {150, [](HostTransport& t) { t.frame = 300001; }}, // jumps forward into a sixteenth
        {200, [](HostTransport& t) { t.rolling = false; }},
        {210, [](HostTransport& t) { t.frame = 123457; }}, // moves while stopped
        {215, [](HostTransport& t) { t.rolling = true; }},
        {260, [](HostTransport& t) { t.setTempo(90.0); }}, // the frame runs on
        {330, [](HostTransport& t) { t.frame += 100003; }},
    };

    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.name);
        HostTransport transport;
        FakePlayHead host;
        QvTransportFollower follower;
        follower.prepare(rate);
        follower.setChecksHostPositions(true);

        for (int i = 0; i < 420; ++i)
        {
            SCOPED_TRACE("period " + std::to_string(i));
            const auto change = script.find(i);
            const bool changed = i == 0 || change != script.end();
            if (change != script.end())
                change->second(transport);

            host.position = wrapperView(k.kind, transport, changed);
            follower.beginBlock(&host, period);
            const auto pos = follower.getPosition();
            ASSERT_TRUE(pos.hasValue() && pos->getPpqPosition().hasValue());
            EXPECT_NEAR(*pos->getPpqPosition(), transport.ppq(), 1e-9);
            EXPECT_EQ(pos->getIsPlaying(), transport.rolling);
            EXPECT_EQ(*pos->getBpm(), transport.bpm());

            if (transport.rolling)
                transport.frame += period;
        }
    }
}

TEST(TransportFollowerTest, FollowsEachKindOfLv2HostThroughPeriodsSplitByAChange)
{
    // A host that starts, stops or relocates inside a period runs it as two calls, each with the position
    // of its start: the first before the change, the second after it.
    struct Call
    {
        int numSamples;
        std::function<void(HostTransport&)> change; // before the call; empty: the transport runs on
    };
    const auto start = [](HostTransport& t) { t.rolling = true; };
    const auto stop = [](HostTransport& t) { t.rolling = false; };
    const auto loopBack = [](HostTransport& t) { t.frame = 0; };
    const auto moveTo = [](juce::int64 frame) { return [frame](HostTransport& t) { t.frame = frame; }; };
    const auto startAt = [](juce::int64 frame)
    {
        return [frame](HostTransport& t)
        {
            t.frame = frame;
            t.rolling = true;
        };
    };
    const struct
    {
        const char* name;
        std::vector<Call> calls;
    } cases[] = {
        {"a start 16 frames before the period ends",
         {{512, {}}, {496, {}}, {16, start}, {512, {}}, {512, {}}}},
        {"a start 16 frames into a period", {{512, {}}, {16, {}}, {496, start}, {512, {}}, {512, {}}}},
        {"a start in the last frame, then a short period",
         {{512, {}}, {511, {}}, {1, start}, {100, {}}, {512, {}}, {512, {}}}},
        {"a stop inside a period and a start inside the next",
         {{512, start}, {512, {}}, {16, {}}, {496, stop}, {300, {}}, {212, start}, {512, {}}, {512, {}}}},
        {"a loop back inside a period", {{512, start}, {512, {}}, {200, {}}, {312, loopBack}, {512, {}}}},
        {"calls of any length", {{512, start}, {7, {}}, {505, {}}, {1, {}}, {511, {}}, {512, {}}}},
        // A host that runs the track ahead of its timeline by an output latency of a period and 16
        // frames: stopped there, then the period before the roll is split at frame 0.
        {"a start from before the song's start",
         {{512, moveTo(528)}, {496, moveTo(-496)}, {16, startAt(0)}, {512, {}}, {512, {}}}},
    };
    const struct
    {
        Lv2HostKind kind;
        const char* name;
    } kinds[] = {{Lv2HostKind::wholeBeatEveryPeriod, "whole beat within the bar, every call"},
                 {Lv2HostKind::onlyOnChange, "no beat, only on changes"},
                 {Lv2HostKind::runningBeatEveryPeriod, "running beat, every call"},
                 {Lv2HostKind::noBeatEveryPeriod, "no beat, every call"}};

    for (const auto& k : kinds)
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(k.name) + ": " + c.name);
            HostTransport transport;
            transport.frame = 441000; // bar 5: a whole beat within the bar is not the running beat here
            transport.tempoMap.front() = {0, 0.0, 120.0};
            FakePlayHead host;
            QvTransportFollower follower;
            follower.prepare(rate);
            follower.setChecksHostPositions(true);

            for (size_t i = 0; i < c.calls.size(); ++i)
            {
                SCOPED_TRACE("call " + std::to_string(i));
                const auto& call = c.calls[i];
                if (call.change)
                    call.change(transport);
                host.position = wrapperView(k.kind, transport, i == 0 || call.change != nullptr);
                follower.beginBlock(&host, call.numSamples);
                const auto pos = follower.getPosition();
                ASSERT_TRUE(pos.hasValue() && pos->getPpqPosition().hasValue());
                EXPECT_NEAR(*pos->getPpqPosition(), transport.ppq(), 1e-9);
                EXPECT_EQ(pos->getIsPlaying(), transport.rolling);

                if (transport.rolling)
                    transport.frame += call.numSamples;
            }
        }
}
