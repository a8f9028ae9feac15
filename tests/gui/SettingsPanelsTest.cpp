/*
 * Drives a full editor session to check the settings area: the control inventory and tooltips,
 * which controls offer MIDI learn, and the key display against a reference quantiser. It also
 * covers the custom scale and page switches, chainer slot dimming and lighting, snapshot recall,
 * the command buttons and the layout. Controls are reached by searching the component tree for the
 * settings panel and following its getters. Input goes in either as clicks through the editor or
 * as parameter writes, each followed by a pump of the message loop, so the panels and the core
 * have caught up before the assertions read them.
 */
#include <gtest/gtest.h>
#include <set>
#include "engine/QvRootScaleHandler.h"
#include "gui/QvTarvex_SettingPanel_Main.h"
#include "support/ComponentRender.h"
#include "support/ControlInventory.h"
#include "support/EditorSession.h"
#include "support/MouseDriver.h"

namespace
{
/** The first component of type T below root, depth first. */
template <typename T> T* findBelow(juce::Component& root)
{
    // Pre-order walk: a matching child wins over its own descendants, and earlier siblings'
    // subtrees are searched before later siblings. Returns null when nothing below root matches.
    for (auto* child : root.getChildren())
    {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
        if (auto* found = findBelow<T>(*child))
            return found;
    }
    return nullptr;
}

/** An open editor and its settings area. */
class SettingsPanels : public ::testing::Test
{
protected:
    QvTarvex_SettingPanel_Main& settings()
    {
        // The search runs afresh on each call, so after closeEditor and openEditor the getters
        // reach the new editor's panels.
        auto* found = findBelow<QvTarvex_SettingPanel_Main>(session.getGuiMain());
        jassert(found != nullptr);
        return *found;
    }
    QvTarvex_SettingPanel_PatternChainnerMidiKey& page() { return settings().getPatternMidiPage(); }
    QvPatternChainnerPanel& patternPage() { return page().getPatternPage(); }
    QvMidiKeyCtrlPanel& midiPage() { return page().getMidiPage(); }
    QvRootScalePanel& rootScale() { return settings().getVariousSetting().getRootScalePanel(); }

    void click(juce::Component& target)
    {
        // Clicks go through the editor, so they land on whatever is on top at the target's
        // position. The 30 ms pump then lets attachments write and echo.
        MouseDriver::clickOn(session.getEditor(), target);
        session.pump(30);
    }

    /** Sets a parameter as host automation does and lets the editor and the core catch up. */
    void automate(const juce::String& id, float value)
    {
        session.setParameter(id, value);
        session.pump(30);
    }

    /** The pitch classes the key display lights. */
    std::set<int> litKeys()
    {
        std::set<int> lit;
        for (int k = 0; k < 12; ++k)
            if (rootScale().getNormalPanel().getKeyboardState().isNoteOn(1, k))
                lit.insert(k);
        return lit;
    }

    /** The lit keys once they show what is expected, or after two seconds of the message loop: the
        display follows the core's scale table, which a loaded machine may publish a few timer ticks late. */
    std::set<int> litKeysOnceSettled(const std::set<int>& expected)
    {
        // Returns the last reading even if it never matched, so the caller's expectation prints
        // the difference.
        for (int i = 0; i < 100 && litKeys() != expected; ++i)
            session.pump(20);
        return litKeys();
    }

    EditorSession session;
};

std::set<int> quantiserTargets(const QvRootScaleHandler& quantiser)
{
    std::set<int> targets;
    // One octave of input, 48 to 59, covers each pitch class once. The double modulo keeps
    // negative results in 0..11; for example, -1 gives 11.
    for (int pitch = 48; pitch < 60; ++pitch)
        targets.insert(((quantiser.getScaledPitchForEngine(pitch) % 12) + 12) % 12);
    return targets;
}

juce::String describe(const std::set<int>& keys)
{
    juce::StringArray names;
    // Sharps and no octave number, so the sets compare as readable text such as "C D# G".
    for (int k : keys)
        names.add(juce::MidiMessage::getMidiNoteName(k, true, false, 3));
    return names.joinIntoString(" ");
}
} // namespace

TEST_F(SettingsPanels, InventoryOfEveryControlMatchesItsParameterIdAndTooltip)
{
    const auto rows = ControlInventory::collect(settings());
    const juce::String octave = "global octave ( -2 to +2 octave)";
    const juce::String slot = "triggered pattern of this step";
    const struct
    {
        juce::String parameterID, componentID, tooltip;
        int count;
    } attached[] = {
        {"global_transp", "global_transp", "transpose output midi notes ( -12 to +12 semitones )", 1},
        {"global_swing", "global_swing", "swing amount", 1},
        {"global_clock", "global_clock", "master clock speed", 1},
        {"global_goct", "global_goct", octave, 5},
        {"customscale_onoff", "customscale", "custom scale function on/off", 1},
        {"roottransp_onoff", "",
         "turning on this, output midi notes will be transposed along with key/root setting", 1},
        {"scalelock", "",
         "turning on this, scale setting will be locked and ignores changes when preset is changed", 1},
        {"global_root", "global_root", "key/root note", 1},
        {"global_scale", "global_scale", "output midi notes will be scaled by selected scale type", 1},
        {"customscale_button1", "", "custom scale : note 'c' on/off", 1},
        {"customscale_button4", "", "custom scale : note 'd#' on/off", 1},
        {"customscale_button12", "", "custom scale : note 'b' on/off", 1},
        {"pattern_snapshot", "", "recalling a stored sequencer pattern", 12},
        {"chainer_onoff", "", "pattern chainer on/off", 1},
        {"chainer_size", "", "step size of pattern chainer", 1},
        {"chainer_speed", "", "", 1},
        {"chainer_step1", "", slot, 1},
        {"chainer_step16", "", slot, 1},
        {"midiinput_input", "midipatterntransp", "midi input note > pattern/transp control on/off", 1},
        {"miditrig_onoff", "miditrig", "midi trigger on/off, C2 note is used for this mode", 1},
        {"miditrig_mode", "miditrig_mode", "", 3},
    };
    for (const auto& want : attached)
    {
        // Each parameter must appear on exactly the expected number of controls. The five octave
        // buttons share one parameter, as do the twelve snapshot buttons.
        const auto found = ControlInventory::withParameter(rows, want.parameterID);
        ASSERT_EQ((int)found.size(), want.count) << want.parameterID << "\n"
                                                 << ControlInventory::describe(rows);
        for (const auto& row : found)
        {
            EXPECT_EQ(row.componentID, want.componentID) << row.describe();
            // The three mode buttons each carry their own tooltip, so they are checked one by one
            // below.
            if (want.parameterID != "miditrig_mode")
            {
                EXPECT_EQ(row.tooltip, want.tooltip) << row.describe();
            }
        }
    }

    // Every custom key and chainer slot is bound, and nothing else: 8 global, 17 root and scale, 31 pattern
    // and chainer, 5 MIDI controls.
    int attachedRows = 0;
    for (const auto& row : rows)
        attachedRows += row.parameterID.isNotEmpty() ? 1 : 0;
    // 8 + 17 + 31 + 5 = 61. The five octave buttons, twelve custom keys, twelve snapshot buttons
    // and sixteen chainer slots each count as separate rows.
    EXPECT_EQ(attachedRows, 61) << ControlInventory::describe(rows);
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(ControlInventory::withParameter(rows, "chainer_step" + juce::String(n)).size(), 1u) << n;
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(ControlInventory::withParameter(rows, "customscale_button" + juce::String(n)).size(), 1u)
            << n;

    const auto modes = ControlInventory::withParameter(rows, "miditrig_mode");
    EXPECT_EQ(modes[0].tooltip,
              "mode1 : midi note on triggers sequencer start, then next midi note on make it stop");
    EXPECT_EQ(modes[1].tooltip, "mode2 : while midi trigger note is pressed, sequencer will continue to run");
    EXPECT_EQ(modes[2].tooltip, "mode3 : per midi note on = trigger clock");

    // The commands and the page toggle carry no parameter.
    const struct
    {
        juce::String componentID, text, tooltip;
    } commands[] = {{"copy_pattern", "Copy", "copy/paste stored pattern"},
                    {"paste_pattern", "Paste", "copy/paste stored pattern"}};
    for (const auto& want : commands)
    {
        const auto found = ControlInventory::withComponentID(rows, want.componentID);
        ASSERT_EQ(found.size(), 1u) << want.componentID;
        // An empty parameter ID means the control writes nothing through an attachment.
        EXPECT_EQ(found[0].parameterID, "");
        EXPECT_EQ(found[0].text, want.text);
        EXPECT_EQ(found[0].tooltip, want.tooltip);
    }
    EXPECT_EQ(page().getPageToggle().getTooltip(), "changing pattern/midi window");
    EXPECT_EQ(page().getPageToggle().getComponentID(), "");

    // The pattern page shows and the MIDI page hides in a new editor.
    EXPECT_TRUE(ControlInventory::withParameter(rows, "pattern_snapshot")[0].visible);
    EXPECT_FALSE(ControlInventory::withParameter(rows, "miditrig_mode")[0].visible);
}

TEST_F(SettingsPanels, OnlyTheGlobalControlsOfferALearnMenu)
{
    // Learn targets are asked of the processor; an empty result means the control offers no learn
    // entry.
    auto& learn = session.getProcessor();
    auto& global = settings().getVariousSetting();
    const struct
    {
        juce::Component* control;
        juce::String target;
    } cases[] = {
        {&global.getTranspSlider(), "global_transp"},
        {&global.getSwingSlider(), "global_swing"},
        {&global.getClockMenu(), "global_clock"},
        {&global.getGoctBar().getButton(3), "global_goct"},
        {&midiPage().getTrigModeBar().getButton(0), ""},
        {&midiPage().getTrigModeBar().getButton(2), ""},
        {&midiPage().getKeyControlSwitch(), ""},
        {&midiPage().getTriggerSwitch(), ""},
        {&rootScale().getCustomSwitch(), ""},
        {&rootScale().getLockSwitch(), ""},
        {&patternPage().getPatternButtons().getButton(4), ""},
        {&patternPage().getChainerUnit().getSlotMenu(2), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(learn.getLearnTargetFor(*c.control), c.target) << c.control->getComponentID();
}

TEST_F(SettingsPanels, LitKeysFollowWhatTheQuantiserPlaysForEveryScale)
{
    // Lets the new editor settle before the first scale is set.
    session.pump(50);
    for (int scale = 0; scale < QvRootScaleBase::numScales; ++scale)
    {
        // 5 and 12 share no factor, so twelve consecutive scales cover all twelve roots: 0, 5, 10,
        // 3, 8 and so on.
        const int root = (scale * 5) % 12; // every root comes up
        // Root transposition is on for every third scale, so both flag states get compared.
        const bool rootTransp = scale % 3 == 0;
        automate("global_scale", (float)scale);
        automate("global_root", (float)root);
        automate("roottransp_onoff", rootTransp ? 1.0f : 0.0f);

        // A reference quantiser set up the same way gives the pitch classes the engine would play,
        // and the display must light exactly those.
        QvRootScaleHandler quantiser;
        quantiser.setScale(scale);
        quantiser.setRoot(root);
        quantiser.setRootTranspFlag(rootTransp ? 1.0f : 0.0f);
        const auto expected = quantiserTargets(quantiser);
        EXPECT_EQ(describe(litKeysOnceSettled(expected)), describe(expected))
            << QvRootScaleBase::getScaleName(scale) << " on " << root;
    }

    // The custom keys are shown as the custom map, i.e. where each key lands.
    QvRootScaleHandler quantiser;
    for (int key = 0; key < 12; ++key)
    {
        // Keys 0, 3, 7 and 10 are C, D#, G and A#; every other key is switched off.
        const bool on = key == 0 || key == 3 || key == 7 || key == 10;
        automate("customscale_button" + juce::String(key + 1), on ? 1.0f : 0.0f);
        quantiser.setCustomKey(key, on);
    }
    automate("customscale_onoff", 1.0f);
    quantiser.setCustomScaleOn(1.0f);
    const auto expected = quantiserTargets(quantiser);
    EXPECT_EQ(describe(litKeysOnceSettled(expected)), describe(expected));
}

TEST_F(SettingsPanels, ScaleTextsOutsideThePitchClassesLightNothingAndAnEmptyTextKeepsTheKeys)
{
    auto& normal = rootScale().getNormalPanel();
    // Read as key_target pairs, keys 0..11 map to 0,0,2,2,4,5,5,7,7,9,9,11, so the lit set is C D
    // E F G A B.
    normal.setCurScaleTable("0_0_1_0_2_2_3_2_4_4_5_5_6_5_7_7_8_7_9_9_10_9_11_11");
    session.pump(20);
    EXPECT_EQ(describe(litKeys()), "C D E F G A B");

    // An empty text leaves the previous mapping in place rather than clearing the display.
    normal.setCurScaleTable("");
    session.pump(20);
    EXPECT_EQ(describe(litKeys()), "C D E F G A B");

    // A key beyond the octave is ignored; a target beyond it lights nothing; missing tokens read as 0.
    normal.setCurScaleTable("99_1_3_40_2_40");
    session.pump(20);
    EXPECT_EQ(describe(litKeys()), "C E F G A B");
}

TEST_F(SettingsPanels, CustomScaleSwitchSwapsTheSubPanelsByAutomationClickAndOnOpening)
{
    auto& normal = rootScale().getNormalPanel();
    auto& custom = rootScale().getCustomPanel();
    EXPECT_TRUE(normal.isVisible());
    EXPECT_FALSE(custom.isVisible());

    automate("customscale_onoff", 1.0f);
    // The switch swaps which sub-panel is shown, and root transposition is disabled while the
    // custom scale is on.
    EXPECT_FALSE(normal.isVisible());
    EXPECT_TRUE(custom.isVisible() && custom.isEnabled());
    EXPECT_FALSE(rootScale().getRootTranspSwitch().isEnabled());

    automate("customscale_onoff", 0.0f);
    EXPECT_TRUE(normal.isVisible() && normal.isEnabled());
    EXPECT_TRUE(rootScale().getRootTranspSwitch().isEnabled());

    // Clicking the switch must write the parameter and show the custom panel, the same as
    // automation does.
    click(rootScale().getCustomSwitch());
    EXPECT_EQ(session.getParameter("customscale_onoff"), 1.0f);
    EXPECT_TRUE(custom.isVisible());
    // The keys start on: a click on D# turns it off.
    click(custom.getKey(3));
    EXPECT_EQ(session.getParameter("customscale_button4"), 0.0f);

    // A new editor opens on the custom keys while the switch is on.
    session.closeEditor();
    // A fresh editor must read the stored switch state when it is built, not wait for a change.
    session.openEditor();
    EXPECT_TRUE(rootScale().getCustomPanel().isVisible());
    EXPECT_FALSE(rootScale().getNormalPanel().isVisible());
}

TEST_F(SettingsPanels, CaptionsOfTheMidiPageFollowTheirSwitches)
{
    EXPECT_EQ(midiPage().getPatternCaptionAlpha(), QvMidiKeyCtrlPanel::captionOffAlpha);
    EXPECT_EQ(midiPage().getTriggerCaptionAlpha(), QvMidiKeyCtrlPanel::captionOffAlpha);
    // Each switch drives the alpha of its own caption.
    automate("midiinput_input", 1.0f);
    automate("miditrig_onoff", 1.0f);
    EXPECT_EQ(midiPage().getPatternCaptionAlpha(), QvMidiKeyCtrlPanel::captionOnAlpha);
    EXPECT_EQ(midiPage().getTriggerCaptionAlpha(), QvMidiKeyCtrlPanel::captionOnAlpha);

    // Opening with the trigger on shows "T" at full strength at once.
    session.closeEditor();
    session.openEditor();
    EXPECT_EQ(midiPage().getTriggerCaptionAlpha(), QvMidiKeyCtrlPanel::captionOnAlpha);
}

TEST_F(SettingsPanels, PageToggleKeepsTheHiddenPageInStepWithItsParameters)
{
    auto& toggle = page().getPageToggle();
    // The toggle shows and enables one page while hiding and disabling the other.
    click(toggle);
    EXPECT_TRUE(midiPage().isVisible() && midiPage().isEnabled());
    EXPECT_FALSE(patternPage().isVisible() || patternPage().isEnabled());

    // Changes while the pattern page hides reach its bars and its chainer unit.
    automate("pattern_snapshot", 6.0f);
    // Size 3 keeps slots 0..3 full, so slot 4 dims even while its page is hidden.
    automate("chainer_size", 3.0f);
    EXPECT_EQ(patternPage().getPatternButtons().getCurrentIndex(), 6);
    EXPECT_TRUE(patternPage().getPatternButtons().getButton(6).getToggleState());
    EXPECT_EQ(patternPage().getChainerUnit().getSlotLabel(4).getAlpha(), QvPatternChainnerUnit::dimmedAlpha);

    click(midiPage().getTrigModeBar().getButton(2));
    EXPECT_EQ(session.getParameter("miditrig_mode"), 2.0f);

    click(toggle);
    EXPECT_TRUE(patternPage().isVisible() && patternPage().isEnabled());
    EXPECT_FALSE(midiPage().isVisible());
    // The hidden MIDI page still receives the change; toggling back below confirms its button is
    // lit.
    automate("miditrig_mode", 1.0f);
    EXPECT_EQ(midiPage().getTrigModeBar().getCurrentIndex(), 1);

    // Back on the MIDI page the bar shows the value it missed; a new editor starts on the pattern page.
    click(toggle);
    EXPECT_TRUE(midiPage().getTrigModeBar().getButton(1).getToggleState());
    session.closeEditor();
    session.openEditor();
    EXPECT_TRUE(patternPage().isVisible());
    EXPECT_FALSE(midiPage().isVisible());
}

TEST_F(SettingsPanels, ChainLengthDimsTheSlotsBeyondIt)
{
    auto& unit = patternPage().getChainerUnit();
    // Size n keeps slots 0..n full and dims slot n + 1. At 15 all sixteen slots are full, so there
    // is none to dim.
    const std::pair<float, int> sizes[] = {{3.0f, 3}, {15.0f, 15}, {7.0f, 7}};
    for (const auto& [size, lastFull] : sizes)
    {
        automate("chainer_size", size);
        EXPECT_EQ(unit.getSlotMenu(lastFull).getAlpha(), 1.0f) << size;
        if (lastFull < 15)
        {
            EXPECT_EQ(unit.getSlotMenu(lastFull + 1).getAlpha(), QvPatternChainnerUnit::dimmedAlpha) << size;
        }
    }
    // A new editor dims at once from the stored size.
    session.closeEditor();
    session.openEditor();
    // The loop left the size at 7, so slot 8 is the first dimmed one.
    EXPECT_EQ(patternPage().getChainerUnit().getSlotLabel(8).getAlpha(), QvPatternChainnerUnit::dimmedAlpha);
    EXPECT_EQ(patternPage().getChainerUnit().getSlotLabel(7).getAlpha(), 1.0f);
}

TEST_F(SettingsPanels, SlotLightFollowsTheChainerWhileTheHostPlays)
{
    automate("chainer_speed", 0.0f); // every 4 steps
    automate("chainer_size", 3.0f);  // 4 slots
    for (int slot = 1; slot <= 4; ++slot)
        automate("chainer_step" + juce::String(slot), (float)(slot + 4));
    automate("chainer_onoff", 1.0f);

    auto& unit = patternPage().getChainerUnit();
    juce::Value published(session.getProcessor().getChainerClockSource());
    std::set<int> litSlots;
    // Twenty rounds of 150 ms give three seconds of play at 240 BPM, over which the test expects
    // each of the four slots to come up.
    session.play(240.0);
    for (int i = 0; i < 20; ++i)
    {
        session.runFor(150);
        session.pump(50); // the published slot settles once the audio pauses
        const int slot = (int)published.getValue();
        // The unit must light the same slot the processor publishes.
        EXPECT_EQ(unit.getLitSlot(), slot);
        litSlots.insert(unit.getLitSlot());
        // The pattern buttons light the pattern the chainer recalled.
        EXPECT_EQ(patternPage().getPatternButtons().getCurrentIndex(),
                  (int)session.getParameter("pattern_snapshot"));
    }
    EXPECT_EQ(litSlots, (std::set<int>{0, 1, 2, 3}));

    automate("chainer_onoff", 0.0f);
    session.runFor(200);
    session.pump(50);
    // With the chainer off, the lit slot returns to 0.
    EXPECT_EQ(unit.getLitSlot(), 0);
    session.stop();
    session.runFor(50);
}

TEST_F(SettingsPanels, APublishedSlotOutsideTheRowLightsNoCell)
{
    juce::Value slot;
    QvPatternChainnerUnit unit;
    unit.setChainerClockSource(slot);
    const struct
    {
        juce::var value;
        int lit;
    } cases[] = {{5, 5}, {16, -1}, {15, 15}, {-1, -1}, {1000, -1}, {"x", 0}};
    for (const auto& c : cases)
    {
        slot = c.value;
        session.pump(10);
        EXPECT_EQ(unit.getLitSlot(), c.lit) << c.value.toString();
    }
}

TEST_F(SettingsPanels, SnapshotButtonRecallsThePatternTheEngineThenPlays)
{
    auto& buttons = patternPage().getPatternButtons();
    // Records note-ons over 600 ms at 120 BPM from a cleared host output. The 50 ms run after stop
    // lets playback wind down before the events are read.
    const auto playedNotes = [this]
    {
        session.getHost().clearOutput();
        session.play(120.0);
        session.runFor(600);
        session.stop();
        session.runFor(50);
        std::set<int> notes;
        for (const auto& event : session.getHost().getNoteEvents())
            if (event.message.isNoteOn())
                notes.insert(event.message.getNoteNumber());
        return notes;
    };

    const auto first = playedNotes();
    ASSERT_FALSE(first.empty());

    // Slot 1 is lit before the step pitches change, so the test expects those edits to come back
    // with slot 1 and not with slot 0.
    click(buttons.getButton(1));
    EXPECT_EQ(session.getParameter("pattern_snapshot"), 1.0f);
    for (int step = 1; step <= 16; ++step)
        automate("acid_pitch_step" + juce::String(step), 7.0f);
    click(buttons.getButton(0));
    EXPECT_EQ(playedNotes(), first);

    click(buttons.getButton(1));
    EXPECT_TRUE(buttons.getButton(1).getToggleState());
    std::set<int> raised;
    for (int note : first)
        raised.insert(note + 7);
    // Every step gained 7, so each note of the first run comes back 7 semitones higher.
    EXPECT_EQ(playedNotes(), raised);

    // A click on the lit button recalls nothing.
    click(buttons.getButton(1));
    EXPECT_EQ(session.getParameter("pattern_snapshot"), 1.0f);
}

TEST_F(SettingsPanels, CopyAndPasteOnlyReachTheCommandListener)
{
    struct Recorder : juce::Button::Listener
    {
        void buttonClicked(juce::Button* b) override { ids.add(b->getComponentID()); }
        juce::StringArray ids;
    } recorder;

    juce::Value slot;
    // A standalone panel with its own listener and slot value, outside the editor.
    QvPatternChainnerPanel panel(session.getState(), &recorder, slot);
    panel.setBounds(0, 0, 560, 140);
    panel.setVisible(true);
    // The state XML taken before the clicks must match the one taken after, so copy and paste
    // change no state on their own.
    const auto before = session.getProcessor().getValueTreeState()->copyState().toXmlString();
    MouseDriver::clickOn(panel, panel.getCopyButton());
    MouseDriver::clickOn(panel, panel.getPasteButton());
    session.pump(30);
    // The reports must arrive in click order, with the buttons' component IDs.
    EXPECT_EQ(recorder.ids, (juce::StringArray{"copy_pattern", "paste_pattern"}));
    EXPECT_EQ(session.getProcessor().getValueTreeState()->copyState().toXmlString(), before);
}

TEST_F(SettingsPanels, HostLayoutSplitsTheHeightInHalves)
{
    // Rows 0..49 go to the page pair and rows 50..99 to the various settings.
    auto& host = settings();
    // An odd height leaves the bottom row to the host: both halves round 50.5 to 50.
    for (int height : {100, 101})
    {
        host.setSize(300, height);
        EXPECT_EQ(page().getBounds(), juce::Rectangle<int>(0, 0, 300, 50)) << height;
        EXPECT_EQ(host.getVariousSetting().getBounds(), juce::Rectangle<int>(0, 50, 300, 50)) << height;
    }

    // Built with no listener and an empty value, since only the layout is checked.
    QvPatternChainnerPanel chainer(session.getState(), nullptr, {});
    chainer.setSize(560, 140);
    EXPECT_EQ(chainer.getCopyButton().getBounds(), juce::Rectangle<int>(114, 26, 47, 22));
    EXPECT_EQ(chainer.getPasteButton().getBounds(), juce::Rectangle<int>(162, 26, 47, 22));
    EXPECT_EQ(chainer.getPatternButtons().getBounds(), juce::Rectangle<int>(21, 62, 190, 53));
    EXPECT_EQ(chainer.getChainerUnit().getBounds(), juce::Rectangle<int>(222, 62, 324, 53));
    EXPECT_EQ(chainer.getSpeedMenu().getBounds(), juce::Rectangle<int>(422, 25, 121, 24));
    EXPECT_EQ(chainer.getChainerUnit().getSlotMenu(0).getBounds(), juce::Rectangle<int>(2, 32, 20, 20));
    EXPECT_EQ(chainer.getPatternButtons().getButton(6).getBounds(), juce::Rectangle<int>(2, 26, 31, 26));

    QvTarvex_SettingPanel_PatternChainnerMidiKey pages(session.getState(), nullptr, {});
    pages.setSize(700, 150);
    EXPECT_EQ(pages.getPageToggle().getBounds(), juce::Rectangle<int>(15, 47, 75, 56));
    EXPECT_EQ(pages.getPatternPage().getBounds(), juce::Rectangle<int>(97, 0, 603, 150));
}

TEST_F(SettingsPanels, RendersTheSettingsAreaOnBothPages)
{
    // A fixed editor size makes the renderings reproducible.
    session.getEditor().setSize(1126, 586);
    session.pump(50);
    EXPECT_TRUE(ComponentRender::savePng(settings(), ComponentRender::outputFile("settings-pattern.png")));
    click(page().getPageToggle());
    EXPECT_TRUE(ComponentRender::savePng(settings(), ComponentRender::outputFile("settings-midi.png")));
    automate("customscale_onoff", 1.0f);
    EXPECT_TRUE(ComponentRender::savePng(settings(), ComponentRender::outputFile("settings-custom.png")));
}

TEST_F(SettingsPanels, LitKeysFollowTheCustomSwitchWhileTheScaleIsLocked)
{
    session.pump(1100); // the lock holds only after the initialising second
    automate("global_scale", 1.0f);
    automate("global_root", 2.0f);
    QvRootScaleHandler quantiser;
    // Scale 1 on root 2, with custom keys C#, E and G# set before the lock goes on.
    quantiser.setScale(1);
    quantiser.setRoot(2);
    for (int key = 0; key < 12; ++key)
    {
        const bool on = key == 1 || key == 4 || key == 8;
        automate("customscale_button" + juce::String(key + 1), on ? 1.0f : 0.0f);
        quantiser.setCustomKey(key, on);
    }
    // With the lock on, the custom switch must still redraw the keys.
    automate("scalelock", 1.0f);

    click(rootScale().getCustomSwitch());
    ASSERT_EQ(session.getParameter("customscale_onoff"), 1.0f);
    quantiser.setCustomScaleOn(1.0f);
    const auto expected = quantiserTargets(quantiser);
    EXPECT_EQ(describe(litKeysOnceSettled(expected)), describe(expected));

    // Switching custom off must bring back the scale's targets within the 30 ms pump of automate,
    // without the settle loop.
    automate("customscale_onoff", 0.0f);
    quantiser.setCustomScaleOn(0.0f);
    EXPECT_EQ(describe(litKeys()), describe(quantiserTargets(quantiser)));
}
