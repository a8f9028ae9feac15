#pragma once

#include <JuceHeader.h>

/** The base of every look-and-feel of the plug-in: maps the typeface aliases ("Robot Bold", "Gloria", ...) to
    the embedded typefaces, draws the compact slider bubble and the lasso, removes popup-menu borders and
   offers the shaded button shape that several looks share. Holds no colours. Message thread only. */
class QvCLAF_Base : public juce::LookAndFeel_V4
{
public:
    QvCLAF_Base();
    ~QvCLAF_Base() override;

    /** A new typeface from the embedded data, chosen by the font's typeface name alone (style flags are not
        read); names that are no alias get Roboto Medium. */
    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;

    void drawBubble(juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                    const juce::Rectangle<float>& body) override;
    void drawLasso(juce::Graphics&, juce::Component& lasso) override;
    int getPopupMenuBorderSize() override;

    /** "Robot Bold" at a point height of 0.2 times the slider's height, rounded. */
    juce::Font getSliderPopupFont(juce::Slider&) override;

    /** Fills `outline` with a vertical gradient of `baseColour` over `height` pixels and edges it with a
       light upper and a dark outer line. */
    void drawButtonShape(juce::Graphics& g, const juce::Path& outline, juce::Colour baseColour, float height);

    /** The embedded typeface data an alias stands for (Roboto Medium for any name that is no alias). */
    static juce::MemoryBlock typefaceDataFor(const juce::String& typefaceName);

    /** The arrow base width of a bubble with the given body: min(15, 0.2 * width, 0.2 * height). */
    static float bubbleArrowBaseWidth(juce::Rectangle<float> body);

private:
    juce::Path bubblePath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_Base)
};
