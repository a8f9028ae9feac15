/*
 * Draws the MIDI channel combo box without a box of its own. createComboBoxTextBox supplies a
 * plain label, positionComboBoxText sizes it across the box, and drawLabel paints it as the shaded
 * button shape with the text centred. The label's font comes from getComboBoxFont. drawLabel
 * rebuilds the shape on every paint and keeps it, with its height, for getShape and
 * getShapeHeight.
 */
#include "laf/QvCLAF_MidiChCombo.h"

#include "laf/QvLafDraw.h"

QvCLAF_MidiChCombo::QvCLAF_MidiChCombo() = default;
QvCLAF_MidiChCombo::~QvCLAF_MidiChCombo() = default;

void QvCLAF_MidiChCombo::drawComboBox(juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&)
{
    // The label covers the box.
}

juce::Font QvCLAF_MidiChCombo::getComboBoxFont(juce::ComboBox& box)
{
    // The font height is 80% of the box height, truncated. A 20-pixel box gets 16.
    return juce::Font("Robot Medium", (float)(int)(0.8f * (float)box.getHeight()), juce::Font::bold);
}

juce::Label* QvCLAF_MidiChCombo::createComboBoxTextBox(juce::ComboBox&)
{
    return new juce::Label({}, {});
}

void QvCLAF_MidiChCombo::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    // The label spans 98% of the width, truncated, so 50 becomes 49. The text may shrink to a
    // tenth of its width to fit, and there is no border.
    label.setBounds(box.getLocalBounds().withWidth((int)(0.98f * (float)box.getWidth())));
    label.setFont(getComboBoxFont(box));
    label.setJustificationType(juce::Justification::centred);
    label.setMinimumHorizontalScale(0.1f);
    label.setBorderSize(juce::BorderSize<int>(0));
}

void QvCLAF_MidiChCombo::drawLabel(juce::Graphics& g, juce::Label& label)
{
    labelBounds = label.getLocalBounds();
    // One pixel comes off each size and the rectangle starts at half a pixel. A 40x20 label gives
    // a 39x19 rectangle at (0.5, 0.5).
    const int W = labelBounds.getWidth() - 1;
    shapeHeight = labelBounds.getHeight() - 1;

    shape.clear();
    // A label one pixel or less in either direction leaves the shape empty, but drawButtonShape is
    // still called with it.
    if (W > 0 && shapeHeight > 0)
        shape.addRoundedRectangle(0.5f, 0.5f, (float)W, (float)shapeHeight, 4.0f, 4.0f, true, true, true,
                                  true);
    drawButtonShape(g, shape, baseColour, (float)shapeHeight);

    g.setColour(label.findColour(juce::Label::textColourId));
    g.setFont(QvLafDraw::aliasFont("Robot Bold", 0.58f * (float)labelBounds.getHeight()));
    QvLafDraw::fittedText(g, label.getText(), labelBounds);
}
