/*
 * Decodes modulation parameter IDs into atomics for each generator and each slot. On each render
 * block it runs the two generators into an internal buffer and maps them through the four matrix
 * slots into the caller's modulation block. Parameter changes come through findDecoder, whose
 * static map turns an ID into a field and a unit-and-step key, and through parameterChanged, which
 * stores the decoded value or passes it to the LFO, step or grid unit. processBlock snapshots the
 * slots and reads the transport. Then, in pieces no longer than the generator buffer, it calls
 * renderGenerators and scales each piece into the output channels; runSamples walks table LFOs and
 * smooths in one pass per sample. prepareToPlay must run before the first block so that the
 * buffer, the rates and the filter coefficients match the host.
 */
#include "engine/QvModSigGenProc.h"
#include "engine/QvAtomicParam.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
// Selects the two-lane SSE2 form of runSamples below when GCC or Clang has SSE2, or on x64 with
// MSVC; otherwise the scalar form is compiled.
#define QVT_MOD_SSE2 1
#endif

namespace
{
// The field half of a decoder key: buildDecoders pairs each ID with one, and parameterChanged
// switches on it.
enum Field : int
{
    genOnOff,
    genType,
    genSmooth,
    lfoWave,
    lfoRate,
    lfoRateSync,
    lfoPhase,
    stepDir,
    stepSpeed,
    stepSize,
    stepValue,
    gridDir,
    gridSpeed,
    gridSize,
    gridOnValue,
    gridOffValue,
    gridCell,
    slotSource,
    slotTargetKind,
    slotSeqTarget,
    slotMidiTarget,
    slotCcTarget,
    slotEngineTarget,
    slotEngineMenu,
    slotDepth,
    slotMinimum,
    slotRange
};

constexpr float smoothingOff = 10.0f; // Hz; exactly this cutoff bypasses the filter
} // namespace

//==============================================================================
int QvModSigGenProc::ModMatrixSlot::getTargetId() const noexcept
{
    // An engine-menu entry above 0 with nonzero depth takes precedence over the target kind;
    // otherwise the kind picks the menu whose value becomes the id. Example: kind controller,
    // ccTarget 3, depth 0.5 and the menu off gives targetOf(controller, 3); the same slot with
    // depth 0 gives none.
    const auto kind = (Kind)targetKind.load(std::memory_order_relaxed);
    const bool engineOn = engineMenuOn.load(std::memory_order_relaxed);
    const bool hasDepth = depth.load(std::memory_order_relaxed) != 0.0f;

    // Kind none with the engine menu on still falls through; an engine entry of 0 then reaches the
    // switch's default and yields none.
    if (kind == Kind::none && !engineOn)
        return none;

    const int engine = engineTarget.load(std::memory_order_relaxed);
    if (engineOn && engine >= 1 && hasDepth)
        return targetOf(Kind::engineParameter, engine); // the menu's trailing blank entries aim nowhere

    if (!hasDepth)
        return none;

    switch (kind)
    {
        case Kind::controller:
            return targetOf(kind, ccTarget.load(std::memory_order_relaxed));
        case Kind::midi:
            return targetOf(kind, midiTarget.load(std::memory_order_relaxed));
        case Kind::sequencer:
            return targetOf(kind, seqTarget.load(std::memory_order_relaxed));
        default:
            return none;
    }
}

//==============================================================================
QvModSigGenProc::QvModSigGenProc()
{
    // Every generator starts on, as an LFO, with smoothing at the cutoff that bypasses the filter,
    // before the units and the buffer are built.
    for (int g = 0; g < numGenerators; ++g)
    {
        generatorOn[g].store(true, std::memory_order_relaxed);
        generatorType[g].store(lfoType, std::memory_order_relaxed);
        smoothingCutoff[g].store(smoothingOff, std::memory_order_relaxed);
    }

    initialize();
    makeChildUnits();
}

QvModSigGenProc::~QvModSigGenProc() = default;

void QvModSigGenProc::initialize()
{
    // Takes the rate that getMySamplerate reports; makeChildUnits runs after this in the
    // constructor and passes that rate to the units.
    sampleRate = getMySamplerate();
}

void QvModSigGenProc::makeChildUnits()
{
    // Large enough for any block a host announces in practice; prepareToPlay grows it for longer ones.
    generatorBuffer.setSize(numGenerators, 8192);
    generatorBuffer.clear();

    // Setting preparedSampleRate to this rate keeps the coefficients designed below consistent
    // with the units' rate until prepareToPlay replaces both.
    preparedSampleRate = sampleRate;
    for (int g = 0; g < numGenerators; ++g)
    {
        lfos[g].setSampleRate(sampleRate);
        stepSeqs[g].setSampleRate(sampleRate);
        gridSeqs[g].setSampleRate(sampleRate);
        designedCutoff[g] = -1.0f; // forces a design at the first update
    }
    updateSmoothingFilters();
}

void QvModSigGenProc::prepareToPlay(double rate, int blockSize)
{
    // A rate of 0, below 0 or not finite falls back to 44100 Hz, so the filter design and the
    // beats-per-sample step in processBlock get a usable rate.
    const double r = rate > 0.0 && std::isfinite(rate) ? rate : 44100.0;
    preparedSampleRate = r;
    preparedBlockSize = blockSize;
    sampleRate = (float)r;

    for (int g = 0; g < numGenerators; ++g)
    {
        lfos[g].setSampleRate((float)r);
        stepSeqs[g].setSampleRate((float)r);
        gridSeqs[g].setSampleRate((float)r);
    }

    // The buffer only grows: a smaller block leaves the larger allocation in place, and
    // processBlock splits any block longer than the buffer.
    if (blockSize > generatorBuffer.getNumSamples())
    {
        generatorBuffer.setSize(numGenerators, blockSize);
        generatorBuffer.clear();
    }
    maxBlockSize = juce::jmax(maxBlockSize, blockSize);

    // Zeroing the filter states makes smoothing restart from 0 after preparation;
    // updateSmoothingFilters then redesigns each generator whose designed rate differs from the
    // new one.
    for (auto& filter : smoothing)
        filter.state = 0.0f;
    updateSmoothingFilters();
}

void QvModSigGenProc::setBpm(float newBpm)
{
    // The base keeps its own tempo; each of the six units then gets the same value.
    QvProcBase::setBpm(newBpm);
    for (int g = 0; g < numGenerators; ++g)
    {
        lfos[g].setBpm(newBpm);
        stepSeqs[g].setBpm(newBpm);
        gridSeqs[g].setBpm(newBpm);
    }
}

//==============================================================================
float QvModSigGenProc::getSmoothingCutoffFor(float x) noexcept
{
    // 10 Hz at 0 (off), 8.337 Hz at 0.5, 0.9 Hz at 1: 10 - 9.1 x (20^x - 1) / 19.
    return 10.0f + 9.1f * (std::exp(2.9957323f * qvDecodeFloat(x, 0.0f, 1.0f)) - 1.0f) / -19.0f;
}

const QvModSigGenProc::DecoderMap& QvModSigGenProc::getDecoders()
{
    // The same for every processor: built once and shared, then only read.
    static DecoderMap decoders;
    // A function-local static initialiser runs only once, even with concurrent first callers, so
    // buildDecoders fills the map once before any lookup.
    [[maybe_unused]] static const bool built = (buildDecoders(decoders), true);
    return decoders;
}

void QvModSigGenProc::buildDecoders(DecoderMap& decoders)
{
    for (int g = 0; g < numGenerators; ++g)
    {
        // Keys pack the generator as g x 16 plus the step. For example, "mod_stepseq2_step5"
        // becomes field stepValue with key 1 x 16 + 4 = 20, which parameterChanged splits back
        // into unit 1, step 4.
        const juce::String n(g + 1);
        const auto add = [&decoders, g](const juce::String& id, int field, int step = 0) {
            decoders.set(id, {field, g * 16 + step});
        };

        add("mod_onoff" + n, genOnOff);
        add("mod_typemenu" + n, genType);
        add("mod_smooth" + n, genSmooth);
        add("mod_lfo" + n + "_wave", lfoWave);
        add("mod_lfo" + n + "_rate", lfoRate);
        add("mod_lfo" + n + "_ratesync", lfoRateSync);
        add("mod_lfo" + n + "_phase", lfoPhase);
        add("mod_stepseq" + n + "_dir", stepDir);
        add("mod_stepseq" + n + "_spd", stepSpeed);
        add("mod_stepseq" + n + "_size", stepSize);
        add("mod_gridseq" + n + "_dir", gridDir);
        add("mod_gridseq" + n + "_spd", gridSpeed);
        add("mod_gridseq" + n + "_size", gridSize);
        add("mod_gridseq" + n + "_onvalue", gridOnValue);
        add("mod_gridseq" + n + "_offvalue", gridOffValue);
        for (int s = 0; s < QvStepSeqBase::numSteps; ++s)
        {
            add("mod_stepseq" + n + "_step" + juce::String(s + 1), stepValue, s);
            add("mod_gridseq" + n + "_step" + juce::String(s + 1), gridCell, s);
        }
    }

    for (int k = 0; k < numModChannels; ++k)
    {
        const juce::String prefix = "modmatrix" + juce::String(k + 1);
        // Slots use the same packing with step 0, so "modmatrix3_depth" becomes field slotDepth
        // with key 32, which is unit 2.
        const auto add = [&decoders, k, &prefix](const char* suffix, int field) {
            decoders.set(prefix + suffix, {field, k * 16});
        };

        add("_source", slotSource);
        add("_target", slotTargetKind);
        add("_target_seq", slotSeqTarget);
        add("_target_midi", slotMidiTarget);
        add("_target_cc", slotCcTarget);
        add("_target_seqe", slotEngineTarget);
        add("_seqemenubutton", slotEngineMenu);
        add("_depth", slotDepth);
        add("_min", slotMinimum);
        add("_range", slotRange);
    }
}

void QvModSigGenProc::parameterChanged(const juce::String& id, float value)
{
    parameterChanged(findDecoder(id), value);
}

QvModSigGenProc::Decoder QvModSigGenProc::findDecoder(const juce::String& id) const
{
    const auto& decoders = getDecoders();
    // Every modulation ID starts with "mod" (including "modmatrix"), so other IDs are turned away
    // before the hash lookup; a miss returns field -1, which parameterChanged ignores.
    if (!id.startsWith("mod") || !decoders.contains(id))
        return {-1, 0};
    return decoders[id];
}

void QvModSigGenProc::parameterChanged(const Decoder& decoder, float value)
{
    if (decoder.first < 0)
        return;
    // unit is the generator index for generator fields and the slot index for slot fields; slot is
    // bound in both cases but used only by the slot cases, and its index is clamped to the slot
    // range.
    const int unit = decoder.second / 16, step = decoder.second % 16;
    constexpr auto relaxed = std::memory_order_relaxed;
    auto& slot = slots[juce::jlimit(0, numModChannels - 1, unit)];

    switch (decoder.first)
    {
        case genOnOff:
            generatorOn[unit].store(value > 0.0f, relaxed);
            break;
        case genType:
            // std::round picks the nearest whole menu entry before qvDecodeInt limits it to 0..2.
            generatorType[unit].store(qvDecodeInt(std::round(value), 0, 2), relaxed);
            break;
        case genSmooth:
            // The cutoff is computed here, on the calling thread, so the render thread only
            // compares it with the designed one in updateSmoothingFilters.
            smoothingCutoff[unit].store(getSmoothingCutoffFor(value), relaxed);
            break;
        case lfoWave:
            lfos[unit].setLfoWaveForm(value);
            break;
        case lfoRate:
            lfos[unit].setRate(value);
            break;
        case lfoRateSync:
            lfos[unit].setRateSync(value);
            break;
        case lfoPhase:
            lfos[unit].setPhaseOffset(value);
            break;
        case stepDir:
            stepSeqs[unit].setSeqDir(value);
            break;
        case stepSpeed:
            stepSeqs[unit].setSeqSpeed(value);
            break;
        case stepSize:
            stepSeqs[unit].setSeqStepSize(value);
            break;
        case stepValue:
            stepSeqs[unit].setSeqStepValue(step, value);
            break;
        case gridDir:
            gridSeqs[unit].setSeqDir(value);
            break;
        case gridSpeed:
            gridSeqs[unit].setSeqSpeed(value);
            break;
        case gridSize:
            gridSeqs[unit].setSeqStepSize(value);
            break;
        case gridOnValue:
            gridSeqs[unit].setOnValue(value);
            break;
        case gridOffValue:
            gridSeqs[unit].setOffValue(value);
            break;
        case gridCell:
            gridSeqs[unit].setSeqStepValue(step, value);
            break;
        case slotSource:
            // Any decoded value other than 0 selects generator 2, just as processBlock maps every
            // nonzero source to index 1.
            slot.source.store(qvDecodeInt(value, 0, 1), relaxed);
            break;
        case slotTargetKind:
            slot.targetKind.store(qvDecodeInt(value, 0, (int)Kind::controller), relaxed);
            break;
        case slotSeqTarget:
            slot.seqTarget.store(qvDecodeInt(value, 0, sequencerMenuSize - 1), relaxed);
            break;
        case slotMidiTarget:
            slot.midiTarget.store(qvDecodeInt(value, 0, midiMenuSize - 1), relaxed);
            break;
        case slotCcTarget:
            slot.ccTarget.store(qvDecodeInt(value, 0, controllerMenuSize - 1), relaxed);
            break;
        case slotEngineTarget:
            slot.engineTarget.store(qvDecodeInt(value, 0, engineMenuSize - 1), relaxed);
            break;
        case slotEngineMenu:
            slot.engineMenuOn.store(value > 0.0f, relaxed);
            break;
        case slotDepth:
            // Depth maps the 0..1 value onto -1..+1: 0 gives -1, 0.5 gives 0 (which getTargetId
            // treats as inactive), and 1 gives +1.
            slot.depth.store(2.0f * qvDecodeFloat(value, 0.0f, 1.0f) - 1.0f, relaxed);
            break;
        case slotMinimum:
            slot.minimum.store(qvDecodeFloat(value, 0.0f, 1.0f), relaxed);
            break;
        case slotRange:
            slot.range.store(qvDecodeFloat(value, 0.0f, 1.0f), relaxed);
            break;
        default:
            break;
    }
}

//==============================================================================
void QvModSigGenProc::processBlock(juce::AudioBuffer<float>& modBlock, int* targetIds, int numSamples)
{
    jassert(targetIds != nullptr && modBlock.getNumChannels() >= numModChannels);
    jassert(numSamples <= modBlock.getNumSamples());
    // numSamples is clamped to 0..the block's length, so the loops below stay inside modBlock; the
    // assertions flag such calls in debug builds.
    const int n = juce::jlimit(0, modBlock.getNumSamples(), numSamples);
    const int channels = juce::jmin(numModChannels, modBlock.getNumChannels());

    // Redesigning at the block start picks up cutoffs stored by parameterChanged on other threads,
    // at most once per block.
    updateSmoothingFilters();

    double ppq = 0.0;
    const bool runs = readTransport(ppq);

    struct SlotMapping
    {
        int id, source;
        float scale, minimum, depth;
    } mappings[numModChannels];

    // read[g] ends true when at least one active slot takes generator g; renderGenerators uses it
    // to skip producing and smoothing samples that no slot uses.
    bool read[numGenerators] = {};
    for (int k = 0; k < numModChannels; ++k)
    {
        const auto& slot = slots[k];
        const float minimum = slot.minimum.load(std::memory_order_relaxed);
        // Each slot's atomics are read once here, so every piece of the block uses one snapshot
        // even if parameters change meanwhile. scale folds (1 - minimum) x range into one factor:
        // minimum 0.25 and range 0.5 give 0.375.
        mappings[k] = {slot.getTargetId(), slot.source.load(std::memory_order_relaxed) == 0 ? 0 : 1,
                       (1.0f - minimum) * slot.range.load(std::memory_order_relaxed), minimum,
                       slot.depth.load(std::memory_order_relaxed)};
        // All four target ids are written, including those of slots beyond the block's channel
        // count.
        targetIds[k] = mappings[k].id;
        read[mappings[k].source] = read[mappings[k].source] || mappings[k].id != none;
    }

    // A block longer than the generator buffer (only from a host that exceeds its announced size) runs in
    // pieces, each at its own position, rather than growing memory on this thread.
    const int capacity = generatorBuffer.getNumSamples();

    for (int start = 0; start < n; start += capacity)
    {
        // With an 8192-sample buffer and n = 10000, the pieces are 8192 and 1808 samples long; at
        // 120 bpm and 48000 Hz the second piece starts 8192 x 2 / 48000 ≈ 0.341 beats after ppq.
        const int len = juce::jmin(capacity, n - start);
        // The divisions only for a later piece; the first adds the 0.0 that start x beatsPerSample gives.
        const double pieceStart =
            start == 0 ? ppq + 0.0 : ppq + start * ((double)lfos[0].getBpm() / 60.0 / preparedSampleRate);
        renderGenerators(len, pieceStart, runs, read);

        for (int k = 0; k < channels; ++k)
        {
            float* dest = modBlock.getWritePointer(k, start);
            // With generator output 1, scale 0.375, minimum 0.25 and depth -1, the sample becomes
            // (0.375 + 0.25) x -1 = -0.625; a negative depth inverts the whole mapped range.
            const auto& m = mappings[k];
            if (m.id == none)
            {
                // An inactive slot's channel is cleared once and stays clear while the slot stays inactive.
                if (zeroedChannels[k] != dest || zeroedLengths[k] < len)
                    juce::FloatVectorOperations::clear(dest, len);
                // A channel is remembered as cleared only when one piece covers the whole block; a
                // split block forgets it, so the next block clears the channel again.
                zeroedChannels[k] = len == n ? dest : nullptr;
                zeroedLengths[k] = len;
                continue;
            }
            // An active slot overwrites its channel, so when the slot turns inactive again the
            // channel must be cleared anew.
            zeroedChannels[k] = nullptr;
            // depth x (minimum + (1 - minimum) x range x g)
            juce::FloatVectorOperations::copyWithMultiply(dest, generatorBuffer.getReadPointer(m.source),
                                                          m.scale, len);
            // The addition and the last product in one pass (no multiply-add to fuse them into).
            for (int i = 0; i < len; ++i)
                dest[i] = (dest[i] + m.minimum) * m.depth;
        }
    }
}

bool QvModSigGenProc::readTransport(double& ppq)
{
    // ppq reads 0 whenever there is no position or the host is stopped.
    ppq = 0.0;
    juce::Optional<juce::AudioPlayHead::PositionInfo> position;
    if (auto* head = getPlayHead())
        position = head->getPosition();

    // No play head, no position and a stopped transport all count as stopped: the sequencers
    // rewind in each such block, and wasStopped arms the beat search for the next start.
    if (!position.hasValue() || !position->getIsPlaying())
    {
        wasStopped = true;
        for (int g = 0; g < numGenerators; ++g)
        {
            stepSeqs[g].reset();
            gridSeqs[g].reset();
        }
        return false;
    }

    ppq = position->getPpqPosition().orFallback(0.0);
    if (ppq < 0.0)
        return false; // pre-roll: wait without resetting anything

    // Without start-on-beat, every playing block runs at once and wasStopped is left as it was.
    if (!startOnBeatFlag.load(std::memory_order_relaxed))
        return true;

    // Wait for a block near a beat: within 0.3 of a beat on the first playing block after a stop, within
    // 0.1 on later ones.
    const double beatFraction = ppq - std::floor(ppq);
    // Example: a first playing block at ppq 4.25 (fraction 0.25) runs at once; one at 4.5 waits,
    // and the first later block with a fraction under 0.1, such as 5.05, starts the run. beatFound
    // then stays true until the transport stops again.
    if (wasStopped)
    {
        wasStopped = false;
        beatFound = beatFraction < 0.3;
    }
    else if (!beatFound)
        beatFound = beatFraction < 0.1;

    return beatFound;
}

void QvModSigGenProc::updateSmoothingFilters()
{
    for (int g = 0; g < numGenerators; ++g)
    {
        const float cutoff = smoothingCutoff[g].load(std::memory_order_relaxed);
        // Only a change of cutoff or prepared rate costs a redesign; the -1 that makeChildUnits
        // stores cannot equal a cutoff in 0.9..10 Hz, so the first call always designs.
        if (cutoff == designedCutoff[g] && preparedSampleRate == designedRate[g])
            continue;

        // Assigning the raw array rewrites the coefficients in their existing storage: no allocation. The
        // framework's normalised coefficients are the ones its filter would run.
        smoothingCoefficients[g] =
            juce::dsp::IIR::ArrayCoefficients<float>::makeFirstOrderLowPass(preparedSampleRate, cutoff);
        const float* c = smoothingCoefficients[g].getRawCoefficients();
        // For order one, the raw array holds b0, b1 and a1, already divided by a0, which is the
        // layout Smoothing::step uses.
        smoothing[g].b0 = c[0];
        smoothing[g].b1 = c[1];
        smoothing[g].a1 = c[2];
        designedCutoff[g] = cutoff;
        designedRate[g] = preparedSampleRate;
    }
}

namespace
{
using Walk = QvLfoUnit::TableWalk;

#if QVT_MOD_SSE2
/** The per-sample part of both generators in one pass, generator 1 in lane 0 and generator 2 in lane 1
    of each register: a walking LFO makes its samples, a generator that does not walk brings its channel's,
    and a smoothed generator's samples pass its low-pass. Every lane does, operation for operation, what
    Walk::next and Smoothing::step do (the same IEEE single and double operations in the same order), so
    the output is theirs bit for bit; a lane's result is kept only where its generator walks or is
    smoothed. Two lanes in one instruction halve the work, and the two chains from one sample to the next
    overlap. */
template <typename Smoothing>
void runSamples(int n, float* c0, float* c1, Walk* walks, Smoothing* filters, const bool* walking,
                const bool* smoothed)
{
    // Gives a lane that does not walk a table to load from; walkMask later discards that lane's
    // result.
    static const float silentTable[2] = {0.0f, 0.0f}; // read by a lane that does not walk
    const float* t0 = walking[0] ? walks[0].table : silentTable;
    const float* t1 = walking[1] ? walks[1].table : silentTable;
    const auto walkOf = [walking, walks](int g) { return walking[g] ? walks[g] : Walk{}; };
    const Walk w0 = walkOf(0), w1 = walkOf(1);

    // lanes builds a mask with all bits set in lane 0 for a and in lane 1 for b, and zeros
    // elsewhere; and/andnot with it selects per lane without branching.
    const auto lanes = [](bool a, bool b)
    { return _mm_castsi128_ps(_mm_set_epi32(0, 0, b ? -1 : 0, a ? -1 : 0)); };
    const __m128 walkMask = lanes(walking[0], walking[1]);
    const __m128 smoothMask = lanes(smoothed[0], smoothed[1]);

    // _mm_set_pd takes the high lane first, so generator 1 lands in lane 0 and generator 2 in lane
    // 1, matching c0 and c1.
    __m128d phase = _mm_set_pd(w1.phase, w0.phase);
    const __m128d increment = _mm_set_pd(w1.increment, w0.increment);
    const __m128d offset = _mm_set_pd(w1.offset, w0.offset);
    const __m128d one = _mm_set1_pd(1.0), zero = _mm_setzero_pd(), two = _mm_set1_pd(2.0);
    const __m128d tableLength = _mm_set1_pd((double)QvLfoUnit::tableLength);
    __m128 output = _mm_set_ps(0.0f, 0.0f, w1.output, w0.output);
    const __m128 oneF = _mm_set1_ps(1.0f), c39 = _mm_set1_ps(39.0f), c0025 = _mm_set1_ps(0.025f);
    const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)), snapLimit = _mm_set1_ps(1.0e-8f);
    // A lane that is not smoothed runs a pass-through filter whose result is dropped: no select on the
    // filter state's chain from one sample to the next.
    const Smoothing f0 = smoothed[0] ? filters[0] : Smoothing{}, f1 = smoothed[1] ? filters[1] : Smoothing{};
    const __m128 b0 = _mm_set_ps(0.0f, 0.0f, f1.b0, f0.b0);
    const __m128 b1 = _mm_set_ps(0.0f, 0.0f, f1.b1, f0.b1);
    const __m128 a1 = _mm_set_ps(0.0f, 0.0f, f1.a1, f0.a1);
    __m128 state = _mm_set_ps(0.0f, 0.0f, f1.state, f0.state);

    // The rare cases go through the scalar forms: a phase past the wrap, a table phase outside 0..2.
    const auto floorWrap = [](__m128d x, bool (*needs)(double))
    {
        alignas(16) double d[2];
        _mm_store_pd(d, x);
        for (double& v : d)
            if (needs(v))
                v -= std::floor(v);
        return _mm_load_pd(d);
    };

    for (int i = 0; i < n; ++i)
    {
        phase = _mm_add_pd(phase, increment);
        // Wrapping is rare, so a single compare over both lanes decides whether the scalar floor
        // runs at all.
        if (_mm_movemask_pd(_mm_cmpge_pd(phase, one)) != 0)
            phase = floorWrap(phase, [](double v) { return v >= 1.0; });

        // Walk::tablePhase: p - floor(p), which is p - 1 from 1 up to 2 and p below 1.
        __m128d p = _mm_add_pd(phase, offset);
        // Inside 0..2 the table phase needs at most one subtraction of 1, done by masking: p = 1.3
        // gives 0.3, and p = 0.7 stays as it is. Outside that span the scalar floor takes over.
        if (_mm_movemask_pd(_mm_or_pd(_mm_cmplt_pd(p, zero), _mm_cmpge_pd(p, two))) != 0)
            p = floorWrap(p, [](double v) { return v >= 1.0 || v < 0.0; });
        else
            p = _mm_sub_pd(p, _mm_and_pd(_mm_cmpge_pd(p, one), one));

        const __m128d position = _mm_mul_pd(p, tableLength);
        const __m128i truncated = _mm_cvttpd_epi32(position);
        // Each truncated index is clamped to 0..tableLength and moved to a scalar register for the
        // table loads.
        const int i0 = juce::jlimit(0, QvLfoUnit::tableLength, _mm_cvtsi128_si32(truncated));
        const int i1 =
            juce::jlimit(0, QvLfoUnit::tableLength, _mm_cvtsi128_si32(_mm_srli_si128(truncated, 4)));
        const __m128 frac = _mm_cvtpd_ps(_mm_sub_pd(position, _mm_set_pd((double)i1, (double)i0)));
        const __m128 lower = _mm_unpacklo_ps(_mm_load_ss(t0 + i0), _mm_load_ss(t1 + i1));
        const __m128 upper = _mm_unpacklo_ps(_mm_load_ss(t0 + i0 + 1), _mm_load_ss(t1 + i1 + 1));
        // Linear interpolation between neighbouring entries: frac 0.25 between 0.2 and 0.6 gives
        // 0.75 x 0.2 + 0.25 x 0.6 = 0.3.
        const __m128 v = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(oneF, frac), lower), _mm_mul_ps(frac, upper));

        // Each sample moves the output 2.5% toward v (39 x 0.025 = 0.975 of it is kept): starting
        // from 0 with v = 1 it gives 0.025, then 0.049375.
        output = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(c39, output), v), c0025);
        // Walking lanes whose |output| is at most 1e-8 are set to exactly 0, so a decaying output
        // ends at zero; lanes that do not walk are left alone.
        const __m128 tiny = _mm_and_ps(walkMask, _mm_cmple_ps(_mm_and_ps(output, absMask), snapLimit));
        if (_mm_movemask_ps(tiny) != 0)
            output = _mm_andnot_ps(tiny, output);

        const __m128 channel = _mm_unpacklo_ps(_mm_load_ss(c0 + i), _mm_load_ss(c1 + i));
        // A walking lane filters its own LFO sample; any other lane filters what its channel
        // already holds from tickBlock, a sequencer or a clear.
        const __m128 x = _mm_or_ps(_mm_and_ps(walkMask, output), _mm_andnot_ps(walkMask, channel));

        const __m128 y = _mm_add_ps(_mm_mul_ps(x, b0), state);
        state = _mm_sub_ps(_mm_mul_ps(x, b1), _mm_mul_ps(y, a1));
        // Lanes that are not smoothed keep x, so a lane that neither walks nor is smoothed stores
        // its channel's own sample back unchanged.
        const __m128 result = _mm_or_ps(_mm_and_ps(smoothMask, y), _mm_andnot_ps(smoothMask, x));

        _mm_store_ss(c0 + i, result);
        _mm_store_ss(c1 + i, _mm_shuffle_ps(result, result, 1));
    }

    // Only active lanes write their state back; the other lanes ran on defaults, so their units
    // and filters are left as they were.
    alignas(16) double phases[2];
    alignas(16) float outputs[4], states[4];
    _mm_store_pd(phases, phase);
    _mm_store_ps(outputs, output);
    _mm_store_ps(states, state);
    for (int g = 0; g < 2; ++g)
    {
        if (walking[g])
        {
            walks[g].phase = phases[g];
            walks[g].output = outputs[g];
        }
        if (smoothed[g])
            filters[g].state = states[g];
    }
}
#else
/** The per-sample part of each generator: a walking LFO makes its channel's samples, a smoothed
    generator's samples pass its low-pass. */
template <typename Smoothing>
void runSamples(int n, float* c0, float* c1, Walk* walks, Smoothing* filters, const bool* walking,
                const bool* smoothed)
{
    // Walking fills the channel first and smoothing then runs over it, the same order the SSE2
    // form keeps for each sample.
    float* channels[] = {c0, c1};
    for (int g = 0; g < 2; ++g)
    {
        float* c = channels[g];
        if (walking[g])
            for (int i = 0; i < n; ++i)
                c[i] = walks[g].next();
        if (smoothed[g])
            for (int i = 0; i < n; ++i)
                c[i] = filters[g].step(c[i]);
    }
}
#endif
} // namespace

void QvModSigGenProc::renderGenerators(int n, double ppq, bool runs, const bool* read)
{
    // walks, walking and smoothed collect the work of each generator for one shared runSamples
    // pass after the loop.
    Walk walks[numGenerators]{};
    bool walking[numGenerators] = {}, smoothed[numGenerators] = {};

    for (int g = 0; g < numGenerators; ++g)
    {
        float* channel = generatorBuffer.getWritePointer(g);

        // A generator that is switched off is cleared only when a slot reads it; otherwise its
        // channel is left as it is, because nothing reads it this piece.
        if (!generatorOn[g].load(std::memory_order_relaxed))
        {
            if (read[g])
                juce::FloatVectorOperations::clear(channel, n);
        }
        else
        {
            const int type = generatorType[g].load(std::memory_order_relaxed);
            if (type == lfoType && !read[g])
                lfos[g].advanceBlock(n, ppq, runs); // only the editor's displays follow it
            else if (type == lfoType)
            {
                // beginTableWalk can decline; the LFO then fills the channel itself with
                // tickBlock, and smoothing later runs over that.
                walking[g] = lfos[g].beginTableWalk(walks[g], ppq, runs);
                if (!walking[g])
                    lfos[g].tickBlock(channel, n, ppq, runs);
            }
            else
            {
                // Step and grid sequencers share QvStepSeqBase, so one path drives whichever type
                // is selected; they advance only while the transport runs.
                QvStepSeqBase& seq =
                    type == stepSeqType ? static_cast<QvStepSeqBase&>(stepSeqs[g]) : gridSeqs[g];
                if (runs)
                    seq.processBlock(channel, n, ppq, true);
                else
                    seq.reset(); // the channel keeps what the last running block wrote
            }
        }

        // Smoothing runs only for a generator that is read and whose designed cutoff differs from
        // the 10 Hz bypass value.
        smoothed[g] = read[g] && designedCutoff[g] != smoothingOff;
    }

    // runSamples is skipped when no generator walks or is smoothed, which leaves the channels as
    // written above.
    if (walking[0] || walking[1] || smoothed[0] || smoothed[1])
        runSamples(n, generatorBuffer.getWritePointer(0), generatorBuffer.getWritePointer(1), walks,
                   smoothing, walking, smoothed);

    for (int g = 0; g < numGenerators; ++g)
    {
        // Each walked LFO gets its advanced walk back, together with n, after the pass.
        if (walking[g])
            lfos[g].endTableWalk(walks[g], n);
        if (smoothed[g])
            juce::dsp::util::snapToZero(smoothing[g].state); // as the framework's filter ends a block
    }
}

//==============================================================================
juce::Value QvModSigGenProc::getLfoPhaseInfoValue(int i)
{
    // The returned Value refers to the same source as the unit's, so it follows whatever
    // publishLiveValues stores there.
    return juce::Value(getLfo(i).getPhaseValue());
}
juce::Value QvModSigGenProc::getLfoOutValInfoValue(int i)
{
    return juce::Value(getLfo(i).getOutputValue());
}
juce::Value QvModSigGenProc::getStepSeqPosSource(int i)
{
    return juce::Value(getStepSeq(i).getStepPosSource());
}
juce::Value QvModSigGenProc::getGridSeqPosSource(int i)
{
    return juce::Value(getGridSeq(i).getStepPosSource());
}

void QvModSigGenProc::publishLiveValues()
{
    // Forwards to all six units, regardless of each generator's current type.
    for (int g = 0; g < numGenerators; ++g)
    {
        lfos[g].publishLiveValues();
        stepSeqs[g].publishLiveValues();
        gridSeqs[g].publishLiveValues();
    }
}
