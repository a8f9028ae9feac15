/*
 * Wraps one processor in a headless host for the benchmarks: the constructor hands the host the
 * processor, the sample rate and the block size, then starts the transport at 120 bpm. Every setup
 * goes through the parameter tree, with set converting a value from the parameter's own range to
 * 0..1 first. runBlock drives the host one block at a time and clears its output.
 */
#include "bench/BenchRig.h"

// processor is declared before blockSize and host, so it already exists when host is built from
// it.
BenchRig::BenchRig(int size)
    : blockSize(size)
    , host(processor, sampleRate, size)
{
    host.setTempo(120.0);
    host.setPlaying(true);
}

void BenchRig::set(const juce::String& id, float value)
{
    // An unknown id leaves everything untouched; convertTo0to1 turns, for example, seqtype 2 into
    // its normalised position.
    if (auto* p = processor.getValueTreeState()->getParameter(id))
        p->setValueNotifyingHost(p->convertTo0to1(value));
}

void BenchRig::randomisePatterns(juce::int64 seed)
{
    juce::Random random(seed);
    static const char* prefixes[] = {"acid_", "dark_", "m5816_", "step16_", "hexa_"};
    for (int i = 0; i < QvParamBase::numParams; ++i)
    {
        const auto& id = processor.getParamID(i);
        // Ids containing step count as pattern steps except the restart and resync switches; the
        // random value is written as a 0..1 value directly, and a fixed seed repeats the same
        // patterns.
        const bool isStep = id.contains("step") && !id.endsWith("restart") && !id.endsWith("resync");
        for (const char* prefix : prefixes)
            if (isStep && id.startsWith(prefix))
                processor.getValueTreeState()->getParameter(id)->setValueNotifyingHost(random.nextFloat());
    }
}

void BenchRig::selectEngine(int seqType)
{
    set("seqtype", (float)seqType);
}

void BenchRig::setModulation(Modulation mode, int seqType)
{
    // off switches both generators off and returns before any slot is set; defaults changes
    // nothing.
    if (mode == Modulation::off)
    {
        set("mod_onoff1", 0);
        set("mod_onoff2", 0);
        return;
    }
    if (mode == Modulation::defaults)
        return;

    // Engine-parameter menu entries that each engine reads: Acid accent level, Dark transpose 1-8,
    // M5816 start, Step16 repeat probability, and swing (read by the clock) for Hexa.
    static const int engineTargets[numEngines] = {3, 5, 8, 12, 13};

    for (int g = 1; g <= 2; ++g)
    {
        const juce::String gen(g);
        set("mod_onoff" + gen, 1);
        set("mod_typemenu" + gen, 0);
        set("mod_smooth" + gen, 0.5f);
        set("mod_lfo" + gen + "_wave", (float)g);
        set("mod_lfo" + gen + "_rate", 0.4f + 0.1f * (float)g);
    }

    set("modmatrix1_source", 0);
    set("modmatrix1_target", 1);
    set("modmatrix1_target_seq", 1); // pitch
    set("modmatrix2_source", 1);
    set("modmatrix2_target", 2);
    set("modmatrix2_target_midi", 2); // pitch bend
    set("modmatrix3_source", 0);
    set("modmatrix3_target", 3);
    set("modmatrix3_target_cc", 75); // controller 74
    set("modmatrix4_source", 1);
    set("modmatrix4_seqemenubutton", 1);
    set("modmatrix4_target_seqe", (float)engineTargets[juce::jlimit(0, numEngines - 1, seqType)]);
    for (int slot = 1; slot <= 4; ++slot)
        set("modmatrix" + juce::String(slot) + "_depth", 0.85f);
}

void BenchRig::runBlock()
{
    host.runBlock(blockSize);
    host.clearOutput();
}

const char* BenchRig::engineName(int seqType)
{
    static const char* names[numEngines] = {"Acid", "Dark", "M5816", "Step16", "Hexa"};
    // An out-of-range seqType is clamped, so 7 names Hexa and -1 names Acid, as engineTargets is
    // indexed above.
    return names[juce::jlimit(0, numEngines - 1, seqType)];
}
