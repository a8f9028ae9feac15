/*
 * Builds the M5816 sequencer editor. A right frame holds the lights and seven step rows with their
 * captions and randomize/clear pairs. A left frame holds the direction, start, size, gate,
 * restart/resync and repeat-division controls. The constructor binds every control to its
 * parameters and stores the start and size values; sliderValueChanged updates them and
 * updateStartSize hands them to every row and the lights. calcGuiBaseStuff derives all Layout
 * rectangles from the panel size, and resized must call it before placing any child.
 */
#include "gui/seq/m5816/QvTarvex_SeqPanel_M5816Seq.h"
#include "gui/QvControlStyle.h"
#include "laf/QvLookNames.h"
#include "gui/seq/m5816/QvM5816_StepLedUnit.h"

// Index i of laneKeys, laneCaptions, the caption labels, the pairs and the layout arrays all refer
// to the same lane, so the three lists must keep this order.
const juce::StringArray QvTarvex_SeqPanel_M5816Seq::laneKeys{"m5816_pitch", "m5816_oct",  "m5816_velo",
                                                             "m5816_count", "m5816_gate", "m5816_slide",
                                                             "m5816_skip",  "m5816_all"};
const juce::StringArray QvTarvex_SeqPanel_M5816Seq::laneCaptions{"Pitch", "Oct",   "Velo", "Count",
                                                                 "Gate",  "Slide", "Skip", "All"};
const juce::StringArray QvTarvex_SeqPanel_M5816Seq::sectionCaptions{"Direction", "Start", "Size", "Gate",
                                                                    "Repeat Division"};

QvTarvex_SeqPanel_M5816Seq::QvTarvex_SeqPanel_M5816Seq(juce::AudioProcessorValueTreeState& state,
                                                       juce::Button::Listener* commandListener,
                                                       juce::Value runningStep)
    : lightRow([](int index) { return std::make_unique<QvM5816_StepLedUnit>(index); })
    , shiftButtons(*this, commandListener, seqPanelColor_)
    , restartResync(*this, state, "m5816", QvRestartResyncButtons::Joined::stacked, seqPanelColor_)
{
    const auto c = seqPanelColor_;

    addAndMakeVisible(repeatDivBar);
    repeatDivBar.setAttachment(state, "m5816_repeatdiv");

    addAndMakeVisible(knobRow);
    // Pitch and lock are both per step, so each knob unit is bound by index to its two step IDs.
    for (int i = 0; i < QvStepRow16::numSteps; ++i)
        knobRow.setAttachment(state, QvStepRow16::stepParamID("m5816_pitch_step", i),
                              QvStepRow16::stepParamID("m5816_lock_step", i), i);
    addAndMakeVisible(veloRow);
    // Rows bound with a prefix build their sixteen per-step IDs themselves.
    veloRow.setAttachment(state, "m5816_velo_step");
    addAndMakeVisible(countRow);
    countRow.setAttachment(state, "m5816_stepcount_step");
    addAndMakeVisible(gateActionRow);
    gateActionRow.setAttachment(state, "m5816_gateaction_step");
    addAndMakeVisible(octRow);
    for (int i = 0; i < QvStepRow16::numSteps; ++i)
        octRow.setAttachment(state, QvStepRow16::stepParamID("m5816_oct_step", i), i);

    addAndMakeVisible(lightRow);
    // The running step value decides which light is on.
    lightRow.setStepValSource(runningStep);

    addAndMakeVisible(directionBar);
    directionBar.setAttachment(state, "m5816_direction");

    addAndMakeVisible(slideRow);
    addAndMakeVisible(skipRow);
    for (int i = 0; i < QvStepRow16::numSteps; ++i)
    {
        slideRow.setAttachment(state, QvStepRow16::stepParamID("m5816_slide_step", i), i);
        skipRow.setAttachment(state, QvStepRow16::stepParamID("m5816_skip_step", i), i);
    }

    // laneCaptionLabels and pairs are indexed by these list sizes, so each must hold at least
    // eight entries.
    for (int i = 0; i < laneCaptions.size(); ++i)
    {
        auto& caption = laneCaptionLabels[i];
        addAndMakeVisible(caption);
        QvControlStyle::rowCaption(caption, laneCaptions[i], laneCaptionLook, c);
    }
    for (int i = 0; i < laneKeys.size(); ++i)
    {
        addAndMakeVisible(pairs[i]);
        // Each pair reports to commandListener under its lane key.
        pairs[i].addListerner(commandListener, laneKeys[i]);
    }
    for (int i = 0; i < sectionCaptions.size(); ++i)
    {
        auto& caption = sectionCaptionLabels[i];
        addAndMakeVisible(caption);
        QvControlStyle::boxCaption(caption, sectionCaptions[i], sectionCaptionLook, c);
    }

    // Each entry holds a box, its look name and its tooltip; the tooltip is given again to attach
    // below.
    const std::tuple<juce::Slider*, const char*, const char*> boxes[] = {
        {&startBox, QvLookNames::step, "start step ( 1 to 16 )"},
        {&sizeBox, QvLookNames::step, "step size ( 1 to 16 )"},
        {&gateBox, QvLookNames::gate, "gate time,  actual gate length = global clock * gate"}};
    for (auto& [box, name, tip] : boxes)
    {
        addAndMakeVisible(*box);
        QvControlStyle::numberBox(*box, numbBoxLook, c);
        box->setName(name);
        box->setTooltip(tip);
    }
    // Only start and size are listened to, because only they change which steps are active.
    startBox.addListener(this);
    sizeBox.addListener(this);
    // sliderValueChanged tells the boxes apart by component ID, so these parameter IDs must stay
    // equal to the strings it compares.
    startAttachment = QvParamAttach::attach(state, "m5816_start", startBox, std::get<2>(boxes[0]));
    sizeAttachment = QvParamAttach::attach(state, "m5816_size", sizeBox, std::get<2>(boxes[1]));
    gateAttachment = QvParamAttach::attach(state, "m5816_gate", gateBox, std::get<2>(boxes[2]));

    // The values are read after binding, so the first dimming matches the stored parameters before
    // any box is touched.
    curStart = (int)startBox.getValue();
    curSize = (int)sizeBox.getValue();
    updateStartSize();
    setOpaque(true);
}

QvTarvex_SeqPanel_M5816Seq::~QvTarvex_SeqPanel_M5816Seq()
{
    // Listeners and attachments go first, so destroying the boxes triggers no callback and leaves
    // no attachment pointing at a dead box.
    startBox.removeListener(this);
    sizeBox.removeListener(this);
    gateAttachment.reset();
    sizeAttachment.reset();
    startAttachment.reset();
    for (auto* s : {&startBox, &sizeBox, &gateBox})
        s->setLookAndFeel(nullptr);
    for (auto& l : laneCaptionLabels)
        l.setLookAndFeel(nullptr);
    for (auto& l : sectionCaptionLabels)
        l.setLookAndFeel(nullptr);
}

void QvTarvex_SeqPanel_M5816Seq::setCurScaleTable(const juce::String& text)
{
    knobRow.setCurScaleTable(text);
}

void QvTarvex_SeqPanel_M5816Seq::setMidiLearnState(bool on)
{
    slideRow.setMidiLearnState(on);
    skipRow.setMidiLearnState(on);
}

void QvTarvex_SeqPanel_M5816Seq::buttonStateResync()
{
    gateActionRow.buttonStateResync();
    directionBar.buttonStateResync();
    repeatDivBar.buttonStateResync();
}

void QvTarvex_SeqPanel_M5816Seq::updateStartSize()
{
    // Every row and the lights receive the same pair, so they always agree on the active range.
    knobRow.setStartSize(curStart, curSize);
    octRow.setStartSize(curStart, curSize);
    veloRow.setStartSize(curStart, curSize);
    gateActionRow.setStartSize(curStart, curSize);
    countRow.setStartSize(curStart, curSize);
    slideRow.setStartSize(curStart, curSize);
    skipRow.setStartSize(curStart, curSize);
    lightRow.setStartSize(curStart, curSize);
}

void QvTarvex_SeqPanel_M5816Seq::sliderValueChanged(juce::Slider* slider)
{
    // A slider with neither ID leaves both values unchanged, and the rows are simply given the
    // same range again.
    const auto v = (float)slider->getValue();
    if (slider->getComponentID() == "m5816_start")
        curStart = (int)v;
    else if (slider->getComponentID() == "m5816_size")
        curSize = (int)v;
    updateStartSize();
}

void QvTarvex_SeqPanel_M5816Seq::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
    g.setColour(seqPanelColor_.withAlpha(0.83f));
    g.drawRoundedRectangle(layout.rightFrame.toFloat(), 4.0f, 1.0f);
    g.drawRoundedRectangle(layout.leftFrame.toFloat(), 4.0f, 1.0f);
}

void QvTarvex_SeqPanel_M5816Seq::calcGuiBaseStuff()
{
    // Example W 1000, H 500, taking pw(0.005) as 5: m 5, Wi 990, Hi 490. rightFrame is {149, 5,
    // 845, 490} and ends at 994. leftFrame is {5, 5, 139, 490} and ends at 144, five pixels before
    // it.
    const int W = getWidth(), H = getHeight();
    const auto pw = [this](float f) { return getPropWidthInt(f); };
    const auto ph = [this](float f) { return getPropHeightInt(f); };
    const auto trunc = [](float f, int v) { return (int)(f * (float)v); };
    const auto atLeast1 = [](int v) { return juce::jmax(1, v); };
    const auto nonNeg = [](int v) { return juce::jmax(0, v); };
    using R = juce::Rectangle<int>;
    auto& l = layout;

    // Frames.
    const int m = atLeast1(pw(0.005f));
    const int Wi = nonNeg(W - 2 * m), Hi = nonNeg(H - 2 * m);
    l.rightFrame = {Wi - trunc(0.85f, Wi), m, nonNeg(pw(0.85f) - m), Hi};
    const auto& F = l.rightFrame;
    l.leftFrame = {m, m, nonNeg(F.getX() - atLeast1(pw(0.005f)) - m), Hi};
    const auto& L = l.leftFrame;

    // Rows, each below the one before after its gap.
    const int rx = F.getX() + pw(0.04f) + pw(0.03f), rw = nonNeg(F.getWidth() - 2 * pw(0.04f));
    // The lights are placed by fractions of the frame height; the rows below use fractions of the
    // panel height.
    l.lights = {rx, trunc(0.078f, F.getHeight()), rw, trunc(0.045f, F.getHeight())};
    // Each row begins at least one pixel below the bottom of the row above it.
    const auto below = [&](const R& above, float gap, float height)
    { return R(rx, above.getBottom() + atLeast1(ph(gap)), rw, ph(height)); };
    l.knobs = below(l.lights, 0.018f, 0.2f);
    l.octave = below(l.knobs, 0.043f, 0.043f);
    l.velo = below(l.octave, 0.03f, 0.055f);
    l.count = below(l.velo, 0.03f, 0.058f);
    l.gateAction = below(l.count, 0.03f, 0.14f);
    l.slide = below(l.gateAction, 0.028f, 0.055f);
    l.skip = below(l.slide, 0.02f, 0.055f);

    // Lane captions and pairs, in lane order: pitch, octave, velocity, count, gate, slide, skip, all.
    const int cx = F.getX() + pw(0.004f), cw = pw(0.0365f), ch = trunc(1.25f, l.octave.getHeight());
    const auto centredOn = [&](int centreY) { return R(cx, centreY - ch / 2, cw, ch); };
    // The pitch caption sits 0.033 of the height below the centre of the knob row, not on the
    // centre itself.
    l.laneCaptions[0] = centredOn(l.knobs.getCentreY() + ph(0.033f));
    const R* rows[] = {&l.octave, &l.velo, &l.count, &l.gateAction, &l.slide, &l.skip};
    for (int i = 0; i < 6; ++i)
        l.laneCaptions[i + 1] = centredOn(rows[i]->getY() + rows[i]->getHeight() / 2);
    // The "All" caption has its top 0.065 of the height below the top of the lights, not centred
    // on a row.
    l.laneCaptions[7] = {cx, l.lights.getY() + ph(0.065f), cw, ch};
    // Pairs run from their caption to at least one pixel before the rows. jmin keeps each pair's
    // width from going negative.
    const int pairRight = rx - atLeast1(pw(0.005f));
    for (int i = 0; i < 8; ++i)
    {
        const int left = juce::jmin(l.laneCaptions[i].getRight(), pairRight);
        l.pairs[i] = {left, l.laneCaptions[i].getY(), pairRight - left, ch};
    }

    // Shift buttons above "All", in the left part of the caption-and-pair span.
    const auto& all = l.laneCaptions[7];
    const int shiftTop = trunc(0.065f, F.getHeight());
    const int shiftBottom = all.getY() - atLeast1(ph(0.035f));
    const int span = nonNeg(l.pairs[7].getRight() - all.getX());
    // partW is the larger half of the span. Example: span 60 gives partW 30 and cut min(30, 8) =
    // 8, so shiftLeft is 22 wide at all.x + 8 and shiftRight follows it at all.x + 30.
    const int partW = span - trunc(0.5f, span);
    const int cut = juce::jmin(partW, atLeast1(pw(0.008f)));
    l.shiftLeft = {all.getX() + cut, shiftTop, partW - cut, nonNeg(shiftBottom - shiftTop)};
    l.shiftRight = l.shiftLeft.withX(l.shiftLeft.getRight());

    // Left column.
    const int k = pw(0.01f), j = atLeast1(trunc(0.03f, L.getWidth()));
    auto& dirCap = l.sectionCaptions[0];
    dirCap = {L.getX() + k, ph(0.06f), nonNeg(L.getWidth() - 2 * k), ph(0.068f)};
    // The height is at least 2, because the direction bar splits its height into two rows.
    l.direction = {dirCap.getX(), dirCap.getBottom() + atLeast1(ph(0.03f)), dirCap.getWidth(),
                   juce::jmax(2, ph(0.16f))};
    // Start and size captions each end a gap short of the centre. The size caption is the same
    // width flush with the right edge, so the two mirror each other.
    const int halfRight = dirCap.getCentreX() - atLeast1(trunc(0.05f, L.getWidth()));
    const int capW = nonNeg(halfRight - dirCap.getX());
    auto& startCap = l.sectionCaptions[1];
    startCap = {dirCap.getX(), l.direction.getBottom() + ph(0.043f), capW, ph(0.068f)};
    auto& sizeCap = l.sectionCaptions[2];
    sizeCap = startCap.withX(dirCap.getRight() - capW);
    const int boxW = nonNeg(startCap.getWidth() - 2 * j);
    l.start = {startCap.getX() + j, startCap.getBottom() + atLeast1(ph(0.03f)), boxW, startCap.getHeight()};
    // boxW is the caption width minus 2j, so both boxes end up centred under their captions.
    l.size = l.start.withX(sizeCap.getX() + (sizeCap.getWidth() - boxW) / 2);
    auto& gateCap = l.sectionCaptions[3];
    gateCap = startCap.withY(l.start.getBottom() + atLeast1(ph(0.035f)));
    l.gate = l.start.withY(gateCap.getBottom() + atLeast1(ph(0.03f)));
    // Restart sits beside the gate caption in the size column, and resync is stacked directly
    // under it.
    l.restart = {sizeCap.getX(), gateCap.getY() + atLeast1(ph(0.01f)), sizeCap.getWidth(), ph(0.073f)};
    l.resync = l.restart.withY(l.restart.getBottom());
    auto& divCap = l.sectionCaptions[4];
    divCap = dirCap.withY(l.gate.getBottom() + atLeast1(ph(0.035f)));
    const int divY = juce::jmin(divCap.getBottom() + atLeast1(ph(0.033f)), ph(0.94f));
    // Never lower than 94 % of the height.
    l.repeatDiv = {divCap.getX() + j, divY, nonNeg(divCap.getWidth() - 2 * j),
                   juce::jmin(divCap.getHeight(), ph(0.94f) - divY)};
}

void QvTarvex_SeqPanel_M5816Seq::resized()
{
    calcGuiBaseStuff();
    const auto& l = layout;
    lightRow.setBounds(l.lights);
    knobRow.setBounds(l.knobs);
    octRow.setBounds(l.octave);
    veloRow.setBounds(l.velo);
    countRow.setBounds(l.count);
    gateActionRow.setBounds(l.gateAction);
    slideRow.setBounds(l.slide);
    skipRow.setBounds(l.skip);
    // The loops use the counts 8 and 5, which must match the sizes of the lane and section caption
    // lists.
    for (int i = 0; i < 8; ++i)
    {
        laneCaptionLabels[i].setBounds(l.laneCaptions[i]);
        pairs[i].setBounds(l.pairs[i]);
    }
    shiftButtons.setBounds(l.shiftLeft, l.shiftRight);
    for (int i = 0; i < 5; ++i)
        sectionCaptionLabels[i].setBounds(l.sectionCaptions[i]);
    directionBar.setBounds(l.direction);
    startBox.setBounds(l.start);
    sizeBox.setBounds(l.size);
    gateBox.setBounds(l.gate);
    restartResync.setBounds(l.restart, l.resync);
    repeatDivBar.setBounds(l.repeatDiv);
}
