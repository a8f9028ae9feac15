/*
 * Draws one titled Hexa weight or range group: a multi-slider with one column per column text, the
 * title above it and a text row below. When the Kind has a scale, each slider move rewrites that
 * column's text as value x scale and repaints asynchronously; otherwise the texts stay as given.
 * setAttachment binds the columns and, for scaled kinds, fills their texts from the bound values.
 */
#include "gui/seq/hexa/QvHexaSeq_BehavePanel.h"

// Kind fields in order: title, column texts, parameter prefix, scale, wide title, velocity fonts;
// the ones left out stay 0 or false.
const QvHexaSeq_BehavePanel::Kind QvHexaSeq_BehavePanel::stepBehave{
    "Step Behavior", {">", "<", "=", "?", "0"}, "hexa_stepbehave"};
const QvHexaSeq_BehavePanel::Kind QvHexaSeq_BehavePanel::step0Behave{
    "Step \"0\" Behavior", {"0", "1", "2", "3", "4", "5", "6"}, "hexa_step0behave"};
const QvHexaSeq_BehavePanel::Kind QvHexaSeq_BehavePanel::knobRangeBehave{
    "Step Octave", {"-2", "-1", "0", "+1", "+2"}, "hexa_knobrange"};
const QvHexaSeq_BehavePanel::Kind QvHexaSeq_BehavePanel::veloBehave{
    "Velo Range", {"0", "127"}, "hexa_velorange", 127, true, true};
const QvHexaSeq_BehavePanel::Kind QvHexaSeq_BehavePanel::gateBehave{
    "Gate Range", {"0", "100"}, "hexa_gaterange", 100, true};
const QvHexaSeq_BehavePanel::Kind QvHexaSeq_BehavePanel::probBehave{"Prob", {"100"}, "hexa_prob", 100, true};

QvHexaSeq_BehavePanel::QvHexaSeq_BehavePanel(const Kind& k)
    : kind(k)
    , columnTexts(k.columnTexts)
    , multiSlider(std::make_unique<QvHexaSeq_MultiSlider>(k.columnTexts.size()))
{
    addAndMakeVisible(*multiSlider);
    // Only scaled kinds listen, because fixed texts never change.
    if (kind.scale > 0)
        multiSlider->addListener(this);
    textCells.resize((size_t)columnTexts.size());
    setOpaque(true);
}

QvHexaSeq_BehavePanel::~QvHexaSeq_BehavePanel()
{
    cancelPendingUpdate();
}

void QvHexaSeq_BehavePanel::setAttachment(juce::AudioProcessorValueTreeState& state)
{
    multiSlider->setAttachment(state, kind.prefix);
    if (kind.scale > 0)
        for (int i = 0; i < columnTexts.size(); ++i)
            showValue(i);
}

void QvHexaSeq_BehavePanel::showValue(int column)
{
    // Rounds down: 0.5 x 127 = 63.5 shows "63", and 1.0 x 100 shows "100".
    columnTexts.set(column,
                    juce::String((int)std::floor(multiSlider->getSliderValue(column) * (float)kind.scale)));
}

void QvHexaSeq_BehavePanel::sliderValueChanged(juce::Slider* slider)
{
    // The slider is matched by component ID prefix + (i + 1); a slider with no match changes no
    // text but still triggers a repaint.
    for (int i = 0; i < multiSlider->getNumSliders(); ++i)
        if (slider->getComponentID() == kind.prefix + juce::String(i + 1))
            showValue(i);
    // Cancelling first collapses a burst of moves into one repaint.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void QvHexaSeq_BehavePanel::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
    g.setColour(seqPanelColor_.brighter(0.15f).withAlpha(0.8f));
    const auto font = [](const char* name, float height, bool isPointHeight)
    {
        juce::Font f(name, height, juce::Font::bold);
        return isPointHeight ? f.withPointHeight(height) : f;
    };
    const bool velo = kind.velocityFonts;
    // Velocity panels size the font in pixels at 70% of band; the other panels use point heights.
    g.setFont(velo ? font("Robot Bold", (float)(int)(0.7f * (float)band), false)
                   : font("Robot Medium", (float)(int)(0.6f * (float)band), true));
    g.drawFittedText(kind.title, titleRect, juce::Justification::topLeft, 1, 0.3f);
    g.setFont(velo ? font("Robot Bold", (float)(int)(0.7f * (float)band), false)
                   : font("Robot Bold", (float)(int)(0.65f * (float)band), true));
    for (size_t i = 0; i < textCells.size(); ++i)
        g.drawFittedText(columnTexts[(int)i], textCells[i], juce::Justification::centredBottom, 1, 0.3f);
}

void QvHexaSeq_BehavePanel::calcGuiBaseStuff()
{
    const int W = getWidth(), H = getHeight(), n = columnTexts.size();
    // band is 11% of the height, at least 1 pixel, and sets the height of both the title row and
    // the text row.
    band = juce::jmax(1, getPropHeightInt(0.11f));
    titleRect = {getPropWidthInt(0.03f), 0, getPropWidthInt(kind.wideTitle ? 0.87f : 0.67f), band};
    sliderRect = {1, band, juce::jmax(0, W - 2), juce::jmax(0, H - 2 * band)};
    // Columns share W - 2 evenly and the remainder is split between both sides: W = 200 and n = 5
    // give cw = 39 and x0 = 2; with no columns cw is 0.
    const int cw = n > 0 ? (W - 2) / n : 0, x0 = (W - n * cw) / 2;
    for (int i = 0; i < n; ++i)
        textCells[(size_t)i] = {x0 + i * cw, H - band, juce::jmax(0, cw), band};
}

void QvHexaSeq_BehavePanel::resized()
{
    calcGuiBaseStuff();
    multiSlider->setBounds(sliderRect);
}
