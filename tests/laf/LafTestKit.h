#pragma once

#include "laf/QvCLAF_MainDefault.h"

#include <JuceHeader.h>
#include <gtest/gtest.h>
#include <vector>

/** Drawing helpers for the look-and-feel tests: a software renderer that also records what a look fills (area
    and colour) and which glyphs it draws (font and position), so tests can check geometry and colours without
    comparing pixels. */
namespace LafTestKit
{
/** A font's size in points (the framework keeps the height-to-points factor private). */
inline float pointHeightOf(const juce::Font& font)
{
    return font.getHeight() / juce::Font(font).withPointHeight(1.0f).getHeight();
}

struct Op
{
    enum Kind
    {
        rect,
        path,
        glyph
    } kind = rect;
    juce::Rectangle<float> bounds; // in the drawn component's coordinates
    juce::Colour colour;           // transparent black for gradients and images
    bool gradient = false;
    float pointHeight = 0.0f, fontHeight = 0.0f; // glyphs only
    juce::String typefaceStyle, typefaceFamily;
};

class RecordingRenderer : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    explicit RecordingRenderer(const juce::Image& image)
        : juce::LowLevelGraphicsSoftwareRenderer(image)
    {
    }

    std::vector<Op> ops;

    void setFill(const juce::FillType& f) override
    {
        fill = f;
        LowLevelGraphicsSoftwareRenderer::setFill(f);
    }
    void saveState() override
    {
        fills.push_back(fill);
        LowLevelGraphicsSoftwareRenderer::saveState();
    }
    void restoreState() override
    {
        if (!fills.empty())
        {
            fill = fills.back();
            fills.pop_back();
        }
        LowLevelGraphicsSoftwareRenderer::restoreState();
    }
    void fillRect(const juce::Rectangle<int>& r, bool replace) override
    {
        record(Op::rect, r.toFloat());
        LowLevelGraphicsSoftwareRenderer::fillRect(r, replace);
    }
    void fillRect(const juce::Rectangle<float>& r) override
    {
        record(Op::rect, r);
        LowLevelGraphicsSoftwareRenderer::fillRect(r);
    }
    void fillRectList(const juce::RectangleList<float>& list) override
    {
        for (auto r : list)
            record(Op::rect, r);
        LowLevelGraphicsSoftwareRenderer::fillRectList(list);
    }
    void fillPath(const juce::Path& p, const juce::AffineTransform& t) override
    {
        record(Op::path, p.getBoundsTransformed(t));
        LowLevelGraphicsSoftwareRenderer::fillPath(p, t);
    }
    void drawGlyph(int glyph, const juce::AffineTransform& t) override
    {
        const auto& font = getFont();
        Op op;
        op.kind = Op::glyph;
        op.bounds = {t.getTranslationX(), t.getTranslationY(), 0.0f, 0.0f};
        op.colour = currentColour();
        op.pointHeight = pointHeightOf(font);
        op.fontHeight = font.getHeight();
        if (auto face = font.getTypefacePtr())
        {
            op.typefaceStyle = face->getStyle();
            op.typefaceFamily = face->getName();
        }
        ops.push_back(op);
        LowLevelGraphicsSoftwareRenderer::drawGlyph(glyph, t);
    }

private:
    juce::Colour currentColour() const { return fill.isColour() ? fill.colour : juce::Colour(); }
    void record(Op::Kind kind, juce::Rectangle<float> r)
    {
        Op op;
        op.kind = kind;
        op.bounds = r;
        op.colour = currentColour();
        op.gradient = fill.isGradient();
        ops.push_back(op);
    }

    juce::FillType fill;
    std::vector<juce::FillType> fills;
};

/** Renders `draw(g)` into a fresh ARGB image of the given size and returns the recorded operations. */
template <typename Fn> std::vector<Op> record(int w, int h, Fn&& draw, juce::Image* keep = nullptr)
{
    juce::Image image(juce::Image::ARGB, juce::jmax(1, w), juce::jmax(1, h), true);
    RecordingRenderer renderer(image);
    {
        juce::Graphics g(renderer);
        draw(g);
    }
    if (keep != nullptr)
        *keep = image;
    return renderer.ops;
}

inline std::vector<Op> glyphs(const std::vector<Op>& ops)
{
    std::vector<Op> out;
    for (const auto& op : ops)
        if (op.kind == Op::glyph)
            out.push_back(op);
    return out;
}

inline std::vector<Op> fills(const std::vector<Op>& ops)
{
    std::vector<Op> out;
    for (const auto& op : ops)
        if (op.kind != Op::glyph)
            out.push_back(op);
    return out;
}

inline bool anyFillIn(const std::vector<Op>& ops, juce::Colour c)
{
    for (const auto& op : ops)
        if (op.kind != Op::glyph && op.colour == c)
            return true;
    return false;
}

/** Keeps the plug-in's main look as the process default, so fonts resolve through the typeface aliases. */
class LafTest : public ::testing::Test
{
protected:
    juce::SharedResourcePointer<QvCLAF_MainDefault> mainDefault;
};

/** Paints a text button the way the framework does: background, then text. */
inline std::vector<Op> paintButton(juce::LookAndFeel& laf, juce::TextButton& b, bool over, bool down,
                                   juce::Image* keep = nullptr)
{
    return record(
        b.getWidth(), b.getHeight(),
        [&](juce::Graphics& g)
        {
            const auto bg = b.findColour(b.getToggleState() ? juce::TextButton::buttonOnColourId
                                                            : juce::TextButton::buttonColourId);
            laf.drawButtonBackground(g, b, bg, over || down, down);
            laf.drawButtonText(g, b, over || down, down);
        },
        keep);
}

/** The text that the glyphs spell (glyphs drawn by `drawFittedText` carry no characters, so this counts
 * them). */
inline size_t glyphCount(const std::vector<Op>& ops)
{
    return glyphs(ops).size();
}

/** All the buttons of an alert window, in the order they were added. */
inline juce::Array<juce::TextButton*> buttonsOf(juce::Component& window)
{
    juce::Array<juce::TextButton*> out;
    for (auto* child : window.getChildren())
        if (auto* b = dynamic_cast<juce::TextButton*>(child))
            out.add(b);
    return out;
}

/** Colours that the tests set on controls, distinct from one another and from the default scheme. */
const juce::Colour red{0xffff0000}, green{0xff00ff00}, blue{0xff0000ff}, yellow{0xffffff00}, cyan{0xff00ffff},
    magenta{0xffff00ff}, grey{0xff808080};

inline void colourButton(juce::Button& b)
{
    b.setColour(juce::TextButton::buttonColourId, red);
    b.setColour(juce::TextButton::buttonOnColourId, green);
    b.setColour(juce::TextButton::textColourOffId, blue);
    b.setColour(juce::TextButton::textColourOnId, yellow);
}
} // namespace LafTestKit
