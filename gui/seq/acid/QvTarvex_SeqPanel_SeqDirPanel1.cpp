/*
 * Defines the six direction captions and tooltips, in value order, and lays the buttons out as two
 * rows of three equal cells, centred horizontally.
 */
#include "gui/seq/acid/QvTarvex_SeqPanel_SeqDirPanel1.h"

const juce::StringArray QvTarvex_SeqPanel_SeqDirPanel1::labels{">", "<", "><1", "><2", "?1", "?2"};
const juce::StringArray QvTarvex_SeqPanel_SeqDirPanel1::tooltips{
    "running direction : forward,   e.g. 1>2>3>...",
    "running direction : backward,   e.g. 3>2>1>...",
    "running direction : for/back1,   e.g. 1>2>3>2>1...",
    "running direction : for/back2, e.g. 1>2>3>3>2>1>1>2...",
    "running direction : random,   e.g. 7>1>5>4...",
    "running direction : random walk,   e.g. 1>2>1>2>3>4>3>4..."};

QvTarvex_SeqPanel_SeqDirPanel1::QvTarvex_SeqPanel_SeqDirPanel1(int radioGroupId)
    : QvRadioButtonBar({labels, radioGroupId, {}, seqPanelColor_, 0.15f, tooltips})
{
}

QvTarvex_SeqPanel_SeqDirPanel1::~QvTarvex_SeqPanel_SeqDirPanel1() = default;

void QvTarvex_SeqPanel_SeqDirPanel1::resized()
{
    const int w = getWidth(), h = getHeight();
    // Each button is 32 percent of the width and half the height: w = 100, h = 40 gives d = 32, e
    // = 20.
    const int d = (int)(0.32f * (float)w), e = (int)(0.5f * (float)h);
    // c is the middle column's left edge; i % 3 - 1 gives columns -1, 0, 1. With w = 100: c = 34,
    // columns at 2, 34, 66, second row at y = 20.
    const int c = w / 2 - d / 2;
    for (int i = 0; i < getNumButtons(); ++i)
        getButton(i).setBounds(c + (i % 3 - 1) * d, (i / 3) * e, d, e);
}
