/*
 * Builds and lays out the Dark engine's panel: sixteen step units bound to per-step parameters,
 * per-half direction and transpose bars, velocity and gate number boxes, the knob-range bar and
 * seven randomize/clear pairs that report to the command listener. calcGuiBaseStuff turns
 * fractions of the panel size into the layout, and resized applies it. The shared running-step
 * Value switches the step lights synchronously in valueChanged, which keeps the lit unit in
 * litIndex so each step change touches only two units. Scale and root state come from outside and
 * are forwarded to every unit.
 */
#include "gui/seq/dark/QvTarvex_SeqPanel_DarkSeq.h"
#include "gui/QvControlStyle.h"
#include "laf/QvLookNames.h"

// Index i here pairs with laneCaptions[i], pairs[i] and captionY[i] in calcGuiBaseStuff; each
// half's keys end in 1 or 2.
const juce::StringArray QvTarvex_SeqPanel_DarkSeq::laneKeys{"dark_pitch1", "dark_button1_1", "dark_button2_1",
                                                            "dark_pitch2", "dark_button1_2", "dark_button2_2",
                                                            "dark_all"};
const juce::StringArray QvTarvex_SeqPanel_DarkSeq::laneCaptions{"Pitch",   "Button1", "Button2", "Pitch",
                                                                "Button1", "Button2", "All"};
// The order matches the layout's sectionCaptions: 0-1 direction, 2-3 transpose, 4-5 velocity and
// gate, 6 knob range.
const juce::StringArray QvTarvex_SeqPanel_DarkSeq::sectionCaptions{
    "Direction 1-8", "Direction 9-16", "Transp 1-8", "Transp 9-16", "Velo", "Gate", "Knob Range"};

QvTarvex_SeqPanel_DarkSeq::QvTarvex_SeqPanel_DarkSeq(juce::AudioProcessorValueTreeState& state,
                                                     juce::Button::Listener* commandListener,
                                                     juce::Value step, juce::Value knobRange)
    : shiftButtons(*this, commandListener, seqPanelColor_)
    , restartResync(*this, state, "dark", QvRestartResyncButtons::Joined::stacked, seqPanelColor_)
{
    const auto c = seqPanelColor_;
    // The panel shares the engine's step Value and listens to it until the destructor removes the
    // listener.
    runningStep.referTo(step);
    runningStep.addListener(this);

    for (int i = 0; i < numSteps; ++i)
    {
        auto& unit = units[(size_t)i];
        unit = std::make_unique<QvDarkSeq_StepUnit>();
        unit->setStepNumb(i + 1);
        // Unit i shows step i + 1 and binds "dark_pitch_step" + (i + 1); the index i picks that
        // step's two button parameters.
        unit->setAttachment(state, "dark_pitch_step" + juce::String(i + 1), i);
        unit->setKnobRangeSource(knobRange);
        addAndMakeVisible(*unit);
    }

    for (int i = 0; i < sectionCaptions.size(); ++i)
    {
        auto& caption = sectionCaptionLabels[i];
        addAndMakeVisible(caption);
        QvControlStyle::boxCaption(caption, sectionCaptions[i], sectionCaptionLook, c);
    }

    for (int h = 0; h < 2; ++h)
    {
        addAndMakeVisible(directionBar[h]);
        // Half h binds "dark_direction1" or "dark_direction2"; the transpose bars use the same
        // 1-based suffix, and their tooltip text depends on it.
        directionBar[h].setAttachment(state, "dark_direction" + juce::String(h + 1));
    }
    for (int h = 0; h < 2; ++h)
    {
        addAndMakeVisible(transpBar[h]);
        transpBar[h].setAttachment(state, "dark_transp" + juce::String(h + 1));
    }
    addAndMakeVisible(knobRangeBar);
    knobRangeBar.setAttachment(state, "dark_knobrange");

    const std::tuple<juce::Slider*, const char*, const char*, const char*> boxes[] = {
        {&veloBox, QvLookNames::velo, "velocity value", "dark_velo"},
        {&gateBox, QvLookNames::gate, "gate time", "dark_gate"}};
    for (auto& [box, name, tip, id] : boxes)
    {
        addAndMakeVisible(*box);
        QvControlStyle::numberBox(*box, numbBoxLook, c);
        box->setName(name);
    }
    // The two boxes are bound here by their IDs; the loop above only styles and names them.
    veloAttachment = QvParamAttach::attach(state, "dark_velo", veloBox, "velocity value");
    gateAttachment = QvParamAttach::attach(state, "dark_gate", gateBox, "gate time");

    for (int i = 0; i < laneKeys.size(); ++i)
    {
        addAndMakeVisible(pairs[i]);
        // Each pair reports its clicks to the command listener under this lane's key.
        pairs[i].addListerner(commandListener, laneKeys[i]);
        auto& caption = laneCaptionLabels[i];
        addAndMakeVisible(caption);
        QvControlStyle::rowCaption(caption, laneCaptions[i], laneCaptionLook, c);
    }

    setOpaque(true);
}

QvTarvex_SeqPanel_DarkSeq::~QvTarvex_SeqPanel_DarkSeq()
{
    // The listener, the attachments and the looks are released before the member components are
    // destroyed, so nothing refers to them during teardown.
    runningStep.removeListener(this);
    veloAttachment.reset();
    gateAttachment.reset();
    for (auto* s : {&veloBox, &gateBox})
        s->setLookAndFeel(nullptr);
    for (auto& l : sectionCaptionLabels)
        l.setLookAndFeel(nullptr);
    for (auto& l : laneCaptionLabels)
        l.setLookAndFeel(nullptr);
}

void QvTarvex_SeqPanel_DarkSeq::buttonStateResync()
{
    // Forwards to every control that mirrors a parameter: all sixteen units, both halves' bars and
    // the knob-range bar.
    for (auto& unit : units)
        unit->buttonStateResync();
    directionBar[0].buttonStateResync();
    transpBar[0].buttonStateResync();
    directionBar[1].buttonStateResync();
    transpBar[1].buttonStateResync();
    knobRangeBar.buttonStateResync();
}

void QvTarvex_SeqPanel_DarkSeq::setCurScaleTable(const juce::String& text)
{
    for (auto& unit : units)
        unit->setCurScaleTable(text);
}

void QvTarvex_SeqPanel_DarkSeq::setCurRootTranspState(int source)
{
    for (auto& unit : units)
        unit->setCurRootTranspState(source);
}

void QvTarvex_SeqPanel_DarkSeq::valueChanged(juce::Value&)
{
    // At once, not deferred: the lights of this engine switch in the listener itself.
    if (!isEnabled())
        return;
    // The step is parsed from the Value's text and capped at 15, so "20" lights step 16; any
    // negative value, such as -1, turns every light off and leaves litIndex unchanged.
    const int v = juce::jmin(runningStep.toString().getIntValue(), numSteps - 1);
    if (v < 0)
    {
        for (auto& unit : units)
            unit->setLedState(false);
        return;
    }
    // Only the previously lit unit is cleared; litIndex starts at 0, so the first change clears
    // unit 0.
    if (litIndex >= 0)
        units[(size_t)litIndex]->setLedState(false);
    units[(size_t)v]->setLedState(true);
    litIndex = v;
}

void QvTarvex_SeqPanel_DarkSeq::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
    g.setColour(seqPanelColor_.withAlpha(0.83f));
    // Outlines the left column and the two step frames with corner radius 4 and line width 1.
    for (auto& r : {layout.leftColumn, layout.steps1, layout.steps2})
        g.drawRoundedRectangle(r.toFloat(), 4.0f, 1.0f);
}

void QvTarvex_SeqPanel_DarkSeq::calcGuiBaseStuff()
{
    // Fractions of the panel's width (x, w) and height (y, h), each rounded to a whole pixel.
    const auto rect = [this](float x, float y, float w, float h)
    {
        return juce::Rectangle<int>(getPropWidthInt(x), getPropHeightInt(y), getPropWidthInt(w),
                                    getPropHeightInt(h));
    };
    auto& l = layout;
    l.leftColumn = rect(0.005f, 0.0197f, 0.2425f, 0.9606f);
    l.steps1 = rect(0.2525f, 0.0197f, 0.7425f, 0.4707f);
    l.steps2 = rect(0.2525f, 0.5096f, 0.7425f, 0.4707f);
    // Eight units per row, steps 1-8 on top and 9-16 below at the same x; k = 7 gives x = 0.3469 +
    // 0.5607 = 0.9076, ending at 0.9797, inside the frame's right edge of 0.995.
    for (int k = 0; k < 8; ++k)
    {
        const float x = 0.3469f + 0.0801f * (float)k;
        l.units[k] = rect(x, 0.0577f, 0.0721f, 0.3947f);
        l.units[k + 8] = rect(x, 0.5476f, 0.0721f, 0.3947f);
    }

    // Column x for half 1 and half 2, shared by the direction, transpose and velocity/gate rows.
    const float colX[] = {0.015f, 0.1329f};
    for (int h = 0; h < 2; ++h)
    {
        l.sectionCaptions[h] = rect(colX[h], 0.073f, 0.1046f, 0.069f);
        l.direction[h] = rect(colX[h], 0.1839f, 0.1045f, 0.0759f);
        l.sectionCaptions[2 + h] = rect(colX[h], 0.3127f, 0.1046f, 0.069f);
        l.transp[h] = rect(colX[h], 0.4168f, 0.1045f, 0.0759f);
        l.sectionCaptions[4 + h] = rect(colX[h], 0.5456f, 0.1046f, 0.069f);
    }
    l.velo = rect(0.025f, 0.6496f, 0.0845f, 0.0579f);
    l.gate = rect(0.1429f, 0.6496f, 0.0845f, 0.0579f);
    l.sectionCaptions[6] = rect(0.015f, 0.7525f, 0.1632f, 0.069f);
    l.knobRange = rect(0.0175f, 0.8565f, 0.1581f, 0.0735f);
    l.restart = rect(0.1882f, 0.7625f, 0.0493f, 0.085f);
    l.resync = rect(0.1882f, 0.8475f, 0.0493f, 0.085f);

    // Lane order: pitch, button 1, button 2 of steps 1-8, the same of steps 9-16, then "All".
    const float captionY[] = {0.0697f, 0.1897f, 0.2716f, 0.5596f, 0.6796f, 0.7615f, 0.3774f};
    for (int i = 0; i < 7; ++i)
    {
        l.laneCaptions[i] = rect(0.258f, captionY[i], 0.05f, 0.062f);
        l.pairs[i] = rect(0.308f, captionY[i], 0.0289f, 0.0619f);
    }
    l.shiftLeft = rect(0.273f, 0.8673f, 0.0245f, 0.055f);
    l.shiftRight = rect(0.2975f, 0.8673f, 0.0245f, 0.055f);
}

void QvTarvex_SeqPanel_DarkSeq::resized()
{
    // The layout is rebuilt before any setBounds, so every child gets rectangles for the current
    // size.
    calcGuiBaseStuff();
    const auto& l = layout;
    for (int i = 0; i < numSteps; ++i)
        units[(size_t)i]->setBounds(l.units[i]);
    for (int i = 0; i < 7; ++i)
    {
        sectionCaptionLabels[i].setBounds(l.sectionCaptions[i]);
        laneCaptionLabels[i].setBounds(l.laneCaptions[i]);
        pairs[i].setBounds(l.pairs[i]);
    }
    for (int h = 0; h < 2; ++h)
    {
        directionBar[h].setBounds(l.direction[h]);
        transpBar[h].setBounds(l.transp[h]);
    }
    veloBox.setBounds(l.velo);
    gateBox.setBounds(l.gate);
    knobRangeBar.setBounds(l.knobRange);
    restartResync.setBounds(l.restart, l.resync);
    shiftButtons.setBounds(l.shiftLeft, l.shiftRight);
}
