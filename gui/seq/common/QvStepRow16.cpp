/*
 * Holds the shared per-step row rules: cells one sixteenth of the width, step parameter IDs, the
 * wrapping window test, and the dimming and layout passes that apply them to the controls,
 * skipping null entries.
 */
#include "gui/seq/common/QvStepRow16.h"

juce::Rectangle<int> QvStepRow16::cell(int index, int width, int height)
{
    const int cw = cellWidth(width);
    return {index * cw, 0, cw, height};
}

juce::String QvStepRow16::stepParamID(const juce::String& prefix, int index, int firstNumber)
{
    // Prefix "step" with index 15 and firstNumber 1 gives "step16".
    return prefix + juce::String(index + firstNumber);
}

bool QvStepRow16::isInWindow(int index, int start, int size)
{
    // The double modulo keeps offset in 0..15 when index is below start: index 2, start 14 gives
    // -12 % 16 = -12, then 4, so step 2 is inside once size is 4 or more.
    const int offset = ((index - start) % numSteps + numSteps) % numSteps;
    return offset <= size;
}

void QvStepRow16::dim(const std::array<juce::Component*, numSteps>& controls, int start, int size,
                      const float (&stepAlpha)[2])
{
    for (int i = 0; i < numSteps; ++i)
        if (auto* c = controls[(size_t)i])
            c->setAlpha(stepAlpha[isInWindow(i, start, size) ? 0 : 1]);
}

void QvStepRow16::layout(const std::array<juce::Component*, numSteps>& controls, int width, int height,
                         int bottomInset)
{
    // The inset never takes the height below 0: height 1, inset 2 gives h = 0.
    const int h = height - juce::jmin(juce::jmax(0, height), bottomInset);
    for (int i = 0; i < numSteps; ++i)
        if (auto* c = controls[(size_t)i])
            c->setBounds(cell(i, width, h));
}
