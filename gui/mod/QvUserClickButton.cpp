/*
 * userClick is set only while the base mouse handlers run, so any click they deliver reports
 * isUserClick true.
 */
#include "gui/mod/QvUserClickButton.h"

void QvUserClickButton::mouseDown(const juce::MouseEvent& e)
{
    const juce::ScopedValueSetter<bool> fromMouse(userClick, true);
    juce::TextButton::mouseDown(e);
}

void QvUserClickButton::mouseUp(const juce::MouseEvent& e)
{
    const juce::ScopedValueSetter<bool> fromMouse(userClick, true);
    juce::TextButton::mouseUp(e);
}
