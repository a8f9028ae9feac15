/*
 * Builds one M5816 pitch step: a rotary knob above a strip that holds the note-name label on the
 * left and the lock toggle on the right. The knob and label looks come from setLooks, and
 * setAttachment binds the knob through the base class and the lock through its own attachment.
 * calcGuiBaseStuff derives the three rectangles from the unit size, and resized calls it before
 * placing the controls.
 */
#include "gui/seq/m5816/QvM5816_KnobUnit.h"
#include "gui/QvControlStyle.h"
#include "laf/QvTarvex_CLAF_Knob2.h"
#include "laf/QvTarvex_CLAF_NoteDispLabel.h"

const juce::String QvM5816_KnobUnit::tooltip{"base pitch of this step"};

QvM5816_KnobUnit::QvM5816_KnobUnit()
{
    // Runs before knobLook and labelLook are read below, so the controls receive these looks.
    setLooks(std::make_unique<QvTarvex_CLAF_Knob2>(), std::make_unique<QvTarvex_CLAF_NoteDispLabel>());
    const auto c = seqPanelColor_;

    knob.addListener(this);
    knob.setLookAndFeel(knobLook.get());
    knob.setTooltip(tooltip);
    QvControlStyle::knob(knob);
    QvControlStyle::knobColours(knob, c);
    addAndMakeVisible(knob);

    noteLabel.setText("C", juce::dontSendNotification);
    noteLabel.setLookAndFeel(labelLook.get());
    // The note name only shows a value, so clicks pass through to what lies beneath it.
    noteLabel.setInterceptsMouseClicks(false, false);
    noteLabel.setColour(juce::Label::textColourId, c);
    noteLabel.setColour(juce::Label::backgroundColourId, c.withAlpha(0.4f));
    addAndMakeVisible(noteLabel);

    lockButton.setLookAndFeel(&lockLook);
    lockButton.setClickingTogglesState(true);
    lockButton.setColour(juce::TextButton::buttonOnColourId, c);
    lockButton.setColour(juce::TextButton::buttonColourId, c.withAlpha(0.25f));
    addAndMakeVisible(lockButton);
    setOpaque(true);
}

QvM5816_KnobUnit::~QvM5816_KnobUnit()
{
    // Pending async updates are cancelled and the listener removed first, so no callback reaches
    // this unit once teardown has begun.
    cancelPendingUpdate();
    knob.removeListener(this);
    // Both attachments are released before the controls lose their look-and-feel and are
    // destroyed.
    lockAttachment.reset();
    knobAttachment.reset();
    lockButton.setLookAndFeel(nullptr);
    knob.setLookAndFeel(nullptr);
    noteLabel.setLookAndFeel(nullptr);
}

void QvM5816_KnobUnit::setAttachment(juce::AudioProcessorValueTreeState& state, const juce::String& pitchID,
                                     const juce::String& lockID)
{
    QvTarvex_KnobUnitBase::setAttachment(state, pitchID);
    // The old lock attachment is released before the new one is made, so the button is never bound
    // twice at once.
    lockAttachment.reset();
    lockAttachment = QvParamAttach::attach(state, lockID, lockButton);
}

void QvM5816_KnobUnit::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
}

void QvM5816_KnobUnit::calcGuiBaseStuff()
{
    const int w = getWidth(), h = getHeight();
    // Example w 60, h 100: knobRect is {1, 1, 58, 78} with bottom 79. The strip starts at 79 + 4 =
    // 83 and is 17 high. The label is {1, 83, 28, 17} and the lock is {30, 83, 29, 17}, leaving a
    // one-pixel margin at the right.
    knobRect = {1, 1, juce::jmax(0, w - 2), juce::jmax(0, (h - 2) - (int)(0.2f * (float)h))};
    const int stripY = knobRect.getBottom() + juce::jmax(1, juce::roundToInt(0.04f * (float)h));
    const int stripH = juce::jmax(0, h - stripY);
    const int labelRight = (int)(0.5f * (float)(w - 2));
    labelRect = {1, stripY, juce::jmax(0, labelRight - 1), stripH};
    const int lockX = labelRect.getRight() + 1;
    lockRect = {lockX, stripY, juce::jmax(0, w - 1 - lockX), stripH};
}

void QvM5816_KnobUnit::resized()
{
    calcGuiBaseStuff();
    knob.setBounds(knobRect);
    noteLabel.setBounds(labelRect);
    lockButton.setBounds(lockRect);
}
