// Every look drawn through a real control, at several sizes and in every state it distinguishes: nothing may
// crash or assert. With QVT_LAF_SHEET set to a file name, the run also writes a contact sheet (PNG) of all
// looks.

#include "LafTestKit.h"

#include "laf/QvCLAF_ArrowButton.h"
#include "laf/QvCLAF_CircleLed.h"
#include "laf/QvCLAF_CtrlSlider.h"
#include "laf/QvCLAF_CustomScaleButton.h"
#include "laf/QvCLAF_DarkSeqStepButton.h"
#include "laf/QvCLAF_FlatButton.h"
#include "laf/QvCLAF_FlatButtonMenu.h"
#include "laf/QvCLAF_FlatMenu.h"
#include "laf/QvCLAF_FlatPushButton.h"
#include "laf/QvCLAF_FlatSlider.h"
#include "laf/QvCLAF_GridButton.h"
#include "laf/QvCLAF_GridButton2.h"
#include "laf/QvCLAF_HexaKnob.h"
#include "laf/QvCLAF_HexaSlider.h"
#include "laf/QvCLAF_LfoButton.h"
#include "laf/QvCLAF_LockButton.h"
#include "laf/QvCLAF_LockButton2.h"
#include "laf/QvCLAF_Main.h"
#include "laf/QvCLAF_MenuButton2.h"
#include "laf/QvCLAF_MidiChCombo.h"
#include "laf/QvCLAF_MidiMuteLearnButton.h"
#include "laf/QvCLAF_MinRangeSlider.h"
#include "laf/QvCLAF_ModDepthKnob.h"
#include "laf/QvCLAF_ModSourceButton.h"
#include "laf/QvCLAF_NoteDispLabel2.h"
#include "laf/QvCLAF_NumbBoxSlider.h"
#include "laf/QvCLAF_OctSlider.h"
#include "laf/QvCLAF_OnOffNumbBox.h"
#include "laf/QvCLAF_OutlinedParamLabel.h"
#include "laf/QvCLAF_PatternMidiButton.h"
#include "laf/QvCLAF_PowerButton.h"
#include "laf/QvCLAF_RndRstButton.h"
#include "laf/QvCLAF_StepBehaveButton.h"
#include "laf/QvCLAF_StepButton.h"
#include "laf/QvCLAF_StepLed.h"
#include "laf/QvCLAF_StepLed2.h"
#include "laf/QvCLAF_StepLedLabel.h"
#include "laf/QvCLAF_StepNumbLabel.h"
#include "laf/QvCLAF_StepRecButton.h"
#include "laf/QvCLAF_TextLabel.h"
#include "laf/QvCLAF_TooltipLabel.h"
#include "laf/QvCLAF_UndoRedoButton.h"
#include "laf/QvCLAF_VeloSlider.h"
#include "laf/QvCLAF_VerticalSlider.h"
#include "laf/QvIconPaths.h"
#include "laf/QvTarvex_CLAF_Knob1.h"
#include "laf/QvTarvex_CLAF_Knob2.h"
#include "laf/QvTarvex_CLAF_NoteDispLabel.h"
#include "laf/QvTarvex_CLAF_SeqModeButton.h"
#include "QvTarvexData.h"

#include <cstdlib>
#include <functional>

using namespace LafTestKit;

namespace
{
// The gallery draws its own knob angles from this constant, matching the ones used in
// KnobLooksTest.
constexpr float galleryPi = juce::MathConstants<float>::pi;

// A palette close to the editor's: dark panels, one accent, light text.
const juce::Colour panel{0xff1d2026}, accent{0xffff8a1f}, dim{0xff3a3f48}, text{0xffd8dce2}, dark{0xff101214};

// The state order also sets the column order on the contact sheet, and numStates is the count of
// the states before it.
enum State
{
    stateOff,
    stateOn,
    over,
    down,
    disabled,
    numStates
};
// Names are indexed by State, so this array must stay in the enum's order.
const char* const stateNames[] = {"off", "on", "over", "down", "disabled"};

// The look and the control are built by factories, so each test makes fresh instances. w and h are
// the natural size used for the sheet and the first render.
struct Entry
{
    // Used both as the SCOPED_TRACE label and as the row caption on the sheet.
    const char* name;
    std::function<std::unique_ptr<juce::LookAndFeel>()> makeLook;
    std::function<std::unique_ptr<juce::Component>()> makeControl;
    int w, h;
};

// The name and component ID are given as passed, so an entry can set them, as the undo entry sets
// its ID to "undo".
std::unique_ptr<juce::Component> button(const juce::String& caption, const juce::String& name = {},
                                        const juce::String& id = {})
{
    auto b = std::make_unique<juce::TextButton>(caption);
    b->setName(name);
    b->setComponentID(id);
    b->setColour(juce::TextButton::buttonColourId, dim);
    b->setColour(juce::TextButton::buttonOnColourId, accent);
    b->setColour(juce::TextButton::textColourOffId, text);
    b->setColour(juce::TextButton::textColourOnId, dark);
    return b;
}

// The rotary angles are set on the slider itself because painting through paintEntireComponent
// takes them from the slider. stopAtEnd is true.
std::unique_ptr<juce::Component> slider(juce::Slider::SliderStyle style, const juce::String& name, double min,
                                        double max, float start = 1.3f * galleryPi,
                                        float end = 2.7f * galleryPi)
{
    auto s = std::make_unique<juce::Slider>(style, juce::Slider::NoTextBox);
    s->setName(name);
    s->setRange(min, max);
    s->setRotaryParameters(start, end, true);
    s->setColour(juce::Slider::backgroundColourId, dim);
    s->setColour(juce::Slider::thumbColourId, text);
    s->setColour(juce::Slider::trackColourId, accent);
    s->setColour(juce::Slider::rotarySliderFillColourId, accent);
    s->setColour(juce::Slider::rotarySliderOutlineColourId, text);
    s->setColour(juce::Slider::textBoxTextColourId, text);
    s->setColour(juce::Slider::textBoxHighlightColourId, accent);
    s->setColour(juce::Slider::textBoxOutlineColourId, dim);
    return s;
}

std::unique_ptr<juce::Component> label(const juce::String& t)
{
    auto l = std::make_unique<juce::Label>("label", t);
    l->setColour(juce::Label::backgroundColourId, dim);
    l->setColour(juce::Label::textColourId, text);
    return l;
}

// Items get IDs from 1, and setText selects the item whose text matches, so the control shows a
// real selection.
std::unique_ptr<juce::Component> combo(const juce::String& selected)
{
    auto c = std::make_unique<juce::ComboBox>();
    c->addItemList({"1", "2", "16", "Minor", "x2"}, 1);
    c->setText(selected, juce::dontSendNotification);
    c->setColour(juce::ComboBox::backgroundColourId, panel);
    c->setColour(juce::ComboBox::outlineColourId, dim);
    c->setColour(juce::ComboBox::textColourId, text);
    return c;
}

// Returns a factory instead of an instance, so a look can be built anew for each test run.
template <typename Look> std::function<std::unique_ptr<juce::LookAndFeel>()> look()
{
    return [] { return std::make_unique<Look>(); };
}

// Some looks appear twice with different captions, such as MenuButton2 with "Preset" and ">" and
// LfoButton with "Rnd" and "Sin", so both captions are drawn.
std::vector<Entry> gallery()
{
    using S = juce::Slider;
    return {
        {"QvCLAF_Main", look<QvCLAF_Main>(), [] { return button("OK"); }, 60, 28},
        {"QvCLAF_FlatButton", look<QvCLAF_FlatButton>(), [] { return button("1/16"); }, 50, 22},
        {"QvCLAF_FlatPushButton", look<QvCLAF_FlatPushButton>(), [] { return button("ReSync"); }, 60, 22},
        {"QvCLAF_PowerButton", look<QvCLAF_PowerButton>(), [] { return button(""); }, 26, 26},
        {"QvCLAF_ArrowButton", look<QvCLAF_ArrowButton>(), [] { return button("<"); }, 40, 20},
        {"QvCLAF_MenuButton2", look<QvCLAF_MenuButton2>(), [] { return button("Preset"); }, 70, 24},
        {"QvCLAF_MenuButton2 >", look<QvCLAF_MenuButton2>(), [] { return button(">"); }, 24, 24},
        {"QvCLAF_UndoRedoButton", look<QvCLAF_UndoRedoButton>(), [] { return button("", "", "undo"); }, 36,
         24},
        {"QvCLAF_MidiMuteLearnButton", look<QvCLAF_MidiMuteLearnButton>(), [] { return button("LEARN"); }, 60,
         24},
        {"QvCLAF_RndRstButton", look<QvCLAF_RndRstButton>(), [] { return button("R"); }, 20, 20},
        {"QvCLAF_StepRecButton", look<QvCLAF_StepRecButton>(), [] { return button("7"); }, 50, 90},
        {"QvCLAF_StepButton", look<QvCLAF_StepButton>(), [] { return button("x2"); }, 30, 24},
        {"QvCLAF_StepBehaveButton", look<QvCLAF_StepBehaveButton>(), [] { return button("2"); }, 40, 20},
        {"QvCLAF_DarkSeqStepButton", look<QvCLAF_DarkSeqStepButton>(), [] { return button("Skip"); }, 40, 20},
        {"QvTarvex_CLAF_SeqModeButton", look<QvTarvex_CLAF_SeqModeButton>(), [] { return button("Acid"); },
         60, 22},
        {"QvCLAF_GridButton", look<QvCLAF_GridButton>(), [] { return button(""); }, 24, 24},
        {"QvCLAF_GridButton2", look<QvCLAF_GridButton2>(), [] { return button("5"); }, 30, 40},
        {"QvCLAF_PatternMidiButton", look<QvCLAF_PatternMidiButton>(), [] { return button(""); }, 50, 40},
        {"QvCLAF_CustomScaleButton", look<QvCLAF_CustomScaleButton>(), [] { return button(""); }, 24, 30},
        {"QvCLAF_LfoButton", look<QvCLAF_LfoButton>(), [] { return button("Rnd"); }, 30, 30},
        {"QvCLAF_LfoButton Sin", look<QvCLAF_LfoButton>(), [] { return button("Sin"); }, 30, 30},
        {"QvCLAF_ModSourceButton", look<QvCLAF_ModSourceButton>(), [] { return button(""); }, 50, 40},
        {"QvCLAF_LockButton", look<QvCLAF_LockButton>(), [] { return button(""); }, 60, 20},
        {"QvCLAF_LockButton2", look<QvCLAF_LockButton2>(), [] { return button(""); }, 40, 18},
        {"QvTarvex_CLAF_Knob1", look<QvTarvex_CLAF_Knob1>(),
         [] { return slider(S::RotaryHorizontalVerticalDrag, "Gate", 0, 1); }, 60, 100},
        {"QvTarvex_CLAF_Knob2", look<QvTarvex_CLAF_Knob2>(),
         [] { return slider(S::RotaryHorizontalVerticalDrag, "", 0, 1); }, 41, 60},
        {"QvCLAF_HexaKnob", look<QvCLAF_HexaKnob>(),
         []
         { return slider(S::RotaryHorizontalVerticalDrag, "", 0, 1, 1.25f * galleryPi, 2.75f * galleryPi); },
         60, 60},
        {"QvCLAF_ModDepthKnob", look<QvCLAF_ModDepthKnob>(),
         []
         { return slider(S::RotaryHorizontalVerticalDrag, "", -1, 1, 1.05f * galleryPi, 2.95f * galleryPi); },
         44, 44},
        {"QvCLAF_NumbBoxSlider", look<QvCLAF_NumbBoxSlider>(),
         [] { return slider(S::RotaryHorizontalVerticalDrag, "transp", 0, 24); }, 70, 22},
        {"QvCLAF_MinRangeSlider", look<QvCLAF_MinRangeSlider>(),
         [] { return slider(S::RotaryHorizontalVerticalDrag, "Min", 0, 1); }, 100, 20},
        {"QvCLAF_OnOffNumbBox", look<QvCLAF_OnOffNumbBox>(),
         [] { return slider(S::RotaryHorizontalVerticalDrag, "On Value ", 0, 1); }, 100, 20},
        {"QvCLAF_VeloSlider", look<QvCLAF_VeloSlider>(), [] { return slider(S::LinearBar, "", 0, 1); }, 40,
         30},
        {"QvCLAF_VerticalSlider", look<QvCLAF_VerticalSlider>(),
         [] { return slider(S::LinearVertical, "Vel", 0, 1); }, 40, 100},
        {"QvCLAF_OctSlider", look<QvCLAF_OctSlider>(), [] { return slider(S::LinearHorizontal, "", 0, 4); },
         100, 14},
        {"QvCLAF_CtrlSlider", look<QvCLAF_CtrlSlider>(), [] { return slider(S::LinearHorizontal, "", 0, 4); },
         60, 14},
        {"QvCLAF_HexaSlider", look<QvCLAF_HexaSlider>(), [] { return slider(S::LinearVertical, "", 0, 1); },
         30, 100},
        {"QvCLAF_FlatSlider", look<QvCLAF_FlatSlider>(),
         [] { return slider(S::LinearBarVertical, "", 0, 1); }, 20, 80},
        {"QvTarvex_CLAF_NoteDispLabel", look<QvTarvex_CLAF_NoteDispLabel>(), [] { return label("C#"); }, 40,
         20},
        {"QvCLAF_NoteDispLabel2", look<QvCLAF_NoteDispLabel2>(), [] { return label("D#3"); }, 40, 20},
        {"QvCLAF_CircleLed", look<QvCLAF_CircleLed>(), [] { return label("3"); }, 50, 50},
        {"QvCLAF_TextLabel", look<QvCLAF_TextLabel>(), [] { return label("Pitch"); }, 60, 20},
        {"QvCLAF_TooltipLabel", look<QvCLAF_TooltipLabel>(), [] { return label("master clock speed"); }, 160,
         20},
        {"QvCLAF_StepLedLabel", look<QvCLAF_StepLedLabel>(), [] { return label(""); }, 20, 10},
        {"QvCLAF_StepLed", look<QvCLAF_StepLed>(), [] { return label(""); }, 20, 20},
        {"QvCLAF_StepLed2", look<QvCLAF_StepLed2>(), [] { return label(""); }, 20, 8},
        {"QvCLAF_OutlinedParamLabel", look<QvCLAF_OutlinedParamLabel>(), [] { return label("Rate"); }, 60,
         20},
        {"QvCLAF_StepNumbLabel", look<QvCLAF_StepNumbLabel>(), [] { return label("12"); }, 30, 20},
        {"QvCLAF_FlatMenu", look<QvCLAF_FlatMenu>(), [] { return combo("Minor"); }, 100, 20},
        {"QvCLAF_MidiChCombo", look<QvCLAF_MidiChCombo>(), [] { return combo("16"); }, 60, 24},
        {"QvCLAF_FlatButtonMenu", look<QvCLAF_FlatButtonMenu>(), [] { return combo("x2"); }, 30, 20},
    };
}

/** Puts a control in a state; sliders show the start, middle and end of their range, lights swap colours. */
void applyState(juce::Component& c, State state)
{
    // Every state except disabled leaves the control enabled, so disabled is the only state that
    // shows the disabled look.
    c.setEnabled(state != disabled);
    if (auto* b = dynamic_cast<juce::Button*>(&c))
    {
        // Only the on state toggles the button on. Over and down show mouse states on a button
        // that is off.
        b->setToggleState(state == stateOn, juce::dontSendNotification);
        b->setState(state == over   ? juce::Button::buttonOver
                    : state == down ? juce::Button::buttonDown
                                    : juce::Button::buttonNormal);
    }
    else if (auto* s = dynamic_cast<juce::Slider*>(&c))
    {
        // off shows the start of the range, on shows the middle, over shows the end, and down and
        // disabled show 0.3 of the way. For QvCLAF_ModDepthKnob's −1..1 range, on gives 0, its
        // centre.
        const double fraction = state == stateOff ? 0.0 : state == stateOn ? 0.5 : state == over ? 1.0 : 0.3;
        s->setValue(s->getMinimum() + fraction * (s->getMaximum() - s->getMinimum()),
                    juce::dontSendNotification);
    }
    else if (auto* l = dynamic_cast<juce::Label*>(&c))
    {
        // Labels have no toggle, so the on state swaps to the accent background with dark text.
        l->setColour(juce::Label::backgroundColourId, state == stateOn ? accent : dim);
        l->setColour(juce::Label::textColourId, state == stateOn ? dark : text);
    }
}

// Paints the whole control into a fresh transparent image. The size is at least 1×1, so the
// zero-size cases still get an image.
juce::Image render(juce::Component& c)
{
    juce::Image image(juce::Image::ARGB, juce::jmax(1, c.getWidth()), juce::jmax(1, c.getHeight()), true);
    juce::Graphics g(image);
    // The second argument ignores the component's alpha, so the image shows what the look draws.
    c.paintEntireComponent(g, true);
    return image;
}

// Draws the icons from both sources in one row, each in a size×size square with 10 pixels between
// squares.
void drawIcons(juce::Graphics& g, int x, int y, int size)
{
    for (auto [data, bytes] : {std::pair{QvTarvexData::info_svg, QvTarvexData::info_svgSize},
                               std::pair{QvTarvexData::lockclose_svg, QvTarvexData::lockclose_svgSize},
                               std::pair{QvTarvexData::lockopen_svg, QvTarvexData::lockopen_svgSize}})
    {
        // SVG text that fails to parse or to convert draws nothing, and the loop goes on.
        if (auto xml = juce::parseXML(juce::String(juce::CharPointer_UTF8(data), (size_t)bytes)))
            if (auto d = juce::Drawable::createFromSVG(*xml))
                d->drawWithin(g, juce::Rectangle<int>(x, y, size, size).toFloat(),
                              juce::RectanglePlacement::centred, 1.0f);
        // x moves on even when an icon failed, so each icon keeps its place in the row.
        x += size + 10;
    }
    for (auto [data, bytes] : {std::pair{QvIconPaths::svg_redo, QvIconPaths::svg_redo_size},
                               std::pair{QvIconPaths::svg_lock_close, QvIconPaths::svg_lock_close_size},
                               std::pair{QvIconPaths::svg_lock_open, QvIconPaths::svg_lock_open_size}})
    {
        juce::Path p;
        // These icons are binary path data rather than SVG text, so they are loaded as a Path and
        // filled in the text colour.
        p.loadPathFromData(data, bytes);
        g.setColour(text);
        // Scaled to fit the square with its proportions kept.
        g.fillPath(p, p.getTransformToScaleToFit(juce::Rectangle<int>(x, y, size, size).toFloat(), true));
        x += size + 10;
    }
}
} // namespace

// Adds nothing to LafTest. It exists so both gallery tests share its main default look.
class LookGallery : public LafTest
{
};

TEST_F(LookGallery, EveryLookDrawsItsControlAtAnySizeAndInEveryState)
{
    // Sizes include zero, a single pixel, extreme thin shapes in both directions and one large
    // size, to reach the looks' small-size and degenerate branches.
    const juce::Point<int> sizes[] = {{0, 0}, {1, 1}, {3, 2}, {2, 30}, {30, 2}, {400, 300}};
    for (const auto& entry : gallery())
    {
        SCOPED_TRACE(entry.name);
        auto laf = entry.makeLook();
        auto control = entry.makeControl();
        // The control holds a raw pointer to the look, so the look is declared first and detached
        // at the end of the loop.
        control->setLookAndFeel(laf.get());
        for (int s = 0; s < numStates; ++s)
        {
            // The state is applied before the resize, so the render at natural size shows it.
            applyState(*control, (State)s);
            control->setSize(entry.w, entry.h);
            // Only the natural-size render is checked for validity. Because render clamps the size
            // to at least 1×1, this holds whenever painting returns.
            EXPECT_TRUE(render(*control).isValid());
            for (auto size : sizes)
            {
                // The renders at the other sizes are discarded. These passes only need to finish
                // without a crash or assertion.
                control->setSize(size.x, size.y);
                render(*control);
            }
        }
        // Detached before the look is destroyed at the end of the iteration.
        control->setLookAndFeel(nullptr);
    }
}

TEST_F(LookGallery, ContactSheetIsWrittenWhenAsked)
{
    // The sheet is written only when the variable is set, so ordinary runs skip it.
    const auto* target = std::getenv("QVT_LAF_SHEET");
    if (target == nullptr)
        GTEST_SKIP() << "set QVT_LAF_SHEET to a PNG file name to write the contact sheet";

    const auto entries = gallery();
    // Each row has a 230-pixel name column followed by one 110-pixel cell per state. Rows start 40
    // pixels down, below the state headers.
    const int nameWidth = 230, cell = 110, rowGap = 10, top = 40;
    // 90 extra pixels hold the icon row. Each entry then adds its height plus a 10-pixel gap.
    int height = top + 90;
    for (const auto& e : entries)
        height += e.h + rowGap;

    // 230 + 5 × 110 + 20 = 800 pixels wide.
    juce::Image sheet(juce::Image::ARGB, nameWidth + numStates * cell + 20, height, true);
    juce::Graphics g(sheet);
    g.fillAll(panel);
    g.setColour(text);
    g.setFont(juce::Font("Robot Bold", 14.0f, juce::Font::bold));
    // The state headers are written across the top, one above each cell column.
    for (int s = 0; s < numStates; ++s)
        g.drawText(stateNames[s], nameWidth + s * cell, 10, cell, 20, juce::Justification::centredLeft);

    int y = top;
    for (const auto& e : entries)
    {
        auto laf = e.makeLook();
        auto control = e.makeControl();
        control->setLookAndFeel(laf.get());
        control->setSize(e.w, e.h);
        g.setColour(text);
        g.setFont(juce::Font("Robot Regular", 13.0f, juce::Font::plain));
        // The row caption is at most 20 tall, so it stays inside short rows.
        g.drawText(e.name, 10, y, nameWidth - 10, juce::jmin(e.h, 20), juce::Justification::centredLeft);
        for (int s = 0; s < numStates; ++s)
        {
            applyState(*control, (State)s);
            // A single control is restyled and re-rendered for each state, and each image goes
            // into its state's column.
            g.drawImageAt(render(*control), nameWidth + s * cell, y);
        }
        control->setLookAndFeel(nullptr);
        // The next row starts below this control's natural height plus the gap.
        y += e.h + rowGap;
    }

    g.setColour(text);
    g.setFont(juce::Font("Gloria", 18.0f, juce::Font::plain));
    g.drawText("Icons (Gloria Hallelujah caption)", 10, y + 10, nameWidth + 40, 30,
               juce::Justification::centredLeft);
    // Icons start 60 pixels past the name column, next to their caption.
    drawIcons(g, nameWidth + 60, y, 64);

    // A relative name is resolved from the working directory.
    juce::File file(juce::File::getCurrentWorkingDirectory().getChildFile(target));
    // The file is deleted first, because FileOutputStream writes onto the end of an existing file
    // rather than replacing it.
    file.deleteFile();
    juce::FileOutputStream out(file);
    // Both the open and the PNG encoding must succeed, or the test fails with no sheet written.
    ASSERT_TRUE(out.openedOk());
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(sheet, out));
}
