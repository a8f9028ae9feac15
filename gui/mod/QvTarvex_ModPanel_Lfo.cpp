/*
 * Builds and lays out the LFO generator panel. The constructor creates the waveform selector, Rate
 * and Phase knobs with pop-ups, the Sync toggle and the waveform display, and binds them to the
 * unit's "mod_lfoN_..." parameters. Sync clicks reach buttonClicked, which copies the toggle into
 * the Rate knob's synced flag. A timer polls the selector and passes its wave index on to the
 * display. resized stores computeLayout's rectangles and the base outline, then places the
 * children.
 */
#include "gui/mod/QvTarvex_ModPanel_Lfo.h"
#include "gui/QvControlStyle.h"
#include "gui/mod/QvModLayout.h"

namespace
{
// Unit 0 gives "mod_lfo1_<suffix>" and unit 1 gives "mod_lfo2_<suffix>"; for example, (1, "rate")
// gives "mod_lfo2_rate".
juce::String lfoId(int unitIndex, const char* suffix)
{
    return "mod_lfo" + juce::String(unitIndex + 1) + "_" + suffix;
}
} // namespace

QvTarvex_ModPanel_Lfo::QvTarvex_ModPanel_Lfo(juce::AudioProcessorValueTreeState& state, int unit,
                                             juce::Value lfoPhase, juce::Value lfoOutput)
{
    unitIndex = unit;
    const auto u = unitColour(unitIndex);

    waveformButton = std::make_unique<LFO_WaveformButton>(unitIndex);
    addAndMakeVisible(*waveformButton);
    waveformButton->setAttachment(state, lfoId(unitIndex, "wave"));

    const auto setUpKnob = [this, u](QvPopupSlider& knob, const char* name, int mode)
    {
        knob.setName(name);
        // The value bubble shows both while dragging and on hover, and is drawn within this panel.
        knob.setPopupDisplayEnabled(true, true, this, 2000);
        knob.displayMode = mode;
        // Both knobs point at the shared knobLookAndFeel, which the destructor unhooks before it
        // is destroyed.
        knob.setLookAndFeel(&knobLookAndFeel);
        QvControlStyle::knob(knob);
        QvControlStyle::knobColours(knob, u);
        addAndMakeVisible(knob);
    };
    setUpKnob(rateKnob, "Rate", QvPopupSlider::lfoRate);
    setUpKnob(phaseKnob, "Phase", QvPopupSlider::percentage);

    syncButton.setLookAndFeel(&buttonLookAndFeel);
    syncButton.setClickingTogglesState(true);
    syncButton.addListener(this);
    syncButton.setColour(juce::TextButton::buttonOnColourId, u.brighter(0.15f));
    syncButton.setColour(juce::TextButton::buttonColourId, u.withAlpha(0.15f));
    syncButton.setColour(juce::TextButton::textColourOnId, mainBgColor_);
    syncButton.setColour(juce::TextButton::textColourOffId, u.withAlpha(0.7f));
    addAndMakeVisible(syncButton);

    // The bubble colours are set on the shared look-and-feel, so both knobs' pop-ups use them.
    knobLookAndFeel.setColour(juce::BubbleComponent::backgroundColourId, mainBgColor_.withAlpha(0.4f));
    knobLookAndFeel.setColour(juce::BubbleComponent::outlineColourId, u);

    // The Sync listener is in place first: a stored "on" sets the Rate text's synced flag.
    rateAttachment = QvParamAttach::attach(state, lfoId(unitIndex, "rate"), rateKnob, "lfo speed");
    phaseAttachment = QvParamAttach::attach(state, lfoId(unitIndex, "phase"), phaseKnob,
                                            "the start postion of this lfo unit");
    syncAttachment = QvParamAttach::attach(state, lfoId(unitIndex, "ratesync"), syncButton,
                                           "turning on this, this lfo unit sync to the host tempo");
    // Copying the toggle once more makes the flag match Sync, whether or not attaching notified
    // the listener.
    rateKnob.synced = syncButton.getToggleState();

    addAndMakeVisible(display);
    display.setBaseColor(u);
    display.setPhaseSource(lfoPhase);
    display.setCurOutValSource(lfoOutput);
    // The display starts with the selector's current wave rather than waiting 333 ms for the first
    // timer tick.
    display.setWaveformIndex(waveformButton->getCurWaveformIndex());

    setOpaque(true);
    // The display learns of a new wave only through this polling.
    startTimer(wavePollMs);
}

QvTarvex_ModPanel_Lfo::~QvTarvex_ModPanel_Lfo()
{
    // The timer stops first, so no callback reaches the display or the selector while the panel is
    // being torn down.
    stopTimer();
    syncButton.removeListener(this);
    syncAttachment.reset();
    phaseAttachment.reset();
    rateAttachment.reset();
    for (juce::Component* c :
         {(juce::Component*)&rateKnob, (juce::Component*)&phaseKnob, (juce::Component*)&syncButton})
        c->setLookAndFeel(nullptr);
}

void QvTarvex_ModPanel_Lfo::buttonClicked(juce::Button* button)
{
    if (button == &syncButton)
        rateKnob.synced = syncButton.getToggleState();
}

void QvTarvex_ModPanel_Lfo::timerCallback()
{
    display.setWaveformIndex(waveformButton->getCurWaveformIndex());
}

QvTarvex_ModPanel_Lfo::Layout QvTarvex_ModPanel_Lfo::computeLayout(const juce::Component& panel)
{
    using QvModLayout::trunc;
    const int w = panel.getWidth(), h = panel.getHeight();
    const auto pw = [&panel](float f) { return panel.proportionOfWidth(f); };
    const auto ph = [&panel](float f) { return panel.proportionOfHeight(f); };

    Layout l;
    l.outline = QvModLayout::outlineOf(panel);

    // Example with w 600 and h 200: the selector is first reduced by 30 to {30, 30, 540, 140}.
    l.waveform = panel.getLocalBounds().reduced(juce::jmax(1, ph(0.15f)));
    // It then loses min(408, 540) = 408 of its width, leaving 132; the jmin keeps the width from
    // going negative.
    l.waveform.setWidth(l.waveform.getWidth() - juce::jmin(trunc(w, 0.68f), l.waveform.getWidth()));

    // Rate is rw = trunc(109.8) = 109 wide and trunc(109 x 1.1) = 119 tall. Its left is 20 past
    // the selector, at 182, and its top is at 30. Phase sits 9 further right, at 300.
    const int rw = trunc(w, 0.183f);
    l.rate = {l.waveform.getRight() + juce::jmax(1, pw(0.033f)), trunc(h, 0.151f), rw, trunc(rw, 1.1f)};
    l.phase = l.rate.withX(l.rate.getRight() + juce::jmax(1, pw(0.015f)));

    // Sync is inset by c = 10 on each side under Rate and runs down to 88 % of the height, giving
    // x 192, width 89, top 153 and bottom 176. The jmax stops a small rw from giving a negative
    // width.
    const int c = juce::jmax(1, trunc(rw, 0.1f));
    l.sync = QvModLayout::withBottomAt(
        {l.rate.getX() + c, l.rate.getBottom() + juce::jmax(1, ph(0.02f)), juce::jmax(0, rw - 2 * c), 0},
        ph(0.88f));

    // The display is a square from past Phase to 94.8 % of the width, centred vertically. x is
    // capped at q so the side never goes negative: q 569 and x 429 give {429, 30, 140, 140}.
    const int q = pw(0.948f);
    const int x = juce::jmin(l.phase.getRight() + juce::jmax(1, pw(0.033f)), q);
    const int side = q - x;
    l.display = {x, h / 2 - side / 2, side, side};
    return l;
}

void QvTarvex_ModPanel_Lfo::calcGuiBaseStuff()
{
    layout = computeLayout(*this);
    outline = layout.outline;
}

void QvTarvex_ModPanel_Lfo::resized()
{
    calcGuiBaseStuff();
    waveformButton->setBounds(layout.waveform);
    rateKnob.setBounds(layout.rate);
    phaseKnob.setBounds(layout.phase);
    syncButton.setBounds(layout.sync);
    display.setBounds(layout.display);
}
