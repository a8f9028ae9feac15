/*
 * Configures the step-record keyboard and the sixteen step buttons, binds the buttons to
 * parameters, and computes rectangles for them. The class is no component, so a deriving component
 * must add the children and place them at keyboardRect, labelRect and stepButtonRects. Before the
 * calc methods run, area and backdrop must already hold their values. restartAtStepOne is static
 * and works on the parameter state and its value tree alone.
 */
#include "gui/QvStepRecPanel.h"

QvStepRecPanel::QvStepRecPanel(juce::MidiKeyboardState& state)
    : keyboard(state, juce::MidiKeyboardComponent::horizontalKeyboard)
{
    for (int i = 0; i < numSteps; ++i)
        stepButtons[i].setButtonText(juce::String(i + 1));

    keyboard.setScrollButtonsVisible(false);
    // Notes 24 to 84 span 36 white keys, the count calcKeyboardBounds sizes the keyboard for.
    keyboard.setAvailableRange(lowestNote, highestNote);
    keyboard.setBlackNoteLengthProportion(0.65f);
    keyboard.setColour(juce::MidiKeyboardComponent::whiteNoteColourId, juce::Colour(0xff353535));
    keyboard.setColour(juce::MidiKeyboardComponent::blackNoteColourId, juce::Colour(0xff0a0a0a));
    keyboard.setColour(juce::MidiKeyboardComponent::keySeparatorLineColourId, juce::Colour(0xff0a0a0a));
    keyboard.setColour(juce::MidiKeyboardComponent::mouseOverKeyOverlayColourId, juce::Colour(0x00dddddd));
    keyboard.setColour(juce::MidiKeyboardComponent::keyDownOverlayColourId, stepColour.withAlpha(0.8f));
    keyboard.setColour(juce::MidiKeyboardComponent::textLabelColourId, juce::Colour(0xffaaaaaa));
    keyboard.setColour(juce::MidiKeyboardComponent::upDownButtonBackgroundColourId, juce::Colour(0x00dddddd));
    keyboard.setColour(juce::MidiKeyboardComponent::upDownButtonArrowColourId, juce::Colour(0x00dddddd));
    keyboard.setColour(juce::MidiKeyboardComponent::shadowColourId, juce::Colour(0xff000000));
}

QvStepRecPanel::~QvStepRecPanel()
{
    // The attachments are destroyed newest first, while the buttons still exist.
    while (!stepAttachments.empty())
        stepAttachments.pop_back();
}

void QvStepRecPanel::setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& prefix)
{
    // Old attachments go first, so rebinding never leaves two on one button.
    stepAttachments.clear();
    for (int i = 0; i < numSteps; ++i)
        stepAttachments.push_back(QvParamAttach::attach(state, prefix + juce::String(i + 1), stepButtons[i],
                                                        {}, QvParamAttach::ComponentId::none()));
}

void QvStepRecPanel::restartAtStepOne(juce::AudioProcessorValueTreeState& state, const juce::String& prefix)
{
    const auto isOn = [&](int step)
    {
        auto* p = state.getParameter(prefix + juce::String(step));
        return p != nullptr && p->getValue() >= 0.5f;
    };
    // onlyFirst holds only when step 1 is on and steps 2..16 are off; a parameter the state lacks
    // counts as off. With step 5 also on, the loop stops at step 5 and every step is rewritten.
    bool onlyFirst = isOn(1);
    for (int step = 2; step <= numSteps && onlyFirst; ++step)
        onlyFirst = !isOn(step);
    if (onlyFirst)
        return;

    // Written into the tree without the undo manager. The tree learns of host and attachment edits only on
    // its flush timer, so it first takes the parameter's live value: a stale tree value would turn the
    // write into a no-op or make the flush record it as an undo step after all.
    const auto write = [&](int step, float value)
    {
        const auto id = prefix + juce::String(step);
        auto* p = state.getParameter(id);
        auto tree = state.state.getChildWithProperty("id", id);
        if (p == nullptr || !tree.isValid())
            return;
        tree.setProperty("value", p->convertFrom0to1(p->getValue()), nullptr);
        tree.setProperty("value", value, nullptr);
    };
    for (int step = 2; step <= numSteps; ++step)
        write(step, 0.0f);
    write(1, 1.0f);
}

void QvStepRecPanel::calcKeyboardBounds()
{
    const auto trunc = [](int a, float f) { return (int)((float)a * f); };

    // Example with area 800 wide and a backdrop of 740 x 200 at y 400: d = 80, kbTop = 510,
    // kbBottom = 600 - 36 = 564 and kbWidth = 580.
    const int d = trunc(area.getWidth(), 0.1f);
    const int kbTop = backdrop.getY() + trunc(backdrop.getHeight(), 0.55f);
    const int kbBottom = backdrop.getBottom() - juce::jmax(1, trunc(backdrop.getHeight(), 0.18f));
    const int kbWidth = juce::jmax(0, backdrop.getWidth() - 2 * d);

    // The single-precision constant lies just below 1/36: a width of exactly 36 n gives keys n - 1 wide.
    const int key = juce::jmax(1, trunc(kbWidth, 0.02777777f));
    keyboard.setKeyWidth((float)key);
    // Continuing: key = trunc(16.11) = 16 and width = 577 (36 keys plus one pixel). That gives x =
    // trunc(111.5) = 111 and height 54.
    const int width = 36 * key + 1;
    keyboardRect = {trunc(area.getWidth() - width, 0.5f), juce::jmin(kbTop, kbBottom), width,
                    juce::jmax(0, kbBottom - kbTop)};

    // Then labelTop = 565 and labelBottom = 599, so the label is 34 high. On a short backdrop the
    // clamps give zero height rather than negative.
    const int labelTop = keyboardRect.getBottom() + juce::jmax(1, trunc(keyboardRect.getHeight(), 0.02f));
    const int labelBottom = backdrop.getBottom() - 1;
    labelRect = {keyboardRect.getX(), juce::jmin(labelTop, labelBottom), keyboardRect.getWidth(),
                 juce::jmax(0, labelBottom - labelTop)};
}

void QvStepRecPanel::calcStepButtonBounds()
{
    const auto trunc = [](int a, float f) { return (int)((float)a * f); };
    // With the same backdrop, the buttons are 37 x 94 at y 402, side by side without gaps. The row
    // starts at x0 = trunc(74.0) = 74.
    const int w = trunc(backdrop.getWidth(), 0.05f);
    const int h = trunc(backdrop.getHeight(), 0.47f);
    const int y = backdrop.getY() + trunc(backdrop.getHeight(), 0.01f);
    const int x0 = trunc(backdrop.getWidth() - numSteps * w, 0.5f);
    for (int k = 0; k < numSteps; ++k)
        stepButtonRects[k] = {x0 + k * w, y, w, h};
}
