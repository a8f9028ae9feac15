#include "engine/QvModSigGenProc.h"
#include "engine/QvAtomicParam.h"

namespace
{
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
    const int kind = targetKind.load(std::memory_order_relaxed);
    const bool engineOn = engineMenuOn.load(std::memory_order_relaxed);
    const bool hasDepth = depth.load(std::memory_order_relaxed) != 0.0f;

    if (kind == 0 && !engineOn)
        return none;

    const int engine = engineTarget.load(std::memory_order_relaxed);
    if (engineOn && engine >= 1 && hasDepth)
        return engine <= 13 ? acidStart - 1 + engine : none; // the menu's trailing blank entries aim nowhere

    if (!hasDepth)
        return none;

    switch (kind)
    {
        case 3:
        {
            const int cc = ccTarget.load(std::memory_order_relaxed);
            return cc > 0 ? controllerBase - 1 + cc : none;
        }
        case 2:
        {
            const int midi = midiTarget.load(std::memory_order_relaxed);
            return midi == 1 ? modWheel : midi == 2 ? pitchBend : none;
        }
        case 1:
            return juce::jmax(0, seqTarget.load(std::memory_order_relaxed));
        default:
            return none;
    }
}

//==============================================================================
QvModSigGenProc::QvModSigGenProc()
{
    for (int g = 0; g < numGenerators; ++g)
    {
        generatorOn[g].store(true, std::memory_order_relaxed);
        generatorType[g].store(lfoType, std::memory_order_relaxed);
        smoothingCutoff[g].store(smoothingOff, std::memory_order_relaxed);
    }

    initialize();
    makeChildUnits();
    buildDecoders();
    startTimer(publishIntervalMs);
}

QvModSigGenProc::~QvModSigGenProc()
{
    stopTimer();
}

void QvModSigGenProc::initialize()
{
    sampleRate = getMySamplerate();
}

void QvModSigGenProc::makeChildUnits()
{
    // Large enough for any block a host announces in practice; prepareToPlay grows it for longer ones.
    generatorBuffer.setSize(numGenerators, 8192);
    generatorBuffer.clear();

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

    if (blockSize > generatorBuffer.getNumSamples())
    {
        generatorBuffer.setSize(numGenerators, blockSize);
        generatorBuffer.clear();
    }
    maxBlockSize = juce::jmax(maxBlockSize, blockSize);

    const juce::dsp::ProcessSpec spec{r, (juce::uint32)juce::jmax(1, blockSize), 1};
    for (auto& filter : smoothingFilters)
        filter.prepare(spec);
    updateSmoothingFilters();
}

void QvModSigGenProc::setBpm(float newBpm)
{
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

void QvModSigGenProc::buildDecoders()
{
    for (int g = 0; g < numGenerators; ++g)
    {
        const juce::String n(g + 1);
        const auto add = [this, g](const juce::String& id, int field, int step = 0) {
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
        const auto add = [this, k, &prefix](const char* suffix, int field) {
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
    if (!id.startsWith("mod") || !decoders.contains(id))
        return;

    const auto decoder = decoders[id];
    const int unit = decoder.second / 16, step = decoder.second % 16;
    constexpr auto relaxed = std::memory_order_relaxed;
    auto& slot = slots[juce::jlimit(0, numModChannels - 1, unit)];

    switch (decoder.first)
    {
        case genOnOff:
            generatorOn[unit].store(value > 0.0f, relaxed);
            break;
        case genType:
            generatorType[unit].store(qvDecodeInt(std::round(value), 0, 2), relaxed);
            break;
        case genSmooth:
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
            slot.source.store(qvDecodeInt(value, 0, 1), relaxed);
            break;
        case slotTargetKind:
            slot.targetKind.store(qvDecodeInt(value, 0, 3), relaxed);
            break;
        case slotSeqTarget:
            slot.seqTarget.store(qvDecodeInt(value, 0, 5), relaxed);
            break;
        case slotMidiTarget:
            slot.midiTarget.store(qvDecodeInt(value, 0, 2), relaxed);
            break;
        case slotCcTarget:
            slot.ccTarget.store(qvDecodeInt(value, 0, 127), relaxed);
            break;
        case slotEngineTarget:
            slot.engineTarget.store(qvDecodeInt(value, 0, 25), relaxed);
            break;
        case slotEngineMenu:
            slot.engineMenuOn.store(value > 0.0f, relaxed);
            break;
        case slotDepth:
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
    const int n = juce::jlimit(0, modBlock.getNumSamples(), numSamples);
    const int channels = juce::jmin(numModChannels, modBlock.getNumChannels());

    updateSmoothingFilters();

    double ppq = 0.0;
    const bool runs = readTransport(ppq);

    struct SlotMapping
    {
        int id, source;
        float scale, minimum, depth;
    } mappings[numModChannels];

    bool read[numGenerators] = {};
    for (int k = 0; k < numModChannels; ++k)
    {
        const auto& slot = slots[k];
        const float minimum = slot.minimum.load(std::memory_order_relaxed);
        mappings[k] = {slot.getTargetId(), slot.source.load(std::memory_order_relaxed) == 0 ? 0 : 1,
                       (1.0f - minimum) * slot.range.load(std::memory_order_relaxed), minimum,
                       slot.depth.load(std::memory_order_relaxed)};
        targetIds[k] = mappings[k].id;
        read[mappings[k].source] = read[mappings[k].source] || mappings[k].id != none;
    }

    // A block longer than the generator buffer (only from a host that exceeds its announced size) runs in
    // pieces, each at its own position, rather than growing memory on this thread.
    const int capacity = generatorBuffer.getNumSamples();
    const double beatsPerSample = (double)lfos[0].getBpm() / 60.0 / preparedSampleRate;

    for (int start = 0; start < n; start += capacity)
    {
        const int len = juce::jmin(capacity, n - start);
        renderGenerators(len, ppq + start * beatsPerSample, runs, read);

        for (int k = 0; k < channels; ++k)
        {
            float* dest = modBlock.getWritePointer(k, start);
            const auto& m = mappings[k];
            if (m.id == none)
            {
                // An inactive slot's channel is cleared once and stays clear while the slot stays inactive.
                if (zeroedChannels[k] != dest || zeroedLengths[k] < len)
                    juce::FloatVectorOperations::clear(dest, len);
                zeroedChannels[k] = len == n ? dest : nullptr;
                zeroedLengths[k] = len;
                continue;
            }
            zeroedChannels[k] = nullptr;
            // depth x (minimum + (1 - minimum) x range x g)
            juce::FloatVectorOperations::copyWithMultiply(dest, generatorBuffer.getReadPointer(m.source),
                                                          m.scale, len);
            juce::FloatVectorOperations::add(dest, m.minimum, len);
            juce::FloatVectorOperations::multiply(dest, m.depth, len);
        }
    }
}

bool QvModSigGenProc::readTransport(double& ppq)
{
    ppq = 0.0;
    juce::Optional<juce::AudioPlayHead::PositionInfo> position;
    if (auto* head = getPlayHead())
        position = head->getPosition();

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

    if (!startOnBeatFlag.load(std::memory_order_relaxed))
        return true;

    // Wait for a block near a beat: within 0.3 of a beat on the first playing block after a stop, within
    // 0.1 on later ones.
    const double beatFraction = ppq - std::floor(ppq);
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
        if (cutoff == designedCutoff[g] && preparedSampleRate == designedRate[g])
            continue;

        // Assigning the raw array rewrites the coefficients in their existing storage: no allocation.
        *smoothingFilters[g].coefficients =
            juce::dsp::IIR::ArrayCoefficients<float>::makeFirstOrderLowPass(preparedSampleRate, cutoff);
        designedCutoff[g] = cutoff;
        designedRate[g] = preparedSampleRate;
    }
}

void QvModSigGenProc::renderGenerators(int n, double ppq, bool runs, const bool* read)
{
    for (int g = 0; g < numGenerators; ++g)
    {
        float* channel = generatorBuffer.getWritePointer(g);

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
                lfos[g].tickBlock(channel, n, ppq, runs);
            else
            {
                QvStepSeqBase& seq =
                    type == stepSeqType ? static_cast<QvStepSeqBase&>(stepSeqs[g]) : gridSeqs[g];
                if (runs)
                    seq.processBlock(channel, n, ppq, true);
                else
                    seq.reset(); // the channel keeps what the last running block wrote
            }
        }

        if (read[g] && designedCutoff[g] != smoothingOff)
        {
            float* channels[] = {channel};
            juce::dsp::AudioBlock<float> block(channels, 1, (size_t)n);
            smoothingFilters[g].process(juce::dsp::ProcessContextReplacing<float>(block));
        }
    }
}

//==============================================================================
juce::Value QvModSigGenProc::getLfoPhaseInfoValue(int i)
{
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
    for (int g = 0; g < numGenerators; ++g)
    {
        lfos[g].publishLiveValues();
        stepSeqs[g].publishLiveValues();
        gridSeqs[g].publishLiveValues();
    }
}
