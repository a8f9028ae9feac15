#pragma once

#include <JuceHeader.h>
#include <gtest/gtest.h>
#include "engine/QvSeqUnitBase.h"

/** Drives a sequencer unit block by block as the engine does (44100 Hz, 120 bpm, "1/16": a step is 5512.5
    samples) and collects its output with absolute sample positions. Every event must lie in its block. */
template <typename Unit> class UnitTestDriver : public ::testing::Test
{
protected:
    struct Event
    {
        bool on;
        int note, velocity, channel;
        juce::int64 sample; // absolute
    };

    static constexpr int stepSamples = 5512; // 512 + 10 x 500

    UnitTestDriver()
    {
        mod.clear();
        unit.setSampleRate(44100.0f);
        unit.setBpm(120.0f);
        unit.setClock(5.0f);
        unit.setGlobalOct(2.0f);
        unit.setGlobalTransp(12.0f);
        unit.setRandomSeed(7);
    }

    void set(const juce::String& id, float value) { unit.parameterChanged(id, value); }

    /** Aims modulation slot 0..3 at target id with a constant value. */
    void setMod(int slot, int id, float value)
    {
        ids.set(slot, id);
        for (int i = 0; i < mod.getNumSamples(); ++i)
            mod.setSample(slot, i, value);
    }

    /** One block; returns the step the unit shows. */
    int block(int n, bool fired = false, int count = 0, int offset = 0, bool running = true, int chainer = -1)
    {
        out.clear();
        int step = fired ? count : 0;
        unit.runBlock(out, mod, ids, step, offset, fired, chainer, channel, running, sounding, scale, n);
        for (const auto m : out)
        {
            const auto msg = m.getMessage();
            EXPECT_GE(m.samplePosition, 0);
            EXPECT_LT(m.samplePosition, n);
            events.push_back({msg.isNoteOn(), msg.getNoteNumber(), msg.getVelocity(), msg.getChannel(),
                              sample + m.samplePosition});
        }
        sample += n;
        return step;
    }

    /** Plays running counts first..first+count-1, one step of 5512 samples each (fired at its first sample);
        returns the steps shown. */
    std::vector<int> play(int first, int count, int chainer = -1)
    {
        std::vector<int> shown;
        for (int c = first; c < first + count; ++c)
        {
            shown.push_back(block(512, true, c, 0, true, chainer));
            for (int k = 0; k < 10; ++k)
                block(500, false, 0, 0, true, chainer);
        }
        return shown;
    }

    /** A stopped block, as the engine runs one when the host stops. */
    int stopBlock(int n = 256) { return block(n, false, 0, 0, false); }

    std::vector<Event> noteOns() const
    {
        std::vector<Event> ons;
        for (const auto& e : events)
            if (e.on)
                ons.push_back(e);
        return ons;
    }
    std::vector<int> notesPlayed() const
    {
        std::vector<int> notes;
        for (const auto& e : noteOns())
            notes.push_back(e.note);
        return notes;
    }
    int countOffs() const
    {
        return (int)std::count_if(events.begin(), events.end(), [](const Event& e) { return !e.on; });
    }
    /** Clock step (from the first played) in which each note-on fell. */
    std::vector<int> stepsWithNotes() const
    {
        std::vector<int> steps;
        for (const auto& e : noteOns())
            steps.push_back((int)(e.sample / stepSamples));
        return steps;
    }

    Unit unit;
    QvSoundingNotes sounding;
    QvRootScaleHandler scale;
    juce::AudioBuffer<float> mod{4, 8192};
    juce::Array<int> ids{0, 0, 0, 0};
    juce::MidiBuffer out;
    std::vector<Event> events;
    juce::int64 sample = 0;
    int channel = 1;
};
