#pragma once

#include <JuceHeader.h>
#include <array>

/** What every row of 16 per-step controls shares, whichever engine's panel it sits in: the cells it lays
    its controls out in, the parameter ID of each step, and the dimming of the steps outside the active
    window (start, size). Rows hold one of these rather than deriving from a common row class, so rows that
    need another base (the mouse cover) use the same rules. Message thread only. */
class QvStepRow16
{
public:
    static constexpr int numSteps = 16;

    /** Cell width of a row w pixels wide: trunc(0.0625 w); the pixels left at the right belong to no cell. */
    static int cellWidth(int width) { return (int)((float)width * 0.0625f); }
    /** Cell index (0..15) of a row width x height: (index x cellWidth, 0, cellWidth, height). */
    static juce::Rectangle<int> cell(int index, int width, int height);

    /** The parameter ID of the control at index: prefix and the step number, counted from firstNumber. */
    static juce::String stepParamID(const juce::String& prefix, int index, int firstNumber = 1);

    /** Whether step index lies in the window of size + 1 steps from start, wrapping from 15 to 0. */
    static bool isInWindow(int index, int start, int size);

    /** Sets each control's alpha: stepAlpha[0] inside the window, stepAlpha[1] outside. Null entries are
        skipped. Dimmed controls stay usable. */
    static void dim(const std::array<juce::Component*, numSteps>& controls, int start, int size,
                    const float (&stepAlpha)[2]);

    /** The controls of a row that owns them, for dim and layout. */
    template <typename Control>
    static std::array<juce::Component*, numSteps>
    pointers(const std::array<std::unique_ptr<Control>, numSteps>& owned)
    {
        std::array<juce::Component*, numSteps> c{};
        for (size_t i = 0; i < c.size(); ++i)
            c[i] = owned[i].get();
        return c;
    }

    /** Gives controls[i] its cell of a row width x height, less bottomInset pixels at the bottom (never
        below height 0). */
    static void layout(const std::array<juce::Component*, numSteps>& controls, int width, int height,
                       int bottomInset = 0);
};
