/*
 * A three-button radio bar for the Dark running direction: ">" forward, "<" backward, "?" random,
 * each with its own tooltip and the section colour.
 */
#include "gui/seq/dark/QvDarkSeq_SeqDirButton.h"

const juce::StringArray QvDarkSeq_SeqDirButton::tooltips{"running direction : forward,   e.g. 1>2>3>...",
                                                         "running direction : backward,   e.g. 3>2>1>...",
                                                         "running direction : random,   e.g. 7>1>5>4..."};

QvDarkSeq_SeqDirButton::QvDarkSeq_SeqDirButton()
    : QvRadioButtonBar({{">", "<", "?"}, 1001, {}, seqPanelColor_, 0.15f, tooltips})
{
}
