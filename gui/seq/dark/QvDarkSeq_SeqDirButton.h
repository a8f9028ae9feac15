#pragma once

#include "gui/QvRadioButtonBar.h"

/** The running direction of one Dark half: ">" forward, "<" backward, "?" random. Message thread only. */
class QvDarkSeq_SeqDirButton : public QvRadioButtonBar
{
public:
    static const juce::StringArray tooltips;

    QvDarkSeq_SeqDirButton();

    void resized() override { layoutCentred(0.32f); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvDarkSeq_SeqDirButton)
};
