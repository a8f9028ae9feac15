/*
 * Builds the lower settings half: captions, two number-box sliders, the octave bar, the
 * root-and-scale block and the clock menu. Each control is attached to its parameter in the
 * constructor. calcGuiBaseStuff places the root-scale block on the left and the four captions in a
 * row to its right, with each control under its caption. It also rebuilds the background, frame
 * and corner paths that paint draws. The look-and-feel objects are members, so the destructor
 * drops the attachments and clears the look-and-feel of the menu, sliders and captions.
 */
#include "gui/QvTarvex_SettingPanel_VariousSetting.h"
#include "gui/QvControlStyle.h"
#include "laf/QvLookNames.h"
#include "engine/QvClockRates.h"
#include "gui/QvParamAttach.h"

QvTarvex_SettingPanel_VariousSetting::QvTarvex_SettingPanel_VariousSetting(
    juce::AudioProcessorValueTreeState& state, juce::Value scaleTable)
{
    const auto c = variousSettingPanelColor_;

    // One table of label and text drives all four captions. A new caption needs a row here and a
    // setBounds in calcGuiBaseStuff.
    const std::pair<juce::Label*, const char*> captions[] = {{&goctCaption, "Goct"},
                                                             {&transpCaption, "Transp"},
                                                             {&swingCaption, "Swing"},
                                                             {&clockCaption, "Clock"}};
    for (auto [label, text] : captions)
    {
        QvControlStyle::boxCaption(*label, text, captionLook, c);
        addAndMakeVisible(*label);
    }

    transpSlider.setName(QvLookNames::transpose);
    swingSlider.setName(QvLookNames::swing);
    for (auto* slider : {&transpSlider, &swingSlider})
    {
        QvControlStyle::numberBox(*slider, numbBoxLook, c);
        addAndMakeVisible(*slider);
    }
    // One write per drag: the swing changes the groove, which needs no stream of undo steps.
    swingSlider.setChangeNotificationOnlyOnRelease(true);

    addAndMakeVisible(goctBar);
    // The octave bar attaches through its QvRadioButtonBar base; the sliders and the menu attach
    // through QvParamAttach further down.
    goctBar.setAttachment(state, "global_goct");

    rootScalePanel = std::make_unique<QvRootScalePanel>(scaleTable);
    addAndMakeVisible(*rootScalePanel);
    rootScalePanel->setAttachment(state);

    menuLook.setColour(juce::PopupMenu::backgroundColourId, c.darker(0.5f));
    menuLook.setColour(juce::PopupMenu::textColourId, mainBgColor_);
    menuLook.setColour(juce::PopupMenu::highlightedTextColourId, c.brighter(0.15f));
    menuLook.setColour(juce::PopupMenu::highlightedBackgroundColourId, mainBgColor_);
    clockMenu.setName("Clock Menu");
    clockMenu.setLookAndFeel(&menuLook);
    clockMenu.setEditableText(false);
    clockMenu.setJustificationType(juce::Justification::centredLeft);
    clockMenu.setScrollWheelEnabled(true);
    clockMenu.setColour(juce::ComboBox::backgroundColourId, mainBgColor_);
    clockMenu.setColour(juce::ComboBox::textColourId, c);
    clockMenu.setColour(juce::ComboBox::outlineColourId, c.withAlpha(0.5f));
    // Item IDs start at 1 because a ComboBox treats ID 0 as no selection, so clock rate i gets ID
    // i + 1.
    for (int i = 0; i < QvClockRates::count; ++i)
        clockMenu.addItem(QvClockRates::get(i).name, i + 1);
    addAndMakeVisible(clockMenu);

    // The attachments are made after the menu items exist, so the combo attachment can select the
    // stored rate right away.
    transpAttachment = QvParamAttach::attach(state, "global_transp", transpSlider,
                                             "transpose output midi notes ( -12 to +12 semitones )");
    swingAttachment = QvParamAttach::attach(state, "global_swing", swingSlider, "swing amount");
    clockAttachment = QvParamAttach::attach(state, "global_clock", clockMenu, "master clock speed");
    setOpaque(true);
}

QvTarvex_SettingPanel_VariousSetting::~QvTarvex_SettingPanel_VariousSetting()
{
    // The attachments go first, while their controls and look-and-feels are still in place.
    transpAttachment.reset();
    swingAttachment.reset();
    clockAttachment.reset();
    clockMenu.setLookAndFeel(nullptr);
    transpSlider.setLookAndFeel(nullptr);
    swingSlider.setLookAndFeel(nullptr);
    for (auto* label : {&goctCaption, &transpCaption, &swingCaption, &clockCaption})
        label->setLookAndFeel(nullptr);
}

void QvTarvex_SettingPanel_VariousSetting::setCurScaleString(const juce::String& text)
{
    if (rootScalePanel != nullptr)
        rootScalePanel->setCurScaleTable(text);
}

void QvTarvex_SettingPanel_VariousSetting::calcGuiBaseStuff()
{
    const float w = (float)getWidth(), h = (float)getHeight();
    // The margin m, at least one pixel, insets the inner frame rectangle on every side; its size
    // clamps at zero.
    const int m = juce::jmax(getPropWidthInt(0.013f), 1);
    const juce::Rectangle<float> inner((float)m, (float)m, juce::jmax(w - 2.0f * (float)m, 0.0f),
                                       juce::jmax(h - 2.0f * (float)m, 0.0f));
    const auto in = inner.toNearestInt();
    const float ix = inner.getX(), iy = inner.getY(), iw = inner.getWidth(), ih = inner.getHeight();

    const int v = getPropHeightInt(0.07f);
    const int rsRight = getPropWidthInt(0.35f);
    // rsLeft is capped at rsRight, so the root-scale block's width never goes negative. The block
    // sits v below the inner top and v above the inner bottom.
    const int rsLeft = juce::jmin(getPropWidthInt(0.031f), rsRight);
    rootScalePanel->setBounds(rsLeft, in.getY() + v, rsRight - rsLeft, juce::jmax(in.getHeight() - 2 * v, 0));

    const int g = juce::jmax(getPropWidthInt(0.0175f), 1);
    const int capTop = getPropHeightInt(0.27f), capH = getPropHeightInt(0.173f);
    // goctW is 19% of the inner width, and each of the other three widths is 63.5% of goctW. An
    // inner width of 500 gives goctW = 95 and smallW = 60.
    const int goctW = (int)(0.19f * (float)in.getWidth());
    const int smallW = (int)(0.635f * (float)goctW);
    // The captions chain left to right, each g past the previous right edge, starting after the
    // root-scale block. That is why the block is placed first.
    goctCaption.setBounds(rootScalePanel->getRight() + g, capTop, goctW, capH);
    transpCaption.setBounds(goctCaption.getRight() + g, capTop, smallW, capH);
    swingCaption.setBounds(transpCaption.getRight() + g, capTop, smallW, capH);
    clockCaption.setBounds(swingCaption.getRight() + g, capTop, smallW, capH);

    // The octave bar goes below its caption, at the caption's width; the loop below places the
    // other three controls.
    goctBar.setBounds(goctCaption.getX(), goctCaption.getBottom() + juce::jmax(getPropHeightInt(0.08f), 1),
                      goctW, getPropHeightInt(0.23f));

    const int gap = juce::jmax(getPropWidthInt(0.028f), 1);
    const std::pair<juce::Component*, juce::Label*> under[] = {
        {&transpSlider, &transpCaption}, {&swingSlider, &swingCaption}, {&clockMenu, &clockCaption}};
    for (auto [control, caption] : under)
        control->setBounds(caption->getX() + 1, caption->getBottom() + gap,
                           juce::jmax(caption->getWidth() - 2, 0), caption->getHeight());

    backgroundPath.clear();
    // The background cuts the lower-right corner from 95.5% of the width on the bottom to 82% of
    // the height on the right, where the menu-bar colour shows.
    backgroundPath.startNewSubPath(0.0f, h);
    backgroundPath.lineTo(0.955f * w, h);
    backgroundPath.lineTo(w, 0.82f * h);
    backgroundPath.lineTo(w, 0.0f);
    backgroundPath.lineTo(0.0f, 0.0f);
    backgroundPath.closeSubPath();

    juce::Path frame;
    // The frame traces the inner rectangle with its own cut, from 97% of the inner width on the
    // bottom to 89% of the inner height on the right.
    frame.startNewSubPath(ix, iy + ih);
    frame.lineTo(0.97f * iw, iy + ih);
    frame.lineTo(ix + iw, 0.89f * ih);
    frame.lineTo(ix + iw, iy);
    frame.lineTo(ix, iy);
    frame.closeSubPath();
    // The corners are rounded by one pixel, and paint strokes the result.
    framePath = frame.createPathWithRoundedCorners(1.0f);

    cornerPath.clear();
    // paint fills this triangle inside the cut after the frame, in the background colour, leaving
    // a band of menu-bar colour along the cut.
    cornerPath.addTriangle(0.976f * w, h, w, h, w, 0.9f * h);
}

void QvTarvex_SettingPanel_VariousSetting::paint(juce::Graphics& g)
{
    g.fillAll(menuBarColor_);
    g.setColour(mainBgColor_);
    g.fillPath(backgroundPath);
    g.setColour(variousSettingPanelColor_.withAlpha(0.8f));
    g.strokePath(framePath,
                 juce::PathStrokeType(1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    g.setColour(mainBgColor_);
    g.fillPath(cornerPath);
}

void QvTarvex_SettingPanel_VariousSetting::resized()
{
    // All layout and paths depend on the size alone, so they are rebuilt only here.
    calcGuiBaseStuff();
}
