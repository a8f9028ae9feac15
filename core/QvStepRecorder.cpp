/*
 * Maps a played note to normalised step values and writes them, through QvParamBase, into the
 * active engine's step at the atomic record position. It then advances that position and sets its
 * step-record indicator.
 */
#include "core/QvStepRecorder.h"
#include "core/QvParamBase.h"
#include "core/QvParamIndex.h"
#include "core/QvStepLanes.h"

using namespace QvStepLanes;

namespace
{
constexpr int lowestNote = 24;
constexpr int highestNote = 84;
} // namespace

QvStepRecorder::QvStepRecorder(QvParamBase& p)
    : params(p)
{
}

void QvStepRecorder::noteIn(int note)
{
    if (note < lowestNote || note > highestNote)
        return;

    // Pitch 0..12 within octave 0..4; the top note is pitch 12 of octave 4 rather than an octave 5.
    const int j = note - lowestNote;
    // Worked example: note 37 gives j 13, pitch 1/12 and octave 1/4. Note 84 gives j 60, pitch 1
    // and octave min(5,4)/4 = 1.
    const float pitch = note == highestNote ? 1.0f : (float)(j % 12) / 12.0f;
    const float octave = (float)juce::jmin(j / 12, 4) / 4.0f;
    const float darkPitch = (float)j / 60.0f;

    // Clamped here because setPosition stores any value.
    const int pos = juce::jlimit(0, numSteps - 1, position.load(std::memory_order_relaxed));
    int limit = numSteps - 1;
    const int type = params.getCurrentSeqType();
    if (type == 1)
    {
        params.setValueToValueTree(getDarkLanes()[0].step1 + pos, darkPitch);
    }
    else if (isWindowed(type))
    {
        // Recording starts at step 1 and runs over size + 1 steps, wherever the window starts.
        const auto& engine = getWindowedEngine(type);
        limit = getStepWindow(params, engine).second - 1;
        params.setValueToValueTree(engine.lanes[0].step1 + pos, pitch);
        params.setValueToValueTree(engine.lanes[1].step1 + pos, octave);
    }

    // For Hexa, or any other type, nothing is written, yet the position still advances over all 16
    // steps.
    const int next = pos < limit ? pos + 1 : 0;
    position.store(next, std::memory_order_relaxed);
    params.setValueToValueTree(QvParamIndex::stepRecStep1 + next, 1.0f);
}
