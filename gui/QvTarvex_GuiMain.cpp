/*
 * Builds the editor's main surface: a sequencer-type selector, the menu bar, the sequencer,
 * modulation and settings panels, and a tooltip line with an info icon. The constructor creates
 * the panels, each fed from the shared parameter state and the live values it needs. It then
 * starts a 100 ms timer that makes the sequencer host show the selector's type. resized recomputes
 * the cached layout only when the bounds change and places the children from it; paint draws the
 * plate, tooltip backdrop, icon and titles from the same layout.
 */
#include "gui/QvTarvex_GuiMain.h"
#include "gui/QvTarvex_SettingPanel_Main.h"
#include <QvTarvexData.h>
#include "gui/QvPluginMenuPanel.h"
#include "gui/seq/common/QvTarvex_SeqPanel_Main.h"
#include "gui/seq/common/QvTarvex_SeqPanel_SeqModeButton.h"
#include "gui/mod/QvTarvex_ModPanel_Main.h"

namespace
{
// Poll period of the selector, so a type change shows within this delay.
constexpr int seqModeSyncMs = 100;
const juce::Colour tooltipTextColour{0xffd0d0d0};
const juce::Colour infoIconColour{0xffdddddd};

/** trunc(x) of a single-precision product. */
int truncProduct(int a, float f)
{
    return (int)((float)a * f);
}

/** A vertical span from top to bottom, collapsed onto bottom when top lies below it. */
juce::Rectangle<int> span(int x, int width, int top, int bottom)
{
    top = juce::jmin(top, bottom);
    return {x, top, juce::jmax(0, width), bottom - top};
}
} // namespace

QvTarvex_GuiMain::QvTarvex_GuiMain(juce::AudioProcessorValueTreeState& s, juce::Slider::Listener* sl,
                                   juce::Button::Listener* bl, juce::ComboBox::Listener* cl,
                                   const LiveValues& v)
    : state(s)
    , sliderListener(sl)
    , buttonListener(bl)
    , comboListener(cl)
    , values(v)
{
    createSeqModeButton();
    createMenuPanel();
    createSeqPanel();
    createModPanel();
    createSettingPanel();
    // The big panels keep their pixels in images: a repaint redraws only the components that asked.
    for (auto* panel : {menuPanel.get(), seqPanel.get(), modPanel.get(), settingPanel.get()})
        panel->setBufferedToImage(true);

    // A failed parse leaves infoIcon null, and paint then skips the icon.
    if (auto svg = juce::parseXML(
            juce::String::createStringFromData(QvTarvexData::info_svg, QvTarvexData::info_svgSize)))
        infoIcon = juce::Drawable::createFromSVG(*svg);
    if (infoIcon != nullptr)
        infoIcon->replaceColour(juce::Colours::white, infoIconColour);

    addAndMakeVisible(tooltipLabel);
    tooltipLabel.setLookAndFeel(&tooltipLabelLookAndFeel);
    tooltipLabel.setColour(juce::Label::textColourId, tooltipTextColour);
    tooltipLabel.setJustificationType(juce::Justification::centredLeft);
    // The line only shows text; clicks go to the panel behind it.
    tooltipLabel.setInterceptsMouseClicks(false, false);

    // This shows the right sequencer panel at once instead of after the first tick.
    syncShownSeqPanel();
    startTimer(seqModeSyncMs);
    setOpaque(true);
}

QvTarvex_GuiMain::~QvTarvex_GuiMain()
{
    // The timer stops before any panel goes, so syncShownSeqPanel cannot run during teardown; the
    // panels are then released in reverse order of creation.
    stopTimer();
    tooltipLabel.setLookAndFeel(nullptr);
    settingPanel.reset();
    modPanel.reset();
    seqPanel.reset();
    menuPanel.reset();
    seqModeButton.reset();
}

//--------------------------------------------------------------------------------------------------------
// Sequencer-type selector: bound to "seqtype"; the 100 ms timer shows the panel of its type.
void QvTarvex_GuiMain::createSeqModeButton()
{
    // The attachment is made before the pointer moves into the base-type member that
    // syncShownSeqPanel casts back.
    auto selector = std::make_unique<QvTarvex_SeqPanel_SeqModeButton>();
    addAndMakeVisible(*selector);
    selector->setAttachment(state, "seqtype");
    seqModeButton = std::move(selector);
}

//--------------------------------------------------------------------------------------------------------
// Menu bar: takes values.presetName; its command buttons report to buttonListener.
void QvTarvex_GuiMain::createMenuPanel()
{
    menuPanel = std::make_unique<QvPluginMenuPanel>(state, buttonListener, values.presetName);
    addAndMakeVisible(*menuPanel);
}

//--------------------------------------------------------------------------------------------------------
// Sequencer panel host: takes values.runningStep, values.scaleTableText, values.rootTranspSource and
// values.darkKnobRange, and the three listeners.
void QvTarvex_GuiMain::createSeqPanel()
{
    seqPanel = std::make_unique<QvTarvex_SeqPanel_Main>(state, sliderListener, buttonListener, comboListener,
                                                        values.runningStep, values.scaleTableText,
                                                        values.rootTranspSource, values.darkKnobRange);
    addAndMakeVisible(*seqPanel);
}

//--------------------------------------------------------------------------------------------------------
// Modulation section: takes values.lfoPhase, values.lfoOutput, values.stepSeqPos and values.gridSeqPos
// (index 0 the first generator); no listener.
void QvTarvex_GuiMain::createModPanel()
{
    modPanel = std::make_unique<QvTarvex_ModPanel_Main>(state, values.lfoPhase[0], values.lfoPhase[1],
                                                        values.lfoOutput[0], values.lfoOutput[1],
                                                        values.stepSeqPos[0], values.stepSeqPos[1],
                                                        values.gridSeqPos[0], values.gridSeqPos[1]);
    addAndMakeVisible(*modPanel);
}

//--------------------------------------------------------------------------------------------------------
// Settings panel host: takes values.chainerSlot and values.scaleTableText, and buttonListener.
void QvTarvex_GuiMain::createSettingPanel()
{
    settingPanel = std::make_unique<QvTarvex_SettingPanel_Main>(state, buttonListener, values.chainerSlot,
                                                                values.scaleTableText);
    addAndMakeVisible(*settingPanel);
}

//--------------------------------------------------------------------------------------------------------
// Called at construction and every 100 ms: the sequencer panel host shows the selector's type.
void QvTarvex_GuiMain::syncShownSeqPanel()
{
    // If either cast yields null, the shown panel stays as it is.
    auto* selector = dynamic_cast<QvTarvex_SeqPanel_SeqModeButton*>(seqModeButton.get());
    if (auto* host = dynamic_cast<QvTarvex_SeqPanel_Main*>(seqPanel.get());
        host != nullptr && selector != nullptr)
        host->setCurActiveSeqMode(selector->getCurActiveSeqMode());
}

//--------------------------------------------------------------------------------------------------------
void QvTarvex_GuiMain::setMidiLearnState(bool on)
{
    if (auto* host = dynamic_cast<QvTarvex_SeqPanel_Main*>(seqPanel.get()))
        host->setMidiLearnState(on);
}

void QvTarvex_GuiMain::setCurScaleString(const juce::String& text)
{
    if (auto* settings = dynamic_cast<QvTarvex_SettingPanel_Main*>(settingPanel.get()))
        settings->setCurScaleString(text);
}

//--------------------------------------------------------------------------------------------------------
void QvTarvex_GuiMain::setTooltipLabelSource(const juce::Value& source)
{
    // From now on the label's text follows source, so whoever writes that Value sets the tooltip
    // line.
    tooltipLabel.getTextValue().referTo(source);
}

void QvTarvex_GuiMain::timerCallback()
{
    syncShownSeqPanel();
}

QvTarvex_GuiMain::Layout QvTarvex_GuiMain::computeLayout(int w, int h)
{
    // The framework's rounding fractions of the size (single-precision product, halves to even).
    const auto pw = [w](float f) { return juce::roundToInt(f * (float)w); };
    const auto ph = [h](float f) { return juce::roundToInt(f * (float)h); };
    const auto atLeast2 = [](int v) { return v <= 1 ? 2 : v; };

    Layout l;
    // Worked example at 1000 x 800: m = 8, g1 = 12, g2 = round(8.8) = 9, k = 5 and the inset d =
    // trunc(2.5) = 2.
    const int m = pw(0.008f), g1 = ph(0.015f), g2 = ph(0.011f);
    const int k = atLeast2(pw(0.0051f));
    const int d = truncProduct(k, 0.5f);
    l.plateInset = d;

    // The menu panel is 150, 6, 740 x 32, and the sequencer panel spans y 44 to 442 - 12 = 430 and
    // x 8 to 992.
    l.menuPanel = {pw(0.15f), juce::jmax(1, ph(0.008f)), pw(0.89f) - pw(0.15f), ph(0.04f)};
    l.seqPanel = span(m, w - 2 * m, g1 + ph(0.04f), ph(0.553f) - g1);

    // Continuing: yT = 430 + 10 = 440 and hT = 28. The selector is at 9, 440 and measures
    // trunc(550.9) = 550 x 28, ending at x 559.
    const int yT = l.seqPanel.getBottom() + juce::jmax(1, ph(0.013f));
    const int hT = ph(0.035f);
    l.seqModeButton = {m + 1, yT, juce::jmax(0, truncProduct(l.seqPanel.getWidth() - 2, 0.561f)), hT};

    const int backdropRight = m + l.seqPanel.getWidth() - 1;
    // The backdrop runs from 559 + 8 = 567 to 991, so it is 424 wide. If the selector reached past
    // backdropRight, the backdrop would collapse to zero width there.
    const int backdropLeft = l.seqModeButton.getRight() + juce::jmax(1, truncProduct(w, 0.008f));
    l.tooltipBackdrop = backdropLeft < backdropRight
                            ? juce::Rectangle<int>(backdropLeft, yT, backdropRight - backdropLeft, hT)
                            : juce::Rectangle<int>(backdropRight, yT, 0, hT);

    // The icon side is s = trunc(19.32) = 19, centred in the first 8% of the backdrop (33 px),
    // which puts it at x 574 and y 444.
    const int s = truncProduct(hT, 0.69f);
    l.infoIcon = {l.tooltipBackdrop.getX() + (truncProduct(l.tooltipBackdrop.getWidth(), 0.08f) - s) / 2,
                  yT + (hT - s) / 2, s, s};

    const int gap = juce::jmax(1, truncProduct(w, 0.01f));
    const int labelRight = l.tooltipBackdrop.getRight() - gap;
    // The label runs from 574 + 19 + 10 = 603 to 991 - 10 = 981, so it is 378 wide; jmin keeps
    // that width at zero rather than negative.
    const int labelLeft = juce::jmin(l.infoIcon.getRight() + gap, labelRight);
    l.tooltipLabel = {labelLeft, yT, juce::jmax(0, labelRight - labelLeft), hT};

    // Both lower panels span y 12 + 442 + 22 = 476 to 800 - 2 - 9 = 789. The mod panel ends at x
    // 560, and the settings panel starts 6 px later and is 426 wide.
    const int lowerTop = g1 + ph(0.553f) + ph(0.028f);
    const int lowerBottom = (h - d) - g2;
    l.modPanel = span(m, pw(0.56f) - m, lowerTop, lowerBottom);
    const int gs = atLeast2(pw(0.006f));
    const int settingLeft = l.modPanel.getRight() + gs;
    l.settingPanel = span(settingLeft, (w - m) - settingLeft, lowerTop, lowerBottom);

    // Titles: tW = 110 and tH = 32 - 2 = 30. The title sits at 14, 7, while the maker box, 93
    // wide, starts at 890, 7.
    const int tW = truncProduct(w, 0.11f);
    const int tH = juce::jmax(0, ph(0.04f) - 2 * juce::jmax(1, ph(0.001f)));
    l.title = {pw(0.014f), ph(0.009f), tW, tH};
    l.maker = {w - tW, ph(0.009f), truncProduct(tW, 0.85f), tH};
    return l;
}

void QvTarvex_GuiMain::calcGuiBaseStuff()
{
    // When the bounds match the last ones, the layout and the plate path are still valid, so
    // nothing is recomputed.
    if (getLocalBounds() == layoutBounds)
        return;
    layoutBounds = getLocalBounds();
    const int w = getWidth(), h = getHeight();
    layout = computeLayout(w, h);

    const auto d = (float)layout.plateInset;
    // The plate is the whole surface inset by d at the left, right and bottom, with its
    // lower-right corner cut off diagonally; at 1000 x 800 the cut runs from (998, 765) to (977,
    // 798).
    headerPath.clear();
    headerPath.startNewSubPath(d, 0.0f);
    headerPath.lineTo((float)w - d, 0.0f);
    headerPath.lineTo((float)w - d, (float)getPropHeightInt(0.956f));
    headerPath.lineTo((float)getPropWidthInt(0.977f), (float)h - d);
    headerPath.lineTo(d, (float)h - d);
    headerPath.closeSubPath();
}

void QvTarvex_GuiMain::resized()
{
    calcGuiBaseStuff();
    const auto place = [](std::unique_ptr<juce::Component>& panel, juce::Rectangle<int> bounds)
    {
        if (panel != nullptr)
            panel->setBounds(bounds);
    };
    place(seqPanel, layout.seqPanel);
    place(seqModeButton, layout.seqModeButton);
    place(modPanel, layout.modPanel);
    place(settingPanel, layout.settingPanel);
    place(menuPanel, layout.menuPanel);
    tooltipLabel.setBounds(layout.tooltipLabel);
}

void QvTarvex_GuiMain::paint(juce::Graphics& g)
{
    g.fillAll(mainBgColor_);
    g.setColour(menuBarColor_);
    g.fillPath(headerPath);

    // Filling in the background colour over the plate leaves a dark slot behind the tooltip line.
    g.setColour(mainBgColor_);
    g.fillRoundedRectangle(layout.tooltipBackdrop.toFloat(), 4.0f);

    if (infoIcon != nullptr)
        infoIcon->drawWithin(g, layout.infoIcon.toFloat(), juce::RectanglePlacement::centred, 1.0f);

    // At the example size the title box is 30 high, so the font gets 24 points; drawFittedText
    // keeps one line and may squeeze the text to 30% of its width before shortening it.
    const int pointHeight = truncProduct(layout.title.getHeight(), 0.8f);
    g.setColour(juce::Colours::white);
    g.setFont(juce::Font("Gloria", 12.0f, juce::Font::bold).withPointHeight((float)pointHeight));
    g.drawFittedText("QV-Tarvex", layout.title, juce::Justification::centredLeft, 1, 0.3f);
    g.drawFittedText("QV-Plugins", layout.maker, juce::Justification::centredRight, 1, 0.3f);
}
