#pragma once

/** The component names by which a look chooses how to draw a control: a panel names its control with one
    of these (setName, or a radio bar's button name) and the look compares the name it reads with the same
    constant. Renaming one here renames it on both sides. */
struct QvLookNames
{
    // Number boxes (QvCLAF_NumbBoxSlider): the format of the value.
    static constexpr const char* step = "step";          // 0..15 shown as 1..16
    static constexpr const char* velo = "velo";          // 0..1 shown as 0..127
    static constexpr const char* gate = "gate";          // 0..1 shown as a percentage
    static constexpr const char* accentLevel = "acclev"; // 0..1 shown as a percentage
    static constexpr const char* swing = "swing";        // 0..1 shown as a percentage
    static constexpr const char* smooth = "smooth";      // 0..1 shown as a percentage
    static constexpr const char* transpose = "transp";   // 0..24 shown as semitones, "-12 st" to "+12 st"

    // Flat buttons (QvCLAF_FlatButton, QvCLAF_FlatPushButton): the size of the text.
    static constexpr const char* goct = "goct";
    static constexpr const char* knobRange = "knobrange";
    static constexpr const char* trigMode = "trigmode";
};
