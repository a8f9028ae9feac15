#pragma once

#include <JuceHeader.h>
#include <atomic>

class QvParamBase;

/** Step record: writes played notes into the active engine's steps at the record position. */
class QvStepRecorder
{
public:
    explicit QvStepRecorder(QvParamBase& params);

    /** Message thread: a note 24..84 is written into the step at the record position of the active engine
        (pitch and octave for Acid, M5816 and Step16, pitch for Dark, nothing for Hexa), and the position
        moves on, wrapping after the engine's size (after step 16 for Dark and Hexa) to step 1; its
        indicator "steprec_step" n is set. Other notes change nothing. */
    void noteIn(int note);

    /** The record position 0..15; any thread. */
    int getPosition() const noexcept { return position.load(std::memory_order_relaxed); }
    void setPosition(int step) noexcept { position.store(step, std::memory_order_relaxed); }

private:
    QvParamBase& params;
    std::atomic<int> position{0};

    JUCE_DECLARE_NON_COPYABLE(QvStepRecorder)
};
