#pragma once

#include "gui/QvRadioButtonBar.h"

/** The LFO's waveform selector: six radio buttons "Sin", "Tri", "Up", "Down", "Squ", "Rnd" drawn as wave
    icons in a grid of two columns and three rows, bound to "mod_lfo1_wave" or "mod_lfo2_wave". */
class LFO_WaveformButton : public QvRadioButtonBar
{
public:
    explicit LFO_WaveformButton(int unitIndex);

    /** The wave whose button is lit, -1 when none is (a value outside the six waves). */
    int getCurWaveformIndex() const { return getCurrentIndex(); }

    void resized() override;
};
