#pragma once

#include <JuceHeader.h>

/** A text button that tells a click made with the mouse on it from a click its attachment or owner sends
    when its parameter changes; both reach the listeners the same way. Message thread only. */
class QvUserClickButton : public juce::TextButton
{
public:
    using juce::TextButton::TextButton;

    /** True while the click being delivered comes from the user's mouse. */
    bool isUserClick() const { return userClick; }

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

private:
    bool userClick = false;
};
