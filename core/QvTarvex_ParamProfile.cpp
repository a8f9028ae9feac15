#include "core/QvTarvex_ParamProfile.h"
#include "engine/QvClockRates.h"

namespace
{
constexpr float velocityStep = 1.0f / 128.0f;
} // namespace

QvTarvex_ParamProfile::QvTarvex_ParamProfile()
{
    makeMyParamProfiles();
    jassert(ids.size() == numParams);

    for (int i = 0; i < ids.size(); ++i)
        indexByID.emplace(ids[i], i);
}

void QvTarvex_ParamProfile::add(const juce::String& id, const juce::String& name, float maxVal,
                                float interval, float defVal)
{
    ids.add(id);
    names.add(name);
    ranges.add(juce::NormalisableRange<float>(0.0f, maxVal, interval));
    defaults.add(defVal);
}

void QvTarvex_ParamProfile::addFamily(const juce::String& idPrefix, const juce::String& namePrefix, int first,
                                      int last, float maxVal, float interval, float defVal)
{
    for (int n = first; n <= last; ++n)
        add(idPrefix + juce::String(n), namePrefix + juce::String(n), maxVal, interval, defVal);
}

void QvTarvex_ParamProfile::makeMyParamProfiles()
{
    ids.clearQuick();
    names.clearQuick();
    ranges.clearQuick();
    defaults.clearQuick();

    add("seqtype", "Seq Type", 4, 1, 0);

    // Acid
    addFamily("acid_pitch_step", "Acid Pitch", 1, 16, 12, 1, 0);
    addFamily("acid_oct_step", "Acid Oct", 1, 16, 4, 1, 2);
    addFamily("acid_acc_step", "Acid Acc", 1, 16, 1, 1, 0);
    addFamily("acid_slide_step", "Acid Slide", 1, 16, 1, 1, 0);
    addFamily("acid_onoff_step", "Acid OnOff", 1, 16, 1, 1, 1);
    addFamily("acid_lock_step", "Acid Lock", 1, 16, 1, 1, 0);
    add("acid_direction", "Acid Direction", 5, 1, 0);
    add("acid_start", "Acid Start", 15, 1, 0);
    add("acid_size", "Acid Size", 15, 1, 15);
    add("acid_velo", "Acid Velo", 1, velocityStep, 0.63f);
    add("acid_gate", "Acid Gate", 1, 0, 0.5f);
    add("acid_acclevel", "Acid Acc Lev", 1, 0, 0.5f);

    // Dark
    addFamily("dark_pitch_step", "Dark Pitch", 1, 16, 60, 1, 0);
    addFamily("dark_button1_step", "Dark Button1_", 1, 16, 2, 1, 0);
    addFamily("dark_button2_step", "Dark Button2_", 1, 16, 2, 1, 0);
    addFamily("dark_direction", "Dark Direction", 1, 2, 2, 1, 0);
    addFamily("dark_transp", "Dark Transp", 1, 2, 2, 1, 1);
    add("dark_velo", "Dark Velo", 1, velocityStep, 0.63f);
    add("dark_gate", "Dark Gate", 1, 0, 0.5f);
    add("dark_knobrange", "Dark KnobRange", 4, 1, 0);
    add("dark_restart", "Dark ReStart", 1, 1, 0);
    add("dark_resync", "Dark ReSync", 1, 1, 0);

    // M5816
    addFamily("m5816_pitch_step", "M5816 Pitch", 1, 16, 12, 1, 0);
    addFamily("m5816_oct_step", "M5816 Oct", 1, 16, 4, 1, 2);
    addFamily("m5816_velo_step", "M5816 Velo", 1, 16, 1, 0, 0.75f);
    addFamily("m5816_stepcount_step", "M5816 StepCount", 1, 16, 7, 1, 0);
    addFamily("m5816_gateaction_step", "M5816 GateAction", 1, 16, 3, 1, 0);
    addFamily("m5816_slide_step", "M5816 Slide", 1, 16, 1, 1, 0);
    addFamily("m5816_skip_step", "M5816 Skip", 1, 16, 1, 1, 0);
    addFamily("m5816_lock_step", "M5816 Lock", 1, 16, 1, 1, 0);
    add("m5816_direction", "M5816 Direction1", 4, 1, 0);
    add("m5816_start", "M5816 Start", 15, 1, 0);
    add("m5816_size", "M5816 Size", 15, 1, 15);
    add("m5816_gate", "M5816 Gate", 1, 0, 0.5f);
    add("m5816_repeatdiv", "M5816 RepeatDiv", 3, 0, 0);
    add("m5816_restart", "M5816 ReStart", 1, 1, 0);
    add("m5816_resync", "M5816 ReSync", 1, 1, 0);

    // Step16
    addFamily("step16_pitch_step", "Step16 Pitch", 1, 16, 12, 1, 0);
    addFamily("step16_oct_step", "Step16 Oct", 1, 16, 4, 1, 2);
    addFamily("step16_action_step", "Step16 Action", 1, 16, 7, 1, 0);
    addFamily("step16_lock_step", "Step16 Lock", 1, 16, 1, 1, 0);
    add("step16_start", "Step16 Start", 15, 1, 0);
    add("step16_size", "Step16 Size", 15, 1, 15);
    add("step16_velo", "Step16 Velo", 1, velocityStep, 0.63f);
    add("step16_gate", "Step16 Gate", 1, 0, 0.5f);
    add("step16_repeatprob", "Step16 Repeat Prob", 1, 0, 1);
    add("step16_restart", "Step16 ReStart", 1, 1, 0);
    add("step16_resync", "Step16 ReSync", 1, 1, 0);

    // Hexa
    addFamily("hexa_pitch_step", "Hexa Pitch", 0, 6, 12, 1, 0);
    addFamily("hexa_stepbehave", "Hexa StepBehave", 1, 5, 1, 0, 0.5f);
    addFamily("hexa_step0behave", "Hexa Step 0 Behave", 1, 7, 1, 0, 0.5f);
    for (int n = 1; n <= 5; ++n)
        add("hexa_knobrange" + juce::String(n), "Hexa KnobRange" + juce::String(n), 1, 0,
            n == 3 ? 1.0f : 0.0f);
    add("hexa_velorange1", "Hexa VeloRange1", 1, 0, 0);
    add("hexa_velorange2", "Hexa VeloRange2", 1, 0, 1);
    add("hexa_gaterange1", "Hexa GateRange1", 1, 0, 0);
    add("hexa_gaterange2", "Hexa GateRange2", 1, 0, 1);
    add("hexa_prob1", "Hexa Prob", 1, 0, 1);

    // Modulation generators
    add("mod_onoff1", "Mod1 OnOff", 1, 1, 1);
    add("mod_onoff2", "Mod2 OnOff", 1, 1, 1);
    add("mod_typemenu1", "Mod1 Type ", 2, 1, 0); // the trailing blank is part of the saved name
    add("mod_typemenu2", "Mod2 Type", 2, 1, 0);
    add("mod_smooth1", "Mod1 Smooth", 1, 0, 0);
    add("mod_smooth2", "Mod2 Smooth", 1, 0, 0);

    for (int g = 1; g <= 2; ++g)
    {
        const auto n = juce::String(g);
        add("mod_lfo" + n + "_wave", "LFO" + n + " Wave", 5, 1, 0);
        add("mod_lfo" + n + "_rate", "LFO" + n + " Rate", 1, 0, 0.3f);
        add("mod_lfo" + n + "_ratesync", "LFO" + n + " Rate Sync", 1, 1, 0);
        add("mod_lfo" + n + "_phase", "LFO" + n + " Phase", 1, 0, 0);
    }

    for (int g = 1; g <= 2; ++g)
    {
        const auto n = juce::String(g);
        add("mod_stepseq" + n + "_dir", "Step SEQ" + n + " Dir", 5, 1, 0);
        add("mod_stepseq" + n + "_spd", "Step SEQ" + n + " Speed", 19, 1, 7);
        add("mod_stepseq" + n + "_size", "Step SEQ" + n + " Size", 14, 1, 14);
        addFamily("mod_stepseq" + n + "_step", "Step SEQ" + n + " Step", 1, 16, 1, 0, 0);
    }

    for (int g = 1; g <= 2; ++g)
    {
        const auto n = juce::String(g);
        add("mod_gridseq" + n + "_dir", "Grid SEQ" + n + " Dir", 5, 1, 0);
        add("mod_gridseq" + n + "_spd", "Grid SEQ" + n + " Speed", 19, 1, 7);
        add("mod_gridseq" + n + "_size", "Grid SEQ" + n + " Size", 14, 1, 14);
        add("mod_gridseq" + n + "_onvalue", "Grid SEQ" + n + " OnVal", 1, 0, 1);
        add("mod_gridseq" + n + "_offvalue", "Grid SEQ" + n + " OffVal", 1, 0, 0);
        addFamily("mod_gridseq" + n + "_step", "Grid SEQ" + n + " Step", 1, 16, 1, 0, 0);
    }

    // Modulation matrix, first block
    for (int k = 1; k <= 4; ++k)
    {
        const auto id = "modmatrix" + juce::String(k);
        const auto name = "ModMtrx" + juce::String(k);
        add(id + "_source", name + " Source", 1, 1, 0);
        add(id + "_target", name + " Target", 3, 1, 0);
        add(id + "_target_seq", name + " Target Seq", 5, 1, 0);
        add(id + "_target_midi", name + " Target Midi", 2, 1, 0);
        add(id + "_target_cc", name + " Target CC", 127, 1, 0);
        add(id + "_depth", name + " Depth", 1, 0, 0.5f);
    }

    // Patterns, chainer and MIDI
    add("pattern_snapshot", "Pattern Snapshot", 11, 1, 0);
    add("chainer_onoff", "Chainer OnOff", 1, 1, 0);
    add("chainer_size", "Chainer Size", 15, 1, 3);
    add("chainer_speed", "Chainer Speed", 5, 1, 2);
    addFamily("chainer_step", "Chainer Step", 1, 16, 11, 1, 0);
    add("midiinput_input", "MidiInput OnOff", 1, 1, 0);
    add("midi_mute", "Midi Mute", 1, 1, 0);
    add("midi_learn", "Midi Learn", 1, 1, 0);
    add("midi_steprec", "Midi StepRec", 1, 1, 0);
    addFamily("steprec_step", "StepRec Step", 1, 16, 1, 1, 0);

    // Global
    add("global_goct", "Global Oct", 5, 1, 2);
    add("global_transp", "Transpose", 24, 1, 12);
    add("global_swing", "Swing", 1, 0, 0);
    add("global_root", "Root Note", 11, 1, 0);
    add("global_scale", "Note Scale", 23, 1, 0);
    add("global_clock", "Global Clock", (float)QvClockRates::maxIndex, 1, (float)QvClockRates::defaultIndex);
    add("midiout_ch", "MidiOut CH", 15, 1, 0);
    add("midiout_chlock", "MidiOut CH Lock", 1, 1, 0);
    add("roottransp_onoff", "Root Transp", 1, 1, 0);
    add("customscale_onoff", "Custom Scale", 1, 1, 0);
    add("scalelock", "Scale Lock", 1, 1, 0);
    addFamily("customscale_button", "CScale Bttn", 1, 12, 1, 1, 1);
    add("miditrig_onoff", "Midi Trig OnOff", 1, 1, 0);
    add("miditrig_mode", "Midi Trig Mode", 2, 1, 0);

    // Modulation matrix, second block
    for (int k = 1; k <= 4; ++k)
    {
        add("modmatrix" + juce::String(k) + "_min", "ModMtrx" + juce::String(k) + " Min", 1, 0, 0);
        add("modmatrix" + juce::String(k) + "_range", "ModMtrx" + juce::String(k) + " Range", 1, 0, 1);
    }
    for (int k = 1; k <= 4; ++k)
    {
        add("modmatrix" + juce::String(k) + "_seqemenubutton",
            "ModMtrx" + juce::String(k) + " Target SeqEngine ON/OFF", 1, 1, 0);
        add("modmatrix" + juce::String(k) + "_target_seqe", "ModMtrx" + juce::String(k) + " Target SeqEngine",
            25, 1, 0);
    }

    // Exactly numParams entries, whatever the list above holds.
    while (ids.size() < numParams)
        add({}, {}, 1, 0, 0);
    ids.removeRange(numParams, ids.size());
    names.removeRange(numParams, names.size());
    ranges.removeRange(numParams, ranges.size());
    defaults.removeRange(numParams, defaults.size());
}

const juce::String& QvTarvex_ParamProfile::getParamID(int index) const
{
    jassert(juce::isPositiveAndBelow(index, numParams));
    return ids.getReference(index);
}

const juce::String& QvTarvex_ParamProfile::getParamName(int index) const
{
    jassert(juce::isPositiveAndBelow(index, numParams));
    return names.getReference(index);
}

const juce::String& QvTarvex_ParamProfile::getParamLabel(int index) const
{
    return getParamName(index);
}

juce::NormalisableRange<float> QvTarvex_ParamProfile::getValRange(int index) const
{
    jassert(juce::isPositiveAndBelow(index, numParams));
    return ranges[index];
}

float QvTarvex_ParamProfile::getDefVal(int index) const
{
    jassert(juce::isPositiveAndBelow(index, numParams));
    return defaults[index];
}

float QvTarvex_ParamProfile::getMaxVal(int index) const
{
    jassert(juce::isPositiveAndBelow(index, numParams));
    return ranges.getReference(index).end;
}

int QvTarvex_ParamProfile::indexOf(const juce::String& paramID) const
{
    const auto it = indexByID.find(paramID);
    return it == indexByID.end() ? -1 : it->second;
}
