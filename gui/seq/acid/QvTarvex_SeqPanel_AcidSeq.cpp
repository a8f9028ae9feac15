/*
 * Builds the acid sequencer panel. It holds a pitch knob row, an octave row, a lock row and three
 * on/off grids (accent, slide, on/off), each bound step by step to parameters named from a prefix.
 * A light row shows the running step from a Value. There is also a direction bar, a caption and
 * randomize/clear pair per lane, and five number boxes. The start and size values are cached in
 * curStart and curSize; whenever either box changes, applyStartSize pushes them to every row.
 * computeLayout depends only on the size, and resized applies it.
 */
#include "gui/seq/acid/QvTarvex_SeqPanel_AcidSeq.h"
#include "gui/QvControlStyle.h"
#include "laf/QvLookNames.h"

namespace
{
using Panel = QvTarvex_SeqPanel_AcidSeq;

/** By row: the randomize/clear key ("rnd_" and "rst_" before it) and the caption. */
const char* const laneKeys[] = {"acid_pitch", "acid_oct", "acid_acc", "acid_slide", "acid_onoff", "acid_all"};
const char* const laneCaptions[] = {"Pitch", "Oct", "Acc", "Slide", "On/Off", "All"};
// Ties both tables to numRows, so a new lane needs a key and a caption or the build fails.
static_assert(std::size(laneKeys) == Panel::numRows && std::size(laneCaptions) == Panel::numRows,
              "a key and a caption for each Acid lane of the parameter table, and for All");

/** By setting, in table order. */
const char* const boxCaptions[] = {"Direction", "Start", "Size", "Velo", "Gate", "Acc Level"};
static_assert(std::size(boxCaptions) == Panel::numSettings,
              "a caption for each Acid setting of the parameter table");

constexpr int directionRadioGroup = 1000;

// One entry per number box, in the order of the boxes array in the constructor (start, size, velo,
// gate, acc level). The caption table starts with Direction, so box i has caption i + 1.
struct AcidNumberBox
{
    const char* parameterID;
    const char* name; // a QvLookNames number-box name: picks the look's value text
    const char* tooltip;
};
const AcidNumberBox acidNumberBoxes[] = {
    {"acid_start", QvLookNames::step, "start step ( 1 to 16 )"},
    {"acid_size", QvLookNames::step, "step size ( 1 to 16 )"},
    {"acid_velo", QvLookNames::velo, "velocity value of non-accent step"},
    {"acid_gate", QvLookNames::gate, "gate time,  actual gate length = global clock * gate"},
    {"acid_acclevel", QvLookNames::accentLevel,
     "velocity of accent step = base velo + (127 - base velo)* acc level"}};
} // namespace

QvTarvex_SeqPanel_AcidSeq::QvTarvex_SeqPanel_AcidSeq(juce::AudioProcessorValueTreeState& state,
                                                     juce::Button::Listener* commandListener,
                                                     juce::Value runningStep)
    : shiftButtons(*this, commandListener, seqPanelColor_)
{
    const auto c = seqPanelColor_;

    addAndMakeVisible(knobRow);
    addAndMakeVisible(octRow);
    addAndMakeVisible(lockRow);
    // Step i of each row binds to the parameter that stepParamID builds from the row's prefix and
    // i.
    for (int i = 0; i < QvStepRow16::numSteps; ++i)
    {
        knobRow.setAttachment(state, QvStepRow16::stepParamID("acid_pitch_step", i), i);
        octRow.setAttachment(state, QvStepRow16::stepParamID("acid_oct_step", i), i);
        lockRow.setAttachment(state, QvStepRow16::stepParamID("acid_lock_step", i), i);
    }

    addAndMakeVisible(lightRow);
    lightRow.setStepValSource(runningStep);

    directionBar = std::make_unique<QvTarvex_SeqPanel_SeqDirPanel1>(directionRadioGroup);
    addAndMakeVisible(*directionBar);
    directionBar->setAttachment(state, "acid_direction");

    // Each grid is paired with its parameter prefix, so one loop binds all three.
    const std::pair<QvTarvex_SeqPanel_Grid16*, const char*> grids[] = {
        {&accentGrid, "acid_acc_step"}, {&slideGrid, "acid_slide_step"}, {&onOffGrid, "acid_onoff_step"}};
    for (auto& [grid, prefix] : grids)
    {
        addAndMakeVisible(*grid);
        for (int i = 0; i < QvStepRow16::numSteps; ++i)
            grid->setAttachment(state, QvStepRow16::stepParamID(prefix, i), i);
    }

    for (int i = 0; i < numRows; ++i)
    {
        auto& caption = rowCaptions[i];
        addAndMakeVisible(caption);
        QvControlStyle::rowCaption(caption, laneCaptions[i], rowCaptionLook, c);

        addAndMakeVisible(pairs[i]);
        // Each randomize/clear pair reports to the command listener under its lane's key.
        pairs[i].addListerner(commandListener, laneKeys[i]);
    }
    for (int i = 0; i < numSettings; ++i)
    {
        auto& boxCaption = boxCaptionLabels[i];
        addAndMakeVisible(boxCaption);
        QvControlStyle::boxCaption(boxCaption, boxCaptions[i], boxCaptionLook, c);
    }

    // The boxes, their attachments and acidNumberBoxes are parallel by index, so the three lists
    // must keep the same order.
    juce::Slider* boxes[] = {&startBox, &sizeBox, &veloBox, &gateBox, &accLevelBox};
    std::unique_ptr<QvParamAttach::SliderAttachment>* attachments[] = {
        &startAttachment, &sizeAttachment, &veloAttachment, &gateAttachment, &accLevelAttachment};
    for (size_t i = 0; i < std::size(boxes); ++i)
    {
        auto& box = *boxes[i];
        addAndMakeVisible(box);
        box.setName(acidNumberBoxes[i].name);
        QvControlStyle::numberBox(box, numbBoxLook, c);
        *attachments[i] =
            QvParamAttach::attach(state, acidNumberBoxes[i].parameterID, box, acidNumberBoxes[i].tooltip);
    }
    // Only start and size are listened to, because only they change which steps the rows use.
    startBox.addListener(this);
    sizeBox.addListener(this);

    // The cached values are read from the boxes after attaching, then applied once so every row
    // starts with the same range.
    curStart = (int)startBox.getValue();
    curSize = (int)sizeBox.getValue();
    applyStartSize();
    setOpaque(true);
}

QvTarvex_SeqPanel_AcidSeq::~QvTarvex_SeqPanel_AcidSeq()
{
    // The listeners are removed before the attachments go, so teardown cannot call
    // sliderValueChanged.
    startBox.removeListener(this);
    sizeBox.removeListener(this);
    startAttachment.reset();
    sizeAttachment.reset();
    veloAttachment.reset();
    gateAttachment.reset();
    accLevelAttachment.reset();
    directionBar.reset();
    for (auto* s : {&startBox, &sizeBox, &veloBox, &gateBox, &accLevelBox})
        s->setLookAndFeel(nullptr);
    for (auto& caption : rowCaptions)
        caption.setLookAndFeel(nullptr);
    for (auto& caption : boxCaptionLabels)
        caption.setLookAndFeel(nullptr);
}

void QvTarvex_SeqPanel_AcidSeq::setMidiLearnState(bool on)
{
    accentGrid.setMidiLearnState(on);
    slideGrid.setMidiLearnState(on);
    onOffGrid.setMidiLearnState(on);
}

void QvTarvex_SeqPanel_AcidSeq::setCurScaleTable(const juce::String& text)
{
    knobRow.setCurScaleTable(text);
}

void QvTarvex_SeqPanel_AcidSeq::sliderValueChanged(juce::Slider* slider)
{
    // The box is told apart by its component ID, matched against the parameter IDs. Any other
    // slider changes neither value but still reapplies the range.
    if (slider->getComponentID() == "acid_start")
        curStart = (int)slider->getValue();
    else if (slider->getComponentID() == "acid_size")
        curSize = (int)slider->getValue();
    applyStartSize();
}

void QvTarvex_SeqPanel_AcidSeq::applyStartSize()
{
    // The same start and size go to all seven rows, the light row included, so they stay in step.
    knobRow.setStartSize(curStart, curSize);
    octRow.setStartSize(curStart, curSize);
    accentGrid.setStartSize(curStart, curSize);
    slideGrid.setStartSize(curStart, curSize);
    onOffGrid.setStartSize(curStart, curSize);
    lightRow.setStartSize(curStart, curSize);
    lockRow.setStartSize(curStart, curSize);
}

void QvTarvex_SeqPanel_AcidSeq::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
    g.setColour(seqPanelColor_.withAlpha(0.83f));
    g.drawRoundedRectangle(layout.stepBox.toFloat(), 4.0f, 1.0f);
    g.drawRoundedRectangle(layout.knobBox.toFloat(), 4.0f, 1.0f);
}

// For W = 1000 and H = 400, the margin m is 5, Wi is 990 and Hi is 390. sx = 990 - 841 = 149, so
// stepBox is {149, 5, 845, 390} and knobBox is {5, 5, 139, 390}.
QvTarvex_SeqPanel_AcidSeq::Layout QvTarvex_SeqPanel_AcidSeq::computeLayout(int W, int H)
{
    // Fractions of the size rounded to the nearest pixel, the product taken in double precision.
    const auto pW = [W](float f) { return juce::roundToInt((double)f * W); };
    const auto pH = [H](float f) { return juce::roundToInt((double)f * H); };
    // Unlike pW and pH this truncates, and it takes the fraction first: trunc(0.85f, 990) gives
    // 841.
    const auto trunc = [](float f, int v) { return (int)(f * (float)v); };
    const auto atLeast1 = [](int v) { return juce::jmax(1, v); };
    using R = juce::Rectangle<int>;

    Layout l;
    const int m = atLeast1(pW(0.005f));
    const int Wi = juce::jmax(0, W - 2 * m), Hi = juce::jmax(0, H - 2 * m);
    const int sx = Wi - trunc(0.85f, Wi);
    l.stepBox = {sx, m, pW(0.85f) - juce::jmin(m, pW(0.85f)), Hi};
    // jmin keeps kl at or below kr, so the knob box width is never negative, even when sx is tiny.
    const int kl = juce::jmin(m, sx - m), kr = sx - m;
    l.knobBox = {kl, m, kr - kl, Hi};

    // Step rows.
    const int rx = sx + pW(0.04f) + pW(0.03f);
    const int rw = juce::jmax(0, l.stepBox.getWidth() - 2 * pW(0.04f));
    // With Hi = 390 the lights sit at y 28 and are 16 high.
    l.lights = {rx, trunc(0.074f, Hi), rw, trunc(0.043f, Hi)};
    l.pitch = {rx, l.lights.getBottom() + atLeast1(pH(0.028f)), rw, pH(0.28f)};
    // pitch.getY() + pH(0.28f) is the pitch row's bottom.
    l.octave = {rx, l.pitch.getY() + pH(0.28f) + atLeast1(pH(0.043f)), rw, pH(0.07f)};
    l.accent = {rx, l.octave.getBottom() + atLeast1(pH(0.036f)), rw, pH(0.073f)};
    l.slide = {rx, l.accent.getBottom() + atLeast1(pH(0.02f)), rw, pH(0.073f)};
    l.onOff = {rx, l.slide.getBottom() + atLeast1(pH(0.02f)), rw, pH(0.073f)};
    // The lock row ends at 93.7% of H. lockY is clamped so its height never goes negative.
    const int lockY = juce::jmin(l.onOff.getBottom() + atLeast1(pH(0.035f)), pH(0.937f));
    l.lock = {rx, lockY, rw, pH(0.937f) - lockY};

    // Captions and randomize/clear pairs, centred on their rows; "All" sits at the top.
    const int cx = sx + pW(0.0042f), cw = pW(0.0325f), ch = trunc(0.75f, pH(0.07f));
    const int pairLeft0 = cx + cw + pW(0.0017f), pairRight = rx - atLeast1(pW(0.0037f));
    // pairLeft is clamped to pairRight, so a pair's width never goes negative.
    const int pairLeft = juce::jmin(pairLeft0, pairRight);
    const int ph = trunc(0.78f, pH(0.07f));
    const R* rows[] = {&l.pitch, &l.octave, &l.accent, &l.slide, &l.onOff};
    static_assert(std::size(rows) == allRow, "a row of steps for each lane");
    for (int i = 0; i < allRow; ++i)
    {
        const int centre = rows[i]->getY() + rows[i]->getHeight() / 2;
        l.rowCaptions[i] = {cx, centre - ch / 2, cw, ch};
        l.pairs[i] = {pairLeft, centre - ph / 2, pairRight - pairLeft, ph};
    }
    // The All caption sits near the top beside the lights, and its pair lines up with the
    // caption's top instead of being centred.
    l.rowCaptions[allRow] = {cx, l.lights.getY() + atLeast1(pH(0.03f)), cw, ch};
    l.pairs[allRow] = {pairLeft, l.rowCaptions[allRow].getY(), pairRight - pairLeft, ph};

    // The shift strip runs from the captions to the pairs' right edge and is split into two
    // buttons with a gap g at each end. shiftW rounds the half up: w0 = 51 gives two buttons 26
    // wide, side by side, centred on the lock row.
    const int stripLeft = juce::jmin(cx, pairRight);
    const int g = atLeast1(pW(0.008f));
    const int w0 = juce::jmax(0, pairRight - stripLeft - 2 * g);
    const int sh = pH(0.055f);
    const int shiftY = l.lock.getY() + l.lock.getHeight() / 2 - sh / 2;
    const int shiftW = w0 - trunc(0.5f, w0);
    l.shiftLeft = {stripLeft + g, shiftY, shiftW, sh};
    l.shiftRight = {l.shiftLeft.getRight(), shiftY, shiftW, sh};

    // The settings box.
    const int bx = l.knobBox.getX(), bw = l.knobBox.getWidth(), capH = pH(0.069f);
    auto& dirCap = l.boxCaptions[0];
    // The settings column spans the knob box less 1% of the width on each side, starting at 6% of
    // the height.
    dirCap = {bx + pW(0.01f), pH(0.06f), juce::jmax(0, bw - 2 * pW(0.01f)), capH};
    l.directionBar = {dirCap.getX(), dirCap.getBottom() + atLeast1(pH(0.03f)), dirCap.getWidth(),
                      juce::jmax(2, pH(0.159f))};

    // Each half column ends 5% of the box width short of the direction caption's middle. The right
    // column is aligned to the caption's right edge.
    const int halfRight = dirCap.getX() + dirCap.getWidth() / 2 - atLeast1(trunc(0.05f, bw));
    const int colW = halfRight - dirCap.getX();
    const int g3 = atLeast1(trunc(0.03f, bw));
    const int knobW = juce::jmax(0, colW - 2 * g3);
    const auto columns = [&](int captionY, R& left, R& right, R& leftKnob, R& rightKnob)
    {
        left = {dirCap.getX(), captionY, colW, capH};
        right = {dirCap.getRight() - colW, captionY, colW, capH};
        const int knobY = left.getBottom() + atLeast1(pH(0.03f));
        leftKnob = {left.getX() + g3, knobY, knobW, pH(0.069f)};
        // The left knob is inset by g3 from its caption; the right knob is centred under its
        // caption.
        rightKnob = {right.getX() + right.getWidth() / 2 - knobW / 2, knobY, knobW, pH(0.069f)};
    };
    // Start and size sit 4.3% of the height below the direction bar, and velo and gate sit below
    // start.
    columns(l.directionBar.getBottom() + pH(0.043f), l.boxCaptions[1], l.boxCaptions[2], l.start, l.size);
    columns(l.start.getBottom() + atLeast1(pH(0.035f)), l.boxCaptions[3], l.boxCaptions[4], l.velo, l.gate);

    auto& accCap = l.boxCaptions[5];
    accCap = {dirCap.getX(), l.gate.getBottom() + atLeast1(pH(0.035f)), dirCap.getWidth(), capH};
    const int g10 = atLeast1(trunc(0.1f, bw));
    int accY = accCap.getBottom() + atLeast1(pH(0.033f));
    int accBottom = accY + pH(0.069f);
    // The acc level box must end by 94% of the height. If its top is already past that, the top is
    // clamped too, which leaves zero height.
    if (accBottom > pH(0.94f))
    {
        accY = juce::jmin(accY, pH(0.94f));
        accBottom = pH(0.94f);
    }
    l.accLevel = {accCap.getX() + g10, accY, juce::jmax(0, accCap.getWidth() - 2 * g10), accBottom - accY};
    return l;
}

void QvTarvex_SeqPanel_AcidSeq::calcGuiBaseStuff()
{
    layout = computeLayout(getWidth(), getHeight());
}

void QvTarvex_SeqPanel_AcidSeq::resized()
{
    // The layout is recomputed before any child is placed.
    calcGuiBaseStuff();
    lightRow.setBounds(layout.lights);
    knobRow.setBounds(layout.pitch);
    octRow.setBounds(layout.octave);
    accentGrid.setBounds(layout.accent);
    slideGrid.setBounds(layout.slide);
    onOffGrid.setBounds(layout.onOff);
    lockRow.setBounds(layout.lock);
    for (int i = 0; i < numRows; ++i)
    {
        rowCaptions[i].setBounds(layout.rowCaptions[i]);
        pairs[i].setBounds(layout.pairs[i]);
    }
    for (int i = 0; i < numSettings; ++i)
        boxCaptionLabels[i].setBounds(layout.boxCaptions[i]);
    shiftButtons.setBounds(layout.shiftLeft, layout.shiftRight);
    // The direction bar is placed only while it exists.
    if (directionBar != nullptr)
        directionBar->setBounds(layout.directionBar);
    startBox.setBounds(layout.start);
    sizeBox.setBounds(layout.size);
    veloBox.setBounds(layout.velo);
    gateBox.setBounds(layout.gate);
    accLevelBox.setBounds(layout.accLevel);
}
