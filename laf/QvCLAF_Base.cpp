/*
 * Supplies the pieces every look shares. A table maps typeface aliases to embedded font bytes, and
 * both typefaceDataFor and getTypefaceForFont resolve names through faceFor, so they always agree
 * on which face a name gets. drawBubble rebuilds one member path on each paint and fills and
 * strokes it with the bubble component's colours. drawButtonShape layers a gradient fill, a light
 * inner line and a dark outer line on one rounded copy of the outline.
 */
#include "laf/QvCLAF_Base.h"

#include "QvTarvexData.h"

namespace
{
// One table row: the alias (null marks the fallback row), the embedded font bytes and their size
// in bytes.
struct EmbeddedFace
{
    const char* alias;
    const char* data;
    int size;
};

// Compared exactly and in this order; the last entry is the fallback for every other name.
const EmbeddedFace embeddedFaces[] = {
    {"Robot Bold", QvTarvexData::RobotoBold_ttf, QvTarvexData::RobotoBold_ttfSize},
    {"Robot Black", QvTarvexData::RobotoBlack_ttf, QvTarvexData::RobotoBlack_ttfSize},
    {"Robot Medium", QvTarvexData::RobotoMedium_ttf, QvTarvexData::RobotoMedium_ttfSize},
    {"Robot Medium Italic", QvTarvexData::RobotoMediumItalic_ttf, QvTarvexData::RobotoMediumItalic_ttfSize},
    {"Robot Regular", QvTarvexData::RobotoRegular_ttf, QvTarvexData::RobotoRegular_ttfSize},
    {"Robot Bold Italic", QvTarvexData::RobotoBoldItalic_ttf, QvTarvexData::RobotoBoldItalic_ttfSize},
    {"Gloria", QvTarvexData::GloriaHallelujah_ttf, QvTarvexData::GloriaHallelujah_ttfSize},
    {nullptr, QvTarvexData::RobotoMedium_ttf, QvTarvexData::RobotoMedium_ttfSize},
};

// The null-alias row matches any name, so while it stays last the loop returns before the
// assertion.
const EmbeddedFace& faceFor(const juce::String& name)
{
    for (const auto& face : embeddedFaces)
        if (face.alias == nullptr || name == face.alias)
            return face;
    jassertfalse;
    return embeddedFaces[std::size(embeddedFaces) - 1];
}
} // namespace

QvCLAF_Base::QvCLAF_Base() = default;
QvCLAF_Base::~QvCLAF_Base() = default;

juce::MemoryBlock QvCLAF_Base::typefaceDataFor(const juce::String& typefaceName)
{
    const auto& face = faceFor(typefaceName);
    // Copies the embedded bytes into a new block on each call.
    return {face.data, (size_t)face.size};
}

juce::Typeface::Ptr QvCLAF_Base::getTypefaceForFont(const juce::Font& font)
{
    // No cache here: the framework's typeface cache keeps each face once created.
    const auto& face = faceFor(font.getTypefaceName());
    return juce::Typeface::createSystemTypefaceFor(face.data, (size_t)face.size);
}

float QvCLAF_Base::bubbleArrowBaseWidth(juce::Rectangle<float> body)
{
    // A 100 by 40 body gives min(15, 20, 8) = 8.
    return juce::jmin(15.0f, body.getWidth() * 0.2f, body.getHeight() * 0.2f);
}

void QvCLAF_Base::drawBubble(juce::Graphics& g, juce::BubbleComponent& comp, const juce::Point<float>& tip,
                             const juce::Rectangle<float>& body)
{
    bubblePath.clear();
    // The body is inset half a pixel per side so the 1-pixel stroke stays inside it; width and
    // height are clamped at zero for bodies under a pixel.
    const juce::Rectangle<float> bodyArea(body.getX() + 0.5f, body.getY() + 0.5f,
                                          juce::jmax(0.0f, body.getWidth() - 1.0f),
                                          juce::jmax(0.0f, body.getHeight() - 1.0f));
    const juce::Rectangle<float> tipArea(tip.x, tip.y, 1.0f, 1.0f);
    // maxArea bounds where the arrow may reach; an empty body leaves only the 1-pixel square at
    // the tip.
    const auto maxArea = body.isEmpty() ? tipArea : body.getUnion(tipArea);

    bubblePath.addBubble(bodyArea, maxArea, tip, 1.0f, bubbleArrowBaseWidth(body));

    g.setColour(comp.findColour(juce::BubbleComponent::backgroundColourId));
    g.fillPath(bubblePath);
    g.setColour(comp.findColour(juce::BubbleComponent::outlineColourId));
    g.strokePath(bubblePath, juce::PathStrokeType(1.0f));
}

void QvCLAF_Base::drawLasso(juce::Graphics& g, juce::Component& lasso)
{
    g.fillAll(lasso.findColour(0x1000440));
    g.setColour(lasso.findColour(0x1000441));
    g.drawRect(lasso.getLocalBounds(), 1);
}

int QvCLAF_Base::getPopupMenuBorderSize()
{
    return 0;
}

juce::Font QvCLAF_Base::getSliderPopupFont(juce::Slider& slider)
{
    // proportionOfHeight rounds to a whole number, so a 47-pixel slider gives a point height of 9.
    return juce::Font("Robot Bold", 10.0f, juce::Font::bold)
        .withPointHeight((float)slider.proportionOfHeight(0.2f));
}

void QvCLAF_Base::drawButtonShape(juce::Graphics& g, const juce::Path& outline, juce::Colour baseColour,
                                  float height)
{
    // A zero height would divide by zero in the highlight transform below, so nothing is drawn.
    if (height <= 0.0f)
        return;

    const auto brightness = baseColour.getBrightness();
    const auto alpha = baseColour.getFloatAlpha();
    // The same rounded path, corner radius 2, is used for the fill and both strokes.
    const auto rounded = outline.createPathWithRoundedCorners(2.0f);

    g.setGradientFill(juce::ColourGradient(baseColour.brighter(0.06f), 0.0f, 0.0f, baseColour.darker(0.28f),
                                           0.0f, height, false));
    g.fillPath(rounded);

    // Highlight alpha grows with brightness squared: a fully opaque white base gives 0.4, a base
    // of brightness 0.5 gives 0.1.
    g.setColour(juce::Colours::white.withAlpha(0.4f * alpha * brightness * brightness));
    // Shifted down 1 pixel and squeezed by (height - 1.6) / height, the highlight sits inside the
    // top edge; height 20 gives a scale of 0.92.
    g.strokePath(rounded, juce::PathStrokeType(1.0f),
                 juce::AffineTransform::translation(0.0f, 1.0f).scaled(1.0f, (height - 1.6f) / height));

    g.setColour(juce::Colours::black.withAlpha(0.4f * alpha));
    g.strokePath(rounded, juce::PathStrokeType(1.0f));
}
