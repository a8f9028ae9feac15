#pragma once

#include "gui/QvRadioButtonBar.h"

/** The running-direction bar of six modes (">", "<", "><1", "><2", "?1", "?2" for the values 0..5), laid out
    as a centred block of three columns by two rows. Message thread only. */
class QvTarvex_SeqPanel_SeqDirPanel1 : public QvRadioButtonBar
{
public:
    static const juce::StringArray labels, tooltips;

    explicit QvTarvex_SeqPanel_SeqDirPanel1(int radioGroupId);
    ~QvTarvex_SeqPanel_SeqDirPanel1() override;

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_SeqPanel_SeqDirPanel1)
};
