#include <gtest/gtest.h>
#include "gui/QvPluginMenuPanel.h"
#include "support/ComponentRender.h"
#include "support/ControlInventory.h"
#include "support/MouseDriver.h"
#include "support/ProcessorFixture.h"
#include "support/PumpMessages.h"

namespace
{
/** Records the component ID of every click the bar reports. */
struct ClickRecorder : juce::Button::Listener
{
    void buttonClicked(juce::Button* b) override { clicked.add(b->getComponentID()); }
    juce::StringArray clicked;
};

/** The bar at its design size in the main panel's header (831 x 23). */
class MenuBarTest : public ProcessorFixture<>
{
protected:
    MenuBarTest()
    {
        bar.setBounds(0, 0, 831, 23);
        bar.setVisible(true);
    }

    ClickRecorder recorder;
    juce::Value presetName{juce::var("")};
    QvPluginMenuPanel bar{*processor.getValueTreeState(), &recorder, presetName};
};
} // namespace

TEST_F(MenuBarTest, EveryControlCarriesItsIdParameterTooltipAndPlace)
{
    ASSERT_TRUE(ComponentRender::savePng(bar, ComponentRender::outputFile("menubar-831x23.png"), 2.0f));

    const auto rows = ControlInventory::collect(bar);
    const struct
    {
        const char *kind, *text, *componentID, *parameterID, *tooltip;
        juce::Rectangle<int> bounds;
        bool reportsClick;
    } expected[] = {
        {"button", "ver 1.3.4", "", "", "", {8, 1, 69, 21}, false},
        {"button", "Menu", "menu", "", "plugin menu", {158, 1, 53, 21}, true},
        {"button", "Preset", "preset", "", "loading preset", {217, 1, 175, 21}, true},
        {"button", "<", "preset_left", "", "", {396, 1, 17, 21}, true},
        {"button", ">", "preset_right", "", "", {417, 1, 17, 21}, true},
        {"button", "Undo", "undo", "", "undo", {456, 1, 36, 21}, true},
        {"button", "Redo", "redo", "", "redo", {498, 1, 36, 21}, true},
        {"button", "Midi Mute", "midi_mute", "midi_mute", "muting midi outputs", {556, 1, 62, 21}, false},
        {"button",
         "Midi Learn",
         "midi_learn",
         "midi_learn",
         "turn on this > right-click on a knob or button > select 'midi learn' > move your controller",
         {624, 1, 62, 21},
         true},
        {"button",
         "Step Rec",
         "steprec",
         "midi_steprec",
         "truning on this, step rec window will show up",
         {692, 1, 62, 21},
         true},
        {"combo", "Clock Menu", "", "midiout_ch", "midi channel", {760, 1, 39, 21}, false},
        {"button", "Lock Button", "", "midiout_chlock", "locking midi channel", {800, 3, 29, 17}, false},
    };
    ASSERT_EQ(rows.size(), std::size(expected)) << ControlInventory::describe(rows);

    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = rows[i];
        const auto& e = expected[i];
        SCOPED_TRACE(row.describe().toStdString());
        EXPECT_EQ(row.kind, e.kind);
        EXPECT_EQ(row.text, e.text);
        EXPECT_EQ(row.componentID, e.componentID);
        EXPECT_EQ(row.parameterID, e.parameterID);
        EXPECT_EQ(row.tooltip, e.tooltip);
        EXPECT_EQ(row.boundsInRoot, e.bounds);
        EXPECT_TRUE(row.visible);

        // A click in the middle of the control: the listener hears of it only for the command buttons.
        if (row.kind == "combo")
            continue;
        recorder.clicked.clear();
        auto* hit = MouseDriver::click(bar, e.bounds.getCentre());
        EXPECT_EQ(recorder.clicked, e.reportsClick ? juce::StringArray{e.componentID} : juce::StringArray{});
        if (i == 0)
        {
            EXPECT_EQ(hit, &bar); // the version is only a label: the click lands on the bar behind it
        }
    }
    // The switches and the lock were clicked once: each is on now through its attachment.
    for (auto* id : {"midi_mute", "midi_learn", "midi_steprec", "midiout_chlock"})
        EXPECT_EQ(valueOf(id), 1.0f) << id;

    // Channel list: "CH 1" .. "CH 16" with ids 1..16.
    auto& channels = bar.getChannelMenu();
    ASSERT_EQ(channels.getNumItems(), 16);
    EXPECT_EQ(channels.getItemText(15), "CH 16");
    EXPECT_EQ(channels.getItemId(15), 16);
    EXPECT_FALSE(channels.isTextEditable());
}

TEST_F(MenuBarTest, PresetButtonShowsTheNameAndKeepsItWhenTheNameEmpties)
{
    EXPECT_EQ(bar.getPresetButton().getButtonText(), "Preset");
    presetName = "Bassline";
    pump();
    EXPECT_EQ(bar.getPresetButton().getButtonText(), "Bassline");
    presetName = "";
    pump();
    EXPECT_EQ(bar.getPresetButton().getButtonText(), "Bassline");

    // A bar built while a name is set shows it at once.
    presetName = "Acid Line";
    QvPluginMenuPanel second(*processor.getValueTreeState(), nullptr, presetName);
    EXPECT_EQ(second.getPresetButton().getButtonText(), "Acid Line");
}

TEST_F(MenuBarTest, ChannelMenuAndLockFollowTheirParametersByEveryPath)
{
    auto& channels = bar.getChannelMenu();
    channels.setSelectedId(16); // as choosing "CH 16" in the list does
    pump();
    EXPECT_EQ(valueOf("midiout_ch"), 15.0f);

    automate("midiout_ch", 3.0f);
    pump();
    EXPECT_EQ(channels.getSelectedId(), 4);
    EXPECT_EQ(channels.getText(), "CH 4");

    // The lock shows the open lock in grey while off and the closed lock in light grey while on.
    auto& lock = bar.getLockButton();
    const auto shownColourAt = [&lock]()
    {
        auto image = ComponentRender::render(lock, 4.0f);
        // Inside the lock's body, left of its keyhole.
        return image.getPixelAt(image.getWidth() * 7 / 20, image.getHeight() * 3 / 4).getARGB();
    };
    ASSERT_NE(lock.getNormalImage(), nullptr);
    EXPECT_FALSE(lock.getToggleState());
    EXPECT_EQ(shownColourAt(), 0xff676767u);

    automate("midiout_chlock", 1.0f);
    pump();
    EXPECT_TRUE(lock.getToggleState());
    EXPECT_EQ(shownColourAt(), 0xffddddddu);
}
