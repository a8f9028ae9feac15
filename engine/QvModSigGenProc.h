#pragma once

#include "engine/QvProcBase.h"
#include "engine/ModTargets.h"
#include "engine/QvLfoUnit.h"
#include "engine/QvStepSeqUnit.h"
#include "engine/QvGridSeqUnit.h"

/** The modulation section: two generators, each an LFO, a step sequencer or a grid sequencer, each
    smoothed by a first-order low-pass, routed through a four-slot matrix into the modulation block
    (four channels of -1..+1 plus four target ids, numbered as in ModTargets) that the master clock, the
    active sequencer unit and the MIDI-modulation output read.

    Threads: parameterChanged, setBpm and setStartOnBeat on any thread (decoded into relaxed atomics);
    prepareToPlay before the first block; processBlock on the render thread, where it neither allocates
    nor locks; the Value getters and publishLiveValues on the message thread (the owner calls it about
    every publishIntervalMs while anything may change).
*/
class QvModSigGenProc : public QvProcBase, public ModTargets
{
public:
    static constexpr int numGenerators = 2;
    static constexpr int publishIntervalMs = 40;
    /** Generator types ("mod_typemenu1"). */
    enum GeneratorType : int
    {
        lfoType = 0,
        stepSeqType = 1,
        gridSeqType = 2
    };

    /** One matrix slot, decoded from "modmatrix1_..." (slot 1; the other slots use 2, 3, 4). */
    struct ModMatrixSlot
    {
        std::atomic<bool> engineMenuOn{false}; // "modmatrix1_seqemenubutton"
        std::atomic<int> source{0};            // 0 generator 1, any other generator 2
        std::atomic<int> targetKind{0};        // 0 none, 1 sequencer, 2 MIDI, 3 controller
        std::atomic<int> seqTarget{0};         // 0..5
        std::atomic<int> midiTarget{0};        // 0 none, 1 mod wheel, 2 pitch bend
        std::atomic<int> ccTarget{0};          // 0 none, v: controller v - 1
        std::atomic<int> engineTarget{0};      // 0..25
        std::atomic<float> depth{0.0f};        // -1..+1
        std::atomic<float> minimum{0.0f};      // 0..1
        std::atomic<float> range{1.0f};        // 0..1

        /** The id the slot yields now; 0 when inactive (or when its engine entry is blank). */
        int getTargetId() const noexcept;
    };

    QvModSigGenProc();
    ~QvModSigGenProc() override;

    void initialize() override;
    void makeChildUnits() override;
    /** Message thread, before blocks: rate (0 or below gives 44100) and the largest block expected. */
    void prepareToPlay(double sampleRate, int blockSize) override;
    void reset() override {}

    /** Render thread: fills numSamples samples (at most the block's length) of the four channels of
        modBlock and writes the four target ids. Reads the transport from the play head set by the engine. */
    void processBlock(juce::AudioBuffer<float>& modBlock, int* targetIds, int numSamples);
    using QvProcBase::processBlock;

    /** Any thread: decodes the modulation parameters (value in the parameter's own range); other IDs are
        ignored, out-of-range values clamped. */
    void parameterChanged(const juce::String& id, float value) override;
    /** What id decodes to (a field and its generator or slot and step), as a key for the form below;
        field -1 for an id that is none of the modulation parameters. The same for every processor. */
    using Decoder = std::pair<int, int>;
    Decoder findDecoder(const juce::String& id) const;
    /** Any thread: parameterChanged for the key findDecoder gave, without looking the id up. */
    void parameterChanged(const Decoder& decoder, float value);
    /** Passes a host tempo above 0 to the six generators. */
    void setBpm(float newBpm) override;
    /** Makes the generators wait for the beat when the transport starts. */
    void setStartOnBeat() { startOnBeatFlag.store(true, std::memory_order_relaxed); }

    /** Live values for the editor (message thread); i = 0 the first generator, any other the second. */
    juce::Value getLfoPhaseInfoValue(int i);
    juce::Value getLfoOutValInfoValue(int i);
    juce::Value getStepSeqPosSource(int i);
    juce::Value getGridSeqPosSource(int i);
    /** Message thread: copies the live values the render thread left behind into those Values. */
    void publishLiveValues();

    // Decoded state, for tests and diagnostics.
    const ModMatrixSlot& getSlot(int k) const { return slots[juce::jlimit(0, numModChannels - 1, k)]; }
    float getSmoothingCutoff(int g) const
    {
        return smoothingCutoff[g == 0 ? 0 : 1].load(std::memory_order_relaxed);
    }
    bool isGeneratorOn(int g) const { return generatorOn[g == 0 ? 0 : 1].load(std::memory_order_relaxed); }
    int getGeneratorType(int g) const
    {
        return generatorType[g == 0 ? 0 : 1].load(std::memory_order_relaxed);
    }
    double getPreparedSampleRate() const { return preparedSampleRate; }
    QvLfoUnit& getLfo(int g) { return lfos[g == 0 ? 0 : 1]; }
    QvStepSeqUnit& getStepSeq(int g) { return stepSeqs[g == 0 ? 0 : 1]; }
    QvGridSeqUnit& getGridSeq(int g) { return gridSeqs[g == 0 ? 0 : 1]; }

    /** Smoothing cutoff in Hz for "mod_smooth1" value x (0..1): 10 Hz (off) at 0 down to 0.9 Hz at 1. */
    static float getSmoothingCutoffFor(float x) noexcept;

private:
    bool readTransport(double& ppq);
    void updateSmoothingFilters();
    /** read[g]: a slot reads generator g. A generator no slot reads only moves on (its output is unused). */
    void renderGenerators(int n, double ppq, bool runs, const bool* read);

    double preparedSampleRate = 44100.0;
    int preparedBlockSize = 512;

    QvLfoUnit lfos[numGenerators];
    QvStepSeqUnit stepSeqs[numGenerators];
    QvGridSeqUnit gridSeqs[numGenerators];
    ModMatrixSlot slots[numModChannels];
    std::atomic<bool> generatorOn[numGenerators];
    std::atomic<int> generatorType[numGenerators];
    std::atomic<float> smoothingCutoff[numGenerators];
    std::atomic<bool> startOnBeatFlag{false};

    // Render thread only (and prepareToPlay, which never runs alongside it).
    juce::AudioBuffer<float> generatorBuffer;
    const float* zeroedChannels[numModChannels]{}; // channels of inactive slots known to hold zeros
    int zeroedLengths[numModChannels]{};
    bool wasStopped = false;
    bool beatFound = false;
    /** The first-order low-pass of a generator's output, stepped sample by sample: the same arithmetic,
        in the same order, as juce::dsp::IIR::Filter of order 1, so its output is that filter's. */
    struct Smoothing
    {
        float b0 = 1.0f, b1 = 0.0f, a1 = 0.0f;
        float state = 0.0f;

        float step(float x) noexcept
        {
            const float y = x * b0 + state;
            state = (x * b1) - (y * a1);
            return y;
        }
    };
    juce::dsp::IIR::Coefficients<float> smoothingCoefficients[numGenerators];
    Smoothing smoothing[numGenerators];
    float designedCutoff[numGenerators]{};
    double designedRate[numGenerators]{};

    // Parameter ID -> (field, generator or slot x 16 + step).
    using DecoderMap = juce::HashMap<juce::String, std::pair<int, int>>;
    static const DecoderMap& getDecoders();
    static void buildDecoders(DecoderMap& decoders);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvModSigGenProc)
};
