#pragma once

#include "gui/QvRadioButtonBar.h"

/** The M5816 running direction: ">" forward, "<" backward, "><1" and "><2" forward and back (single or
    repeated ends), "?" random, for the values 0..4; a two-by-two block with a tall "?" at its right.
    Message thread only. */
class QvM5816_SeqDirButton : public QvRadioButtonBar
{
public:
    static constexpr int radioGroup = 1000;
    static const juce::StringArray tooltips;

    QvM5816_SeqDirButton();

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvM5816_SeqDirButton)
};
