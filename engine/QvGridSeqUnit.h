#pragma once

#include "engine/QvStepSeqBase.h"

/** The modulation grid sequencer: 16 on/off cells ("mod_gridseq1_step1" .. "mod_gridseq1_step16"); a step
    outputs the on value ("mod_gridseq1_onvalue", 1 by default) when its cell is on, else the off value
    ("mod_gridseq1_offvalue", 0 by default), and the off value before the first step. Setters on any thread.
 */
class QvGridSeqUnit : public QvStepSeqBase
{
public:
    QvGridSeqUnit();

    /** Cell 0..15 is on when value > 0; other steps are ignored. */
    void setSeqStepValue(int step, float value);
    /** On and off values, clamped to 0..1. */
    void setOnValue(float value);
    void setOffValue(float value);

    bool isCellOn(int step) const noexcept;

protected:
    float getStepOutputValue(int step) const noexcept override;

private:
    std::atomic<bool> cells[numSteps];
    std::atomic<float> onValue{1.0f}, offValue{0.0f};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvGridSeqUnit)
};
