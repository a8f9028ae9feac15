/*
 * Builds the Step16 editing panel and keeps its layout. The constructor shows the rows, captions,
 * randomize/clear pairs and number boxes, ties each control to its parameter, and listens to the
 * start and size boxes. sliderValueChanged updates curStart or curSize, and applyStartSize pushes
 * that pair to the four step rows. resized runs calcGuiBaseStuff to fill layout from the current
 * size, then places every child from it. Lanes, captions and the number-box table are walked by
 * index, so their lengths must match the member arrays.
 */
#include "gui/seq/step16/QvTarvex_SeqPanel_Step16.h"
#include "gui/QvControlStyle.h"
#include "laf/QvLookNames.h"
#include "gui/seq/step16/Step16_StepLedUnit.h"

const juce::StringArray QvTarvex_SeqPanel_Step16::laneKeys{"step16_pitch", "step16_oct", "step16_action",
                                                           "step16_all"};
const juce::StringArray QvTarvex_SeqPanel_Step16::laneCaptions{"Pitch", "Oct", "Behav", "All"};
const juce::StringArray QvTarvex_SeqPanel_Step16::boxCaptions{"Start", "Size", "Velo", "Gate", "Repeat Prob"};

namespace
{
struct Step16NumberBox
{
    const char* parameterID;
    const char* name; // a QvLookNames number-box name: picks the look's value text
    const char* tooltip;
};
// One entry per number box, in the order of boxes and boxCaptions. The constructor reads entry i
// for box i, so the table, boxes and boxCaptions must stay five long and in step.
const Step16NumberBox step16NumberBoxes[] = {
    {"step16_start", QvLookNames::step, "start step ( 1 to 16 )"},
    {"step16_size", QvLookNames::step, "step size ( 1 to 16 )"},
    {"step16_velo", QvLookNames::velo, "velocity value of output midi note"},
    {"step16_gate", QvLookNames::gate, "gate time,  actual gate length = global clock * gate"},
    // The gate name as well: the look shows a probability as a percentage by that name.
    {"step16_repeatprob", QvLookNames::gate,
     "triggered probability of repeated step, this param is for step behav x2, x3, x4"}};
} // namespace

QvTarvex_SeqPanel_Step16::QvTarvex_SeqPanel_Step16(juce::AudioProcessorValueTreeState& state,
                                                   juce::Button::Listener* commandListener,
                                                   juce::Value runningStep)
    : lightRow([](int) { return std::make_unique<Step16_StepLedUnit>(); })
    , shiftButtons(*this, commandListener, seqPanelColor_)
    , restartResync(*this, state, "step16", QvRestartResyncButtons::Joined::sideBySide, seqPanelColor_)
{
    const auto c = seqPanelColor_;

    addAndMakeVisible(pitchRow);
    addAndMakeVisible(actionRow);
    addAndMakeVisible(octRow);
    addAndMakeVisible(lockRow);
    // Pitch and octave attach one step at a time, with IDs built from a prefix and the step index.
    // The action and lock rows take only the prefix.
    for (int i = 0; i < QvStepRow16::numSteps; ++i)
    {
        pitchRow.setAttachment(state, QvStepRow16::stepParamID("step16_pitch_step", i), i);
        octRow.setAttachment(state, QvStepRow16::stepParamID("step16_oct_step", i), i);
    }
    actionRow.setAttachment(state, "step16_action_step");
    lockRow.setAttachment(state, "step16_lock_step");

    addAndMakeVisible(lightRow);
    // The lights follow the running-step value handed in by the caller.
    lightRow.setStepValSource(runningStep);

    for (int i = 0; i < laneCaptions.size(); ++i)
    {
        auto& caption = rowCaptions[i];
        addAndMakeVisible(caption);
        QvControlStyle::rowCaption(caption, laneCaptions[i], rowCaptionLook, c);
    }
    for (int i = 0; i < laneKeys.size(); ++i)
    {
        addAndMakeVisible(pairs[i]);
        // Each pair reports to the command listener under its lane key, so the "step16_all" pair
        // goes with the "All" caption.
        pairs[i].addListerner(commandListener, laneKeys[i]);
    }
    for (int i = 0; i < boxCaptions.size(); ++i)
    {
        auto& caption = boxCaptionLabels[i];
        addAndMakeVisible(caption);
        QvControlStyle::boxCaption(caption, boxCaptions[i], boxCaptionLook, c);
    }

    for (size_t i = 0; i < std::size(boxes); ++i)
    {
        auto& box = boxes[i];
        addAndMakeVisible(box);
        box.setName(step16NumberBoxes[i].name);
        QvControlStyle::numberBox(box, numbBoxLook, c);
        boxAttachments[i] =
            QvParamAttach::attach(state, step16NumberBoxes[i].parameterID, box, step16NumberBoxes[i].tooltip);
    }
    // Only start and size are listened to, since they are the two boxes that decide which steps
    // are dimmed.
    boxes[0].addListener(this);
    boxes[1].addListener(this);

    // These are read after the attach loop, so the first dimming uses whatever the boxes hold at
    // that point. Later changes arrive through sliderValueChanged.
    curStart = (int)boxes[0].getValue();
    curSize = (int)boxes[1].getValue();
    applyStartSize();
    setOpaque(true);
}

QvTarvex_SeqPanel_Step16::~QvTarvex_SeqPanel_Step16()
{
    // Listeners go first and attachments next, while the sliders still exist. Then every child
    // drops its look, so none still points at a look object.
    boxes[0].removeListener(this);
    boxes[1].removeListener(this);
    for (auto& a : boxAttachments)
        a.reset();
    for (auto& box : boxes)
        box.setLookAndFeel(nullptr);
    for (auto& l : rowCaptions)
        l.setLookAndFeel(nullptr);
    for (auto& l : boxCaptionLabels)
        l.setLookAndFeel(nullptr);
}

void QvTarvex_SeqPanel_Step16::setCurScaleTable(const juce::String& text)
{
    pitchRow.setCurScaleTable(text);
}

void QvTarvex_SeqPanel_Step16::buttonStateResync()
{
    actionRow.buttonStateResync();
}

// A slider other than the two listened to leaves both values unchanged and only reapplies them.
// The value is truncated, so 3.9 becomes step 3.
void QvTarvex_SeqPanel_Step16::sliderValueChanged(juce::Slider* slider)
{
    const auto v = (float)slider->getValue();
    if (slider->getComponentID() == "step16_start")
        curStart = (int)v;
    else if (slider->getComponentID() == "step16_size")
        curSize = (int)v;
    applyStartSize();
}

// Dims the steps outside start/size in the pitch, octave, action and lock rows; the light row is
// left alone.
void QvTarvex_SeqPanel_Step16::applyStartSize()
{
    pitchRow.setStartSize(curStart, curSize);
    octRow.setStartSize(curStart, curSize);
    actionRow.setStartSize(curStart, curSize);
    lockRow.setStartSize(curStart, curSize);
}

void QvTarvex_SeqPanel_Step16::paint(juce::Graphics& g)
{
    // Draws only the background and the two frame outlines; the children draw themselves.
    g.fillAll(mainBgColor_);
    g.setColour(seqPanelColor_.withAlpha(0.83f));
    g.drawRoundedRectangle(layout.rowsFrame.toFloat(), 4.0f, 1.0f);
    g.drawRoundedRectangle(layout.knobFrame.toFloat(), 4.0f, 1.0f);
}

void QvTarvex_SeqPanel_Step16::calcGuiBaseStuff()
{
    const int W = getWidth(), H = getHeight();
    const auto pw = [this](float f) { return getPropWidthInt(f); };
    const auto ph = [this](float f) { return getPropHeightInt(f); };
    const auto trunc = [](float f, int v) { return (int)(f * (float)v); };
    const auto atLeast1 = [](int v) { return juce::jmax(1, v); };
    using R = juce::Rectangle<int>;
    auto& l = layout;

    // Frames.
    const int m = atLeast1(pw(0.005f));
    // m is the outer margin and is at least 1 pixel; the inner sizes clamp at 0 for tiny panels.
    // The rows frame's left edge is Wi minus 85% of Wi: for Wi = 990, trunc gives 841 and the edge
    // sits at 149. The knob frame runs from m to one margin short of that edge, so here it is 149
    // - 2m wide.
    const int Wi = juce::jmax(0, W - 2 * m), Hi = juce::jmax(0, H - 2 * m);
    l.rowsFrame = {Wi - trunc(0.85f, Wi), m, juce::jmax(0, pw(0.85f) - m), Hi};
    const auto& F = l.rowsFrame;
    l.knobFrame = {m, m, juce::jmax(0, F.getX() - m - m), Hi};
    const auto& K = l.knobFrame;

    // Rows.
    const int d = pw(0.04f);
    // Rows start d + pw(0.03) inside the frame and are the frame width less 2d wide. The lights
    // sit at 7% of the frame height and are 2% tall. Each row below follows with a gap of at least
    // 1 pixel.
    const int rx = F.getX() + d + pw(0.03f), rw = juce::jmax(0, F.getWidth() - 2 * d);
    l.lights = {rx, trunc(0.07f, F.getHeight()), rw, trunc(0.02f, F.getHeight())};
    l.pitch = {rx, l.lights.getBottom() + atLeast1(ph(0.025f)), rw, ph(0.31f)};
    l.octave = {rx, l.pitch.getBottom() + atLeast1(ph(0.035f)), rw, ph(0.05f)};
    l.action = {rx, l.octave.getBottom() + atLeast1(ph(0.035f)), rw, ph(0.308f)};
    // The lock row ends at ph(0.937), and its top is clamped to that line. If the rows above run
    // past it, the lock row gets height zero instead of a negative height.
    const int lockY = juce::jmin(l.action.getBottom() + atLeast1(ph(0.031f)), ph(0.937f));
    l.lock = {rx, lockY, rw, ph(0.937f) - lockY};

    // Captions and pairs left of the rows, in lane order: pitch, octave, action, all.
    const int cw = pw(0.0365f), ch = trunc(1.25f, l.octave.getHeight()), cx = F.getX() + pw(0.004f);
    // Captions are 1.25 times the octave row's height and are centred on their rows. The pitch
    // caption sits ph(0.033) lower, and the "All" caption stands alone near the top at ph(0.1).
    const auto centredOn = [&](const R& row) { return row.getY() + row.getHeight() / 2 - ch / 2; };
    l.rowCaptions[0] = {cx, centredOn(l.pitch) + ph(0.033f), cw, ch};
    l.rowCaptions[1] = {cx, centredOn(l.octave), cw, ch};
    l.rowCaptions[2] = {cx, centredOn(l.action), cw, ch};
    l.rowCaptions[3] = {cx, ph(0.1f), cw, ch};
    // Pairs fill the gap from the captions' right edge to one margin left of the rows. pairLeft is
    // clamped so the width never goes negative. Each pair is 1.2 captions tall and centred on its
    // caption.
    const int pairRight = rx - atLeast1(pw(0.005f)), pairLeft = juce::jmin(cx + cw, pairRight);
    const int pairH = trunc(1.2f, ch);
    for (int i = 0; i < 4; ++i)
        l.pairs[i] = {pairLeft, l.rowCaptions[i].getY() + ch / 2 - pairH / 2, pairRight - pairLeft, pairH};

    const int s = atLeast1(pw(0.008f));
    // shiftW takes the larger half of w0: w0 = 41 gives 41 - 20 = 21. The right button starts
    // where the left one ends.
    const int w0 = juce::jmax(0, pairRight - cx - 2 * s);
    const int shiftW = w0 - trunc(0.5f, w0);
    l.shiftLeft = {cx + s, ph(0.83f), shiftW, ph(0.065f)};
    l.shiftRight = {l.shiftLeft.getRight(), l.shiftLeft.getY(), shiftW, l.shiftLeft.getHeight()};

    // Number boxes and buttons in the knob frame: two columns, then a full-width box.
    const int p = pw(0.01f), bx = K.getX() + p, bcw = juce::jmax(0, K.getWidth() - 2 * p), hc = ph(0.08f);
    const int c = bx + bcw / 2;
    const int g = atLeast1(trunc(0.05f, K.getWidth())), q = atLeast1(trunc(0.03f, K.getWidth()));
    const int capW = juce::jmax(0, c - g - bx), bw = juce::jmax(0, capW - 2 * q);
    const int rightCapX = bx + bcw - capW;
    const int gapCapBox = atLeast1(ph(0.03f)), gapBoxCap = atLeast1(ph(0.035f));

    // Start and size form the first pair of columns, velocity and gate the second. Repeat
    // probability spans the full width, matching boxCaptions and the number-box table.
    l.boxCaptions[0] = {bx, ph(0.093f), capW, hc};
    l.boxCaptions[1] = {rightCapX, ph(0.093f), capW, hc};
    const int boxY0 = l.boxCaptions[0].getBottom() + gapCapBox;
    l.boxes[0] = {bx + q, boxY0, bw, hc};
    l.boxes[1] = {rightCapX + (capW - bw) / 2, boxY0, bw, hc};
    l.boxCaptions[2] = {bx, l.boxes[0].getBottom() + gapBoxCap, capW, hc};
    l.boxCaptions[3] = {rightCapX, l.boxes[1].getBottom() + gapBoxCap, capW, hc};
    const int boxY1 = l.boxCaptions[2].getBottom() + gapCapBox;
    l.boxes[2] = {bx + q, boxY1, bw, hc};
    l.boxes[3] = {rightCapX + (capW - bw) / 2, boxY1, bw, hc};
    l.boxCaptions[4] = {bx, l.boxes[2].getBottom() + gapBoxCap, bcw, hc};
    // The repeat-probability box is 1.8 box widths wide, centred on c.
    const int probW = trunc(1.8f, bw);
    l.boxes[4] = {c - probW / 2, l.boxCaptions[4].getBottom() + gapCapBox, probW, hc};

    // ReStart takes half the column width, and ReSync sits directly right of it at the same size.
    const int pushW = trunc(0.5f, bcw), pushH = trunc(1.23f, hc);
    l.restart = {bx, l.boxes[4].getBottom() + atLeast1(ph(0.06f)), pushW, pushH};
    l.resync = l.restart.withX(l.restart.getRight());
}

void QvTarvex_SeqPanel_Step16::resized()
{
    // The layout is recomputed before any child is placed, so no child takes stale rectangles. The
    // loop counts 4 and 5 match the caption, pair and box arrays.
    calcGuiBaseStuff();
    const auto& l = layout;
    lightRow.setBounds(l.lights);
    pitchRow.setBounds(l.pitch);
    octRow.setBounds(l.octave);
    actionRow.setBounds(l.action);
    lockRow.setBounds(l.lock);
    for (int i = 0; i < 4; ++i)
    {
        rowCaptions[i].setBounds(l.rowCaptions[i]);
        pairs[i].setBounds(l.pairs[i]);
    }
    shiftButtons.setBounds(l.shiftLeft, l.shiftRight);
    for (int i = 0; i < 5; ++i)
    {
        boxCaptionLabels[i].setBounds(l.boxCaptions[i]);
        boxes[i].setBounds(l.boxes[i]);
    }
    restartResync.setBounds(l.restart, l.resync);
}
