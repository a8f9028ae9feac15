/*
 * Tests the shared base look: which embedded typeface each font name resolves to, and that the
 * shared main-default holder stays the framework default until its last holder is gone. It also
 * checks the sizes and colours of slider popups, bubbles, lassos and button shapes. The embedded
 * SVG and binary path icons are parsed and measured against their 512-unit box. Most tests paint
 * through record() and then inspect the captured operations, or the glyphs pulled from them.
 */
#include "LafTestKit.h"

#include "laf/QvCLAF_Base.h"
#include "laf/QvIconPaths.h"
#include "QvTarvexData.h"

using namespace LafTestKit;

namespace
{
// One row of the alias table: the font name and style flags passed in, and the family and face
// style the returned typeface must report.
struct AliasCase
{
    const char* name;
    int style; // juce::Font style flags
    const char* family;
    const char* faceStyle;
};
} // namespace

class TypefaceAliases : public LafTest
{
};

TEST_F(TypefaceAliases, EachNameMapsToItsEmbeddedFaceAndEveryOtherNameToRobotoMedium)
{
    // Matching is exact. A change of case, a trailing space or a near name such as SemiBold falls
    // through to Roboto Medium, as do the empty name and unrelated families.
    const AliasCase cases[] = {
        {"Robot Bold", juce::Font::bold, "Roboto", "Bold"},
        {"Robot Black", juce::Font::bold, "Roboto", "Black"},
        {"Robot Medium", juce::Font::bold, "Roboto", "Medium"},
        {"Robot Medium Italic", juce::Font::plain, "Roboto", "Medium Italic"},
        {"Robot Regular", juce::Font::bold, "Roboto", "Regular"},
        {"Robot Bold Italic", juce::Font::bold, "Roboto", "Bold Italic"},
        {"Gloria", juce::Font::plain, "Gloria Hallelujah", "Regular"},
        // Style flags are not read: weight and slant come from the alias alone.
        {"Robot Medium", juce::Font::bold | juce::Font::italic, "Roboto", "Medium"},
        {"Robot Regular", juce::Font::italic, "Roboto", "Regular"},
        // Not aliases: Roboto Medium.
        {"Robot SemiBold", juce::Font::bold, "Roboto", "Medium"},
        {"Robot Semi Bold", juce::Font::bold, "Roboto", "Medium"},
        {"robot bold", juce::Font::bold, "Roboto", "Medium"},
        {"Robot Bold ", juce::Font::bold, "Roboto", "Medium"},
        {"", juce::Font::plain, "Roboto", "Medium"},
        {"Arial", juce::Font::plain, "Roboto", "Medium"},
    };

    QvCLAF_Base laf;
    for (const auto& c : cases)
    {
        // Tags any failure below with the alias name, since every row shares the same assertion
        // lines.
        SCOPED_TRACE(c.name);
        const auto face = laf.getTypefaceForFont(juce::Font(c.name, 12.0f, c.style));
        // ASSERT ends the test before a null face would be dereferenced on the next lines.
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->getName(), c.family);
        EXPECT_EQ(face->getStyle(), c.faceStyle);
    }

    // The platform's default sans, serif and monospaced names are not aliases either, so they too
    // must resolve to the Medium face; only the style is checked.
    for (auto name : {juce::Font::getDefaultSansSerifFontName(), juce::Font::getDefaultSerifFontName(),
                      juce::Font::getDefaultMonospacedFontName()})
    {
        const auto face = laf.getTypefaceForFont(juce::Font(name, 12.0f, juce::Font::plain));
        EXPECT_EQ(face->getStyle(), "Medium") << name;
    }
}

TEST_F(TypefaceAliases, TextDrawnWhileTheMainLookIsDefaultUsesTheAliasedFaces)
{
    // The framework asks the default look for faces; the per-control looks are never asked.
    const auto ops = record(100, 30,
                            [](juce::Graphics& g)
                            {
                                g.setFont(juce::Font("Robot Black", 20.0f, juce::Font::bold));
                                g.drawText("Ab", 0, 0, 50, 30, juce::Justification::centred);
                                g.setFont(juce::Font(20.0f));
                                g.drawText("Ab", 50, 0, 50, 30, juce::Justification::centred);
                            });
    // Each "Ab" yields two glyphs, so glyph 0 is the first letter of the aliased draw and glyph 2
    // the first letter of the default-font draw.
    const auto gl = glyphs(ops);
    ASSERT_EQ(gl.size(), 4u);
    EXPECT_EQ(gl[0].typefaceStyle, "Black");
    EXPECT_EQ(gl[2].typefaceFamily, "Roboto");
    EXPECT_EQ(gl[2].typefaceStyle, "Medium");
}

TEST(QvCLAF_MainDefault, StaysTheDefaultUntilTheLastHolderGoesWhateverTheOrder)
{
    // SharedResourcePointer hands every holder the same QvCLAF_MainDefault instance and deletes it
    // with the last holder, so both holders must report one look object.
    auto first = std::make_unique<juce::SharedResourcePointer<QvCLAF_MainDefault>>();
    auto* main = &(*first)->getLookAndFeel();
    auto second = std::make_unique<juce::SharedResourcePointer<QvCLAF_MainDefault>>();
    EXPECT_EQ(&(*second)->getLookAndFeel(), main);
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), main);

    first.reset(); // the editor that opened first closes first
    // One holder is still alive, so the shared instance and its default registration must survive
    // the first release.
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), main);

    second.reset();
    // After the last release the framework default must no longer be any QvCLAF_Base look.
    EXPECT_EQ(dynamic_cast<QvCLAF_Base*>(&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);
}

TEST(QvCLAF_Base, SliderPopupFontIsRobotBoldAtAFifthOfTheHeightRounded)
{
    QvCLAF_Base laf;
    juce::Slider s;
    // Point height is the slider height divided by five and rounded: 23 gives 4.6 and so 5, 22
    // gives 4.4 and so 4, and 100 gives 20.
    for (auto [h, points] : {std::pair{23, 5.0f}, std::pair{22, 4.0f}, std::pair{100, 20.0f}})
    {
        s.setSize(50, h);
        const auto f = laf.getSliderPopupFont(s);
        EXPECT_EQ(f.getTypefaceName(), "Robot Bold");
        EXPECT_TRUE(f.isBold());
        EXPECT_NEAR(pointHeightOf(f), points, 1e-3f) << h;
    }
}

TEST(QvCLAF_Base, BubbleArrowBaseIsAFifthOfTheSmallerSideAtMost15)
{
    // The base is a fifth of the smaller side, capped at 15: 200 by 40 gives 40 / 5 = 8, 100 by
    // 100 gives 20 capped to 15, and an empty rectangle gives 0.
    EXPECT_FLOAT_EQ(QvCLAF_Base::bubbleArrowBaseWidth({0, 0, 200, 40}), 8.0f);
    EXPECT_FLOAT_EQ(QvCLAF_Base::bubbleArrowBaseWidth({0, 0, 100, 100}), 15.0f);
    EXPECT_FLOAT_EQ(QvCLAF_Base::bubbleArrowBaseWidth({0, 0, 0, 0}), 0.0f);
}

TEST(QvCLAF_Base, BubbleAndLassoTakeTheComponentsColours)
{
    QvCLAF_Base laf;
    struct Bubble : juce::BubbleComponent
    {
        void getContentSize(int& w, int& h) override { w = h = 10; }
        void paintContent(juce::Graphics&, int, int) override {}
    } bubble;
    bubble.setColour(juce::BubbleComponent::backgroundColourId, red);
    bubble.setColour(juce::BubbleComponent::outlineColourId, blue);
    // The zero-sized body checks that both the fill and the outline colour are still drawn when
    // the body has no area.
    for (auto body : {juce::Rectangle<float>(10, 10, 200, 40), juce::Rectangle<float>(10, 10, 0, 0)})
    {
        const auto ops = record(250, 80,
                                [&](juce::Graphics& g) {
                                    laf.drawBubble(g, bubble, {100.0f, 70.0f}, body);
                                });
        EXPECT_TRUE(anyFillIn(ops, red));
        EXPECT_TRUE(anyFillIn(ops, blue));
    }

    juce::Component lasso;
    lasso.setSize(30, 20);
    // The lasso must draw with the two colours set on the component itself under these ids.
    lasso.setColour(0x1000440, green);
    lasso.setColour(0x1000441, yellow);
    const auto ops = record(30, 20, [&](juce::Graphics& g) { laf.drawLasso(g, lasso); });
    EXPECT_TRUE(anyFillIn(ops, green));
    EXPECT_TRUE(anyFillIn(ops, yellow));
    EXPECT_EQ(laf.getPopupMenuBorderSize(), 0);
}

TEST(QvCLAF_Base, ButtonShapeEdgesFadeWithAlphaAndBrightness)
{
    QvCLAF_Base laf;
    juce::Path outline;
    // A rounded outline inset by half a pixel in a 60 by 24 image, drawn with a height of 23 that
    // matches the outline's own height.
    outline.addRoundedRectangle(0.5f, 0.5f, 59.0f, 23.0f, 4.0f);

    auto opsFor = [&](juce::Colour c)
    { return record(60, 24, [&](juce::Graphics& g) { laf.drawButtonShape(g, outline, c, 23.0f); }); };

    const auto grey = opsFor(juce::Colour(0xff808080));
    // Exactly three operations are expected: the gradient body, then a white light edge, then a
    // black dark edge.
    ASSERT_EQ(grey.size(), 3u);
    EXPECT_TRUE(grey[0].gradient);
    const auto b = juce::Colour(0xff808080).getBrightness();
    // The light edge's alpha is 0.4 times brightness squared. For 0x808080 the brightness is
    // 128/255, about 0.5, so the alpha is roughly 0.1.
    EXPECT_EQ(grey[1].colour, juce::Colours::white.withAlpha(0.4f * b * b));
    EXPECT_EQ(grey[2].colour, juce::Colours::black.withAlpha(0.4f));

    const auto black = opsFor(juce::Colours::black);
    EXPECT_EQ(black[1].colour.getAlpha(), 0); // brightness 0: no light edge

    // With a fully transparent colour, every non-gradient edge must end with zero alpha, even the
    // black edge that is 0.4 for an opaque colour.
    for (const auto& op : opsFor(juce::Colours::transparentBlack))
    {
        if (!op.gradient)
        {
            EXPECT_EQ(op.colour.getAlpha(), 0);
        }
    }
}

TEST(EmbeddedImages, SvgsParseWithTheExactFillsThatCallersRecolour)
{
    struct Case
    {
        const char* data;
        int size;
        juce::Colour fill;
        const char* styleFill;
    };
    const Case cases[] = {
        {QvTarvexData::info_svg, QvTarvexData::info_svgSize, juce::Colours::white,
         "fill: rgb(255, 255, 255)"},
        {QvTarvexData::lockclose_svg, QvTarvexData::lockclose_svgSize, juce::Colour(0xff4b4b4b),
         "fill: rgb(75, 75, 75)"},
        {QvTarvexData::lockopen_svg, QvTarvexData::lockopen_svgSize, juce::Colour(0xff4b4b4b),
         "fill: rgb(75, 75, 75)"},
    };

    for (const auto& c : cases)
    {
        // The size bounds the string, so the text ends at the embedded length rather than at a
        // terminator.
        const juce::String text(juce::CharPointer_UTF8(c.data), (size_t)c.size);
        // These raw-text checks pin the 512 viewBox, the class-based fill and the inline style
        // fill that the expected path colour comes from.
        EXPECT_TRUE(text.contains("viewBox=\"0 0 512 512\""));
        EXPECT_TRUE(text.contains(".st0{fill:#4B4B4B;}"));
        EXPECT_TRUE(text.contains(c.styleFill));

        auto xml = juce::parseXML(text);
        ASSERT_NE(xml, nullptr);
        auto drawable = juce::Drawable::createFromSVG(*xml);
        ASSERT_NE(drawable, nullptr);

        // One filled path of the given colour, filling most of the 512 box.
        std::vector<juce::DrawablePath*> paths;
        // Walks the drawable tree depth first and collects every DrawablePath. A std::function is
        // used because a lambda cannot call itself by name.
        std::function<void(juce::Component&)> collect = [&](juce::Component& comp)
        {
            if (auto* p = dynamic_cast<juce::DrawablePath*>(&comp))
                paths.push_back(p);
            for (auto* child : comp.getChildren())
                collect(*child);
        };
        collect(*drawable);
        // Exactly one path is expected. Its bounds must run from the top to the bottom of the 512
        // box and be at least 380 wide.
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_EQ(paths[0]->getFill().colour, c.fill);
        const auto bounds = paths[0]->getPath().getBounds();
        EXPECT_GE(bounds.getWidth(), 380.0f);
        EXPECT_NEAR(bounds.getBottom(), 512.0f, 1.0f);
        EXPECT_NEAR(bounds.getY(), 0.0f, 1.0f);
    }
}

TEST(EmbeddedImages, PathIconsLoadAsClosedShapesInThe512Box)
{
    struct Case
    {
        const unsigned char* data;
        size_t size;
        int subPaths;
    };
    for (auto c : {Case{QvIconPaths::svg_redo, QvIconPaths::svg_redo_size, 1},
                   Case{QvIconPaths::svg_lock_close, QvIconPaths::svg_lock_close_size, 3},
                   Case{QvIconPaths::svg_lock_open, QvIconPaths::svg_lock_open_size, 2}})
    {
        juce::Path p;
        // loadPathFromData reads JUCE's binary path format, as written by Path::writePathToStream.
        p.loadPathFromData(c.data, c.size);
        EXPECT_TRUE(p.isUsingNonZeroWinding());
        const auto b = p.getBounds();
        // The bounds may overrun the 0 to 512 box by at most half a unit on any checked side.
        EXPECT_GE(b.getX(), -0.5f);
        EXPECT_LE(b.getRight(), 512.5f);
        EXPECT_LE(b.getBottom(), 512.5f);
        EXPECT_GT(b.getWidth(), 380.0f);

        int starts = 0;
        // Each startNewSubPath element begins a sub-path, so the count gives how many separate
        // outlines the icon holds: one for redo, three and two for the padlocks.
        for (juce::Path::Iterator it(p); it.next();)
            starts += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;
        EXPECT_EQ(starts, c.subPaths);
    }

    // The redo arrow's tip points down near (472, 432); the padlock keyhole is a hole, not ink.
    juce::Path redo, lock;
    redo.loadPathFromData(QvIconPaths::svg_redo, QvIconPaths::svg_redo_size);
    EXPECT_NEAR(redo.getBounds().getBottom(), 432.0f, 1.0f);
    lock.loadPathFromData(QvIconPaths::svg_lock_close, QvIconPaths::svg_lock_close_size);
    // A point near the lower left corner must lie in the padlock body.
    EXPECT_TRUE(lock.contains(60.0f, 490.0f));
    EXPECT_FALSE(lock.contains(256.0f, 332.0f)); // keyhole
    EXPECT_FALSE(lock.contains(256.0f, 150.0f)); // inside the shackle
    EXPECT_TRUE(lock.contains(256.0f, 20.0f));   // the shackle's top
}
