/*
 * Exercises saving and loading of the processor's whole state: every parameter, the preset name
 * and the stored copies of each sequencer type's twelve patterns. EngineModelProcessor mirrors, in
 * plain vectors, what the engine's units should hold. It catches live changes through
 * parameterChanged and stored values through sendSnapshotStateToEngine, then forwards both so the
 * real processor still runs. StateTest owns one such model and helpers that set and read
 * parameters in their own units and move state either through the host blob or straight through
 * loadStateFromXML. The order of parameter sets before a save matters, since the selected pattern
 * decides where live values land.
 */
#include "TestHome.h"
#include "core/PluginProcessor.h"
#include "core/QvXmlText.h"

namespace
{
using Handler = QvPatternSnapshotHandler;

/** Models what the engine's units keep: every type's 12 pattern copies and its selected pattern, fed the
    way the engine is fed (parameter changes into the selected pattern, stored values by pattern). */
class EngineModelProcessor : public QvtarvexAudioProcessor
{
public:
    // Every pattern copy starts at the parameter defaults, in run order, so a slot's position is
    // its parameter index minus run.first.
    EngineModelProcessor()
    {
        const auto& profile = getParamProfile();
        for (int t = 0; t < Handler::numSeqTypes; ++t)
            for (auto& pattern : copies[(size_t)t])
                for (int i = 0; i < Handler::getTypeRun(t).count; ++i)
                    pattern.push_back(profile.getDefVal(Handler::getTypeRun(t).first + i));
    }

    using QvPatternSnapshotHandler::setStoredValue;

    // A live change goes into the selected pattern of whichever type's run holds the index. A
    // pattern_snapshot change moves every type's selection at once, before the slot lookup runs.
    // The base call keeps the real processor reacting as usual.
    void parameterChanged(const juce::String& id, float value) override
    {
        const int index = getParamProfile().indexOf(id);
        // The value here is the pattern number in its own units, so setting 4.0 selects pattern 4
        // for all five types.
        if (index == patternSnapshotIndex)
            selected.fill((int)value);
        for (int t = 0; t < Handler::numSeqTypes; ++t)
            if (auto* slot = slotOf(t, selected[(size_t)t], index))
                *slot = value;
        QvtarvexAudioProcessor::parameterChanged(id, value);
    }

    // Returns nullptr for an index outside the type's run, so callers can offer every index to
    // every type and only the owning type is written.
    float* slotOf(int type, int pattern, int index)
    {
        const auto& run = Handler::getTypeRun(type);
        if (index < run.first || index >= run.first + run.count)
            return nullptr;
        return &copies[(size_t)type][(size_t)pattern][(size_t)(index - run.first)];
    }

    // Indexed [type][pattern][index - run.first], holding values in each parameter's own units
    // rather than normalised.
    std::array<std::array<std::vector<float>, 12>, Handler::numSeqTypes> copies;
    // Starts at pattern 0 for every type.
    std::array<int, Handler::numSeqTypes> selected{};

protected:
    // Records each stored value the processor sends to the engine, then forwards it so the real
    // units receive it too.
    void sendSnapshotStateToEngine(int type, int pattern, int index, float value) override
    {
        if (auto* slot = slotOf(type, pattern, index))
            *slot = value;
        QvtarvexAudioProcessor::sendSnapshotStateToEngine(type, pattern, index, value);
    }
};

class StateTest : public TempHomeTest
{
protected:
    static int indexOf(QvtarvexAudioProcessor& p, const juce::String& id)
    {
        return p.getParamProfile().indexOf(id);
    }
    static float valueOf(QvtarvexAudioProcessor& p, const juce::String& id)
    {
        auto* param = p.getValueTreeState()->getParameter(id);
        // Converts the normalised value back to the parameter's own units, for example 1.0 back to
        // 15 for acid_size.
        return param->convertFrom0to1(param->getValue());
    }
    static void set(QvtarvexAudioProcessor& p, const juce::String& id, float value)
    {
        // Divides by the parameter's maximum to get the normalised value, for example acid_size 3
        // over a maximum of 15 gives 0.2.
        p.setValueToValueTree(indexOf(p, id), value / p.getMaxValue(indexOf(p, id)));
    }
    static juce::MemoryBlock stateOf(QvtarvexAudioProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation(block);
        return block;
    }
    static void load(QvtarvexAudioProcessor& p, const juce::MemoryBlock& block)
    {
        p.setStateInformation(block.getData(), (int)block.getSize());
    }
    /** Every parameter and stored pattern to a random legal value. */
    static void randomise(QvtarvexAudioProcessor& p, juce::Random& random)
    {
        // Index 0 and the pattern selector are skipped in the loop, so the selection chosen by k
        // stays put while the other parameters are randomised under patterns 3, 8 and 5 in turn.
        for (int k : {3, 8, 5})
        {
            set(p, "pattern_snapshot", (float)k);
            for (int i = 1; i < Handler::numParams; ++i)
                if (i != QvParamBase::patternSnapshotIndex)
                    p.setValueToValueTree(i, random.nextFloat());
        }
        // Index 0 is randomised only once, after the loop.
        p.setValueToValueTree(0, random.nextFloat());
    }

    // gtest builds a fresh fixture for each test, so every test starts from a new processor.
    EngineModelProcessor processor;
};
} // namespace

TEST_F(StateTest, SaveThenLoadRestoresEveryParameterThePresetNameAndAllSixtyPatterns)
{
    juce::Random random(42);
    randomise(processor, random);
    processor.setPresetName("Round Trip");
    const auto block = stateOf(processor);
    // The text is taken after stateOf has run, so it includes whatever the save stored into the
    // current pattern.
    const auto savedText = processor.getXmlStateForSaveingPreset().toString();

    EngineModelProcessor restored;
    load(restored, block);

    EXPECT_EQ(restored.presetName.toString(), "Round Trip");
    for (int i = 0; i < Handler::numParams; ++i)
    {
        float a = -1, b = -2;
        processor.getValueFromValueTree(a, i);
        restored.getValueFromValueTree(b, i);
        ASSERT_EQ(a, b) << processor.getParamProfile().getParamID(i);
    }
    for (int t = 0; t < Handler::numSeqTypes; ++t)
        for (int k = 0; k < 12; ++k)
            for (int i = Handler::getTypeRun(t).first;
                 i < Handler::getTypeRun(t).first + Handler::getTypeRun(t).count; ++i)
            {
                const auto& id = processor.getParamProfile().getParamID(i);
                ASSERT_EQ(processor.getStoredValue(t, k, id), restored.getStoredValue(t, k, id))
                    << id << " " << k;
            }
    // Saving the restored processor must give identical text, so a load followed by a save changes
    // nothing.
    EXPECT_EQ(restored.getXmlStateForSaveingPreset().toString(), savedText);
}

// Saves reuse the text of patterns that did not change: after each change of one stored value, or a load
// that changes some patterns, the next save holds exactly the store.
TEST_F(StateTest, EverySaveHoldsTheStoreAsItIsAfterChangesToSomePatterns)
{
    juce::Random random(5);
    randomise(processor, random);
    // Saves the processor, loads the result into a fresh model and compares the whole store. A
    // fatal assertion inside the lambda only returns from the lambda.
    const auto expectSaveHoldsStore = [this](const char* when)
    {
        EngineModelProcessor restored;
        load(restored, stateOf(processor));
        for (int t = 0; t < Handler::numSeqTypes; ++t)
            for (int k = 0; k < 12; ++k)
                for (int i = Handler::getTypeRun(t).first;
                     i < Handler::getTypeRun(t).first + Handler::getTypeRun(t).count; ++i)
                    ASSERT_EQ(processor.getStoredValue(t, k, i), restored.getStoredValue(t, k, i))
                        << when << ": type " << t << ", pattern " << k << ", "
                        << processor.getParamProfile().getParamID(i);
    };
    expectSaveHoldsStore("first save");
    // Pattern (2, 5) is changed twice, so a second change to a pattern whose text was already
    // rebuilt must also reach the next save.
    for (const auto& [type, pattern] : {std::pair{0, 0}, {0, 11}, {2, 5}, {4, 7}, {2, 5}})
    {
        const int index = Handler::getTypeRun(type).first + random.nextInt(Handler::getTypeRun(type).count);
        // Writes one normalised stored value directly, using the setter that the using-declaration
        // made public.
        processor.setStoredValue(type, pattern, index, random.nextFloat());
        expectSaveHoldsStore("after one value");
    }

    // A load that changes two patterns of one type and leaves the rest.
    EngineModelProcessor other;
    load(other, stateOf(processor));
    const int acidFirst = Handler::getTypeRun(0).first;
    // 1 - v differs from v unless v is 0.5, so the two patterns almost surely change while all
    // other patterns stay as saved.
    other.setStoredValue(0, 3, acidFirst, 1.0f - processor.getStoredValue(0, 3, acidFirst));
    other.setStoredValue(0, 9, acidFirst + 1, 1.0f - processor.getStoredValue(0, 9, acidFirst + 1));
    load(processor, stateOf(other));
    expectSaveHoldsStore("after a load");
}

TEST_F(StateTest, TheHostBlobHasTheLayoutAndTextThatCopyXmlToBinaryGives)
{
    // The name needs escaping for &, quotes, <, a newline and multi-byte UTF-8.
    const juce::String name(juce::CharPointer_UTF8("Tom & \"Jerry\" <live>\n\xc3\xa9t\xc3\xa9"));
    processor.setPresetName(name);
    const auto block = stateOf(processor);

    const auto xml = QvXmlText::fromBinary(block.getData(), (int)block.getSize());
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getStringAttribute("presetName"), name);
    juce::MemoryBlock rewritten;
    juce::AudioProcessor::copyXmlToBinary(*xml, rewritten);
    // Parsing the blob and writing it again with JUCE's own copyXmlToBinary must give identical
    // bytes, so the layout and escaping match JUCE's exactly.
    EXPECT_TRUE(block == rewritten);
}

TEST_F(StateTest, AStateWrittenWithThePreviousNumberTextLoadsTheSameValues)
{
    juce::Random random(7);
    randomise(processor, random);
    processor.setPresetName("Old");
    const auto current = stateOf(processor); // also stores the live values into the current pattern

    // The previous writer gave every number as a double in XmlElement's own text.
    const auto& profile = processor.getParamProfile();
    juce::XmlElement old("QVTARVEX");
    // A float widened to double is exact, so its text names the same float, and the values below
    // can be compared bit for bit with ASSERT_EQ instead of a tolerance.
    old.setAttribute("pluginVersion", (double)1.3f);
    old.setAttribute("presetName", "Old");
    for (int i = 0; i < Handler::numParams; ++i)
    {
        float v = 0.0f;
        processor.getValueFromValueTree(v, i);
        old.setAttribute(profile.getParamID(i), (double)v);
    }
    for (int t = 0; t < Handler::numSeqTypes; ++t)
    {
        const auto& run = Handler::getTypeRun(t);
        auto* tree = old.createNewChildElement(run.treeType);
        for (int k = 0; k < 12; ++k)
        {
            // Children are named snap1 to snap12, so zero-based pattern k lives in "snap" + (k +
            // 1).
            auto* snap = tree->createNewChildElement("snap" + juce::String(k + 1));
            for (int i = run.first; i < run.first + run.count; ++i)
                snap->setAttribute(profile.getParamID(i),
                                   (double)processor.getStoredValue(t, k, profile.getParamID(i)));
        }
    }
    juce::MemoryBlock previous;
    juce::AudioProcessor::copyXmlToBinary(old, previous);

    EngineModelProcessor fromPrevious, fromCurrent;
    load(fromPrevious, previous);
    load(fromCurrent, current);

    EXPECT_EQ(fromPrevious.presetName.toString(), "Old");
    for (int i = 0; i < Handler::numParams; ++i)
    {
        float a = -1, b = -2, c = -3;
        processor.getValueFromValueTree(a, i);
        fromPrevious.getValueFromValueTree(b, i);
        fromCurrent.getValueFromValueTree(c, i);
        ASSERT_EQ(b, a) << profile.getParamID(i);
        ASSERT_EQ(c, a) << profile.getParamID(i);
    }
    for (int t = 0; t < Handler::numSeqTypes; ++t)
        for (int k = 0; k < 12; ++k)
            for (int i = Handler::getTypeRun(t).first;
                 i < Handler::getTypeRun(t).first + Handler::getTypeRun(t).count; ++i)
            {
                const auto& id = profile.getParamID(i);
                ASSERT_EQ(fromPrevious.getStoredValue(t, k, id), processor.getStoredValue(t, k, id)) << id;
                ASSERT_EQ(fromCurrent.getStoredValue(t, k, id), processor.getStoredValue(t, k, id)) << id;
            }
}

TEST_F(StateTest, TheElementIsWrittenInOrderVersionNameParametersThenFiveSnapshotTrees)
{
    processor.setPresetName("Order");
    const auto xml = processor.getXmlStateForSaveingPreset();
    EXPECT_TRUE(xml.hasTagName("QVTARVEX"));
    // Two leading attributes, the version and the name, then one attribute per parameter in table
    // order.
    ASSERT_EQ(xml.getNumAttributes(), 2 + Handler::numParams);
    EXPECT_EQ(xml.getAttributeName(0), "pluginVersion");
    EXPECT_FLOAT_EQ((float)xml.getDoubleAttribute("pluginVersion"), 1.3f);
    EXPECT_EQ(xml.getAttributeName(1), "presetName");
    EXPECT_EQ(xml.getAttributeValue(1), "Order");
    for (int i = 0; i < Handler::numParams; ++i)
        ASSERT_EQ(xml.getAttributeName(2 + i), processor.getParamProfile().getParamID(i));
    // Values are written normalised: acid_size's default of 15 on its 0..15 range gives 1.0.
    EXPECT_EQ(xml.getDoubleAttribute("acid_size"), 1.0);

    ASSERT_EQ(xml.getNumChildElements(), 5);
    const juce::StringArray tags{"snapshot_acid", "snapshot_dark", "snapshot_m5816", "snapshot_step16",
                                 "snapshot_hexa"};
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ(xml.getChildElement(t)->getTagName(), tags[t]);
}

TEST_F(StateTest, AfterALoadTheEngineHoldsTheStoredPatternsAndTheLiveValuesInTheCurrentOne)
{
    // Saved on pattern 4, with other values stored in pattern 0.
    EngineModelProcessor source;
    set(source, "acid_pitch_step1", 3.0f);
    set(source, "hexa_pitch_step0", 2.0f);
    set(source, "pattern_snapshot", 4.0f);
    set(source, "acid_pitch_step1", 7.0f);
    set(source, "hexa_pitch_step0", 5.0f);
    auto xml = source.getXmlStateForSaveingPreset();
    // A file whose stored current pattern differs from its attributes: the attributes win.
    xml.getChildElement(0)->getChildByName("snap5")->setAttribute("acid_pitch_step2", 0.5);

    processor.loadStateFromXML(&xml);

    EXPECT_EQ(processor.selected[0], 4);
    for (int t = 0; t < Handler::numSeqTypes; ++t)
    {
        const auto& run = Handler::getTypeRun(t);
        for (int k = 0; k < 12; ++k)
            for (int i = run.first; i < run.first + run.count; ++i)
            {
                const auto& id = processor.getParamProfile().getParamID(i);
                // For the current pattern the engine holds the live parameter value. For the
                // others it holds the stored normalised value times the maximum, in the
                // parameter's own units.
                const float expected = k == 4 ? valueOf(processor, id)
                                              : processor.getStoredValue(t, k, id) * processor.getMaxValue(i);
                ASSERT_FLOAT_EQ(*processor.slotOf(t, k, i), expected) << id << " pattern " << k;
            }
    }
    EXPECT_EQ(*processor.slotOf(0, 0, indexOf(processor, "acid_pitch_step1")), 3.0f);
    EXPECT_EQ(*processor.slotOf(0, 4, indexOf(processor, "acid_pitch_step1")), 7.0f);
    // 0.0 rather than the planted 0.5 shows that the attributes, not the stored copy, fill the
    // current pattern.
    EXPECT_EQ(*processor.slotOf(0, 4, indexOf(processor, "acid_pitch_step2")), 0.0f);
    EXPECT_EQ(*processor.slotOf(4, 0, indexOf(processor, "hexa_pitch_step0")), 2.0f);
}

// A load sends the engine only what it does not hold: a value changed live in the engine's copy since the
// last load is sent again, though the store holds what that load sent.
TEST_F(StateTest, ALoadAgainUndoesWhatALiveChangeWroteIntoTheEnginesCopyOfAStoredPattern)
{
    EngineModelProcessor source;
    set(source, "acid_pitch_step1", 3.0f);
    set(source, "pattern_snapshot", 4.0f);
    const auto xml = source.getXmlStateForSaveingPreset();
    const int pitch = indexOf(processor, "acid_pitch_step1");

    // After this load pattern 4 is selected; switching to pattern 0 and setting 11 writes only the
    // engine's copy of pattern 0.
    processor.loadStateFromXML(&xml);
    ASSERT_FLOAT_EQ(*processor.slotOf(0, 0, pitch), 3.0f);
    set(processor, "pattern_snapshot", 0.0f);
    set(processor, "acid_pitch_step1", 11.0f);
    ASSERT_FLOAT_EQ(*processor.slotOf(0, 0, pitch), 11.0f);

    processor.loadStateFromXML(&xml);
    // The store still held 3 from the first load, yet the engine's copy is sent again and
    // overwrites the live 11.
    EXPECT_FLOAT_EQ(*processor.slotOf(0, 0, pitch), 3.0f);
}

TEST_F(StateTest, MissingAttributesGiveDefaultsAndAnEmptyPresetName)
{
    set(processor, "global_transp", 3.0f);
    set(processor, "acid_size", 2.0f);
    const juce::XmlElement xml("QVTARVEX");
    // An element with no attributes gives global_transp its default of 12 and acid_size 15,
    // replacing the values set just before.
    processor.loadStateFromXML(&xml);
    EXPECT_EQ(valueOf(processor, "global_transp"), 12.0f);
    EXPECT_EQ(valueOf(processor, "acid_size"), 15.0f);
    EXPECT_EQ(processor.presetName.toString(), "");
}

TEST_F(StateTest, ValuesAreClampedAndTextThatIsNotAFiniteNumberCountsAsMissing)
{
    struct Case
    {
        const char* text;
        float acidSize; // own range 0..15, default 15
        float stored;   // normalised, missing is 0
    };
    // Clamped values such as 2.5 give 1.0 normalised and 15 for acid_size, while -1 gives 0. " 0.2
    // " is trimmed and "2e-0001" reads as 0.2, both giving 3. Non-finite, overflowing,
    // underflowing, junk-tailed or empty text counts as missing: the attribute's default of 15,
    // and 0 for a stored value.
    const Case cases[] = {
        {"2.5", 15.0f, 1.0f},
        {"-1", 0.0f, 0.0f},
        {"nan", 15.0f, 0.0f},
        {"inf", 15.0f, 0.0f},
        {"abc", 15.0f, 0.0f},
        {"", 15.0f, 0.0f},
        {"0.4x", 15.0f, 0.0f},
        {" 0.2 ", 3.0f, 0.2f},
        {"1e400", 15.0f, 0.0f},
        // An exponent past any double, which the number reader's int would overflow on.
        {"0.09e090936183929", 15.0f, 0.0f},
        {"1e-99999", 15.0f, 0.0f},
        {"2e-0001", 3.0f, 0.2f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        set(processor, "acid_size", 7.0f);
        auto xml = processor.getXmlStateForSaveingPreset();
        xml.setAttribute("acid_size", c.text);
        // Child 1 is the dark tree and snap3 is pattern index 2, matching the getStoredValue(1, 2,
        // ...) check.
        xml.getChildElement(1)->getChildByName("snap3")->setAttribute("dark_pitch_step1", c.text);
        processor.loadStateFromXML(&xml);
        EXPECT_EQ(valueOf(processor, "acid_size"), c.acidSize);
        EXPECT_FLOAT_EQ(processor.getStoredValue(1, 2, "dark_pitch_step1"), c.stored);
    }
}

TEST_F(StateTest, TheScaleLockKeepsTheScaleGroupOnceTheInitialisingSecondIsOver)
{
    EngineModelProcessor other;
    set(other, "global_root", 5.0f);
    set(other, "global_scale", 4.0f);
    set(other, "roottransp_onoff", 1.0f);
    set(other, "customscale_onoff", 1.0f);
    set(other, "customscale_button2", 0.0f);
    set(other, "acid_size", 3.0f);
    const auto preset = other.getXmlStateForSaveingPreset(); // scale lock off

    // Ending the initialising second makes this load act as a preset load made after startup.
    processor.initialising = false;
    set(processor, "global_root", 2.0f);
    set(processor, "scalelock", 1.0f);
    processor.loadStateFromXML(&preset);

    // With the lock on, the whole scale group keeps its current values: root 2, scale 0, both
    // switches off and button 2 on. The lock stays on, and a parameter outside the group,
    // acid_size, still loads as 3.
    EXPECT_EQ(valueOf(processor, "global_root"), 2.0f);
    EXPECT_EQ(valueOf(processor, "global_scale"), 0.0f);
    EXPECT_EQ(valueOf(processor, "roottransp_onoff"), 0.0f);
    EXPECT_EQ(valueOf(processor, "customscale_onoff"), 0.0f);
    EXPECT_EQ(valueOf(processor, "customscale_button2"), 1.0f);
    EXPECT_EQ(valueOf(processor, "scalelock"), 1.0f);
    EXPECT_EQ(valueOf(processor, "acid_size"), 3.0f);
}

TEST_F(StateTest, WithoutTheLockAPresetsScaleGroupAndLockAreApplied)
{
    EngineModelProcessor other;
    set(other, "global_root", 5.0f);
    set(other, "customscale_button12", 0.0f);
    set(other, "scalelock", 1.0f);
    const auto preset = other.getXmlStateForSaveingPreset();

    processor.initialising = false;
    processor.loadStateFromXML(&preset);
    EXPECT_EQ(valueOf(processor, "global_root"), 5.0f);
    EXPECT_EQ(valueOf(processor, "customscale_button12"), 0.0f);
    EXPECT_EQ(valueOf(processor, "scalelock"), 1.0f);
    // The scaleLock member follows the loaded lock parameter.
    EXPECT_TRUE(processor.scaleLock);
}

TEST_F(StateTest, AProjectRestoredInTheInitialisingSecondTakesTheWholeScaleGroupAndTheLock)
{
    EngineModelProcessor other;
    set(other, "global_root", 9.0f);
    set(other, "scalelock", 1.0f);
    const auto project = stateOf(other);

    // A new processor starts inside its initialising second.
    ASSERT_TRUE(processor.initialising);
    load(processor, project);
    EXPECT_EQ(valueOf(processor, "global_root"), 9.0f);
    EXPECT_EQ(valueOf(processor, "scalelock"), 1.0f);
    EXPECT_FALSE(processor.initialising);
}

TEST_F(StateTest, InTheInitialisingSecondALockAlreadyOnStillTakesTheLockFromTheState)
{
    EngineModelProcessor other;
    set(other, "global_root", 9.0f);
    const auto project = stateOf(other); // lock off

    set(processor, "scalelock", 1.0f);
    load(processor, project);
    // The current root (0) is kept rather than the state's 9, while the lock itself is taken from
    // the state and turns off.
    EXPECT_EQ(valueOf(processor, "global_root"), 0.0f);
    EXPECT_EQ(valueOf(processor, "scalelock"), 0.0f);
}

TEST_F(StateTest, TheOutputChannelLockKeepsTheChannelAndTakesTheStoredLock)
{
    EngineModelProcessor other;
    set(other, "midiout_ch", 9.0f);
    const auto preset = other.getXmlStateForSaveingPreset(); // saved without the lock

    set(processor, "midiout_ch", 3.0f);
    set(processor, "midiout_chlock", 1.0f);
    processor.loadStateFromXML(&preset);
    // The first load keeps channel 3 but takes the preset's lock, which is off, so the second load
    // takes channel 9.
    EXPECT_EQ(valueOf(processor, "midiout_ch"), 3.0f);
    EXPECT_EQ(valueOf(processor, "midiout_chlock"), 0.0f);

    processor.loadStateFromXML(&preset);
    EXPECT_EQ(valueOf(processor, "midiout_ch"), 9.0f);
}

TEST_F(StateTest, AnElementWithAnotherTagChangesNothingButEndsTheInitialisingSecond)
{
    set(processor, "acid_size", 2.0f);
    const juce::XmlElement other("Preset");
    // An element with another tag changes no value, yet still ends the initialising second and
    // leaves no load in progress; nullptr also ends it.
    processor.loadStateFromXML(&other);
    EXPECT_EQ(valueOf(processor, "acid_size"), 2.0f);
    EXPECT_FALSE(processor.initialising);
    EXPECT_FALSE(processor.isLoadingState());

    processor.initialising = true;
    processor.loadStateFromXML(nullptr);
    EXPECT_FALSE(processor.initialising);
}

TEST_F(StateTest, ABlobWithoutAnElementChangesNothingAndKeepsTheInitialisingSecond)
{
    set(processor, "acid_size", 2.0f);
    const char garbage[] = "definitely not a state";
    processor.setStateInformation(garbage, (int)sizeof(garbage));
    processor.setStateInformation(nullptr, 0);
    juce::MemoryBlock truncated = stateOf(processor);
    truncated.setSize(truncated.getSize() / 2);
    // Garbage, an empty blob and a state cut in half all fail to parse, change nothing and, unlike
    // another tag, keep the initialising second.
    load(processor, truncated);
    EXPECT_EQ(valueOf(processor, "acid_size"), 2.0f);
    EXPECT_TRUE(processor.initialising);
}

TEST_F(StateTest, AStateWithTwoChildrenReplacesAcidAndDarkAndKeepsTheOthers)
{
    EngineModelProcessor other;
    set(other, "acid_pitch_step1", 1.0f);
    set(other, "dark_pitch_step1", 2.0f);
    set(other, "pattern_snapshot", 5.0f);
    auto xml = other.getXmlStateForSaveingPreset();
    // Only the acid and dark trees are kept, so the step16, m5816 and hexa stores must come
    // through the load untouched.
    while (xml.getNumChildElements() > 2)
        xml.removeChildElement(xml.getChildElement(2), true);

    set(processor, "step16_pitch_step1", 6.0f);
    set(processor, "pattern_snapshot", 1.0f); // pattern 0 keeps 6
    set(processor, "pattern_snapshot", 0.0f);
    set(processor, "pattern_snapshot", 2.0f);
    processor.loadStateFromXML(&xml);

    // 1 over acid_pitch_step1's maximum of 12 is about 0.0833.
    EXPECT_FLOAT_EQ(processor.getStoredValue(0, 0, "acid_pitch_step1"), 1.0f / 12.0f);
    EXPECT_FLOAT_EQ(processor.getStoredValue(1, 0, "dark_pitch_step1"),
                    2.0f / processor.getMaxValue(indexOf(processor, "dark_pitch_step1")));
    EXPECT_FLOAT_EQ(processor.getStoredValue(3, 0, "step16_pitch_step1"), 6.0f / 12.0f);
    // Step16 pattern 0 keeps 6, normalised 0.5 in the store and 6 in the engine's copy, though
    // pattern 2 was selected when the load ran.
    EXPECT_EQ(*processor.slotOf(3, 0, indexOf(processor, "step16_pitch_step1")), 6.0f);
}

TEST_F(StateTest, PresetTextLoadsThroughTheSameLoader)
{
    EngineModelProcessor other;
    set(other, "acid_size", 4.0f);
    other.setPresetName("From File");
    const auto file = home.getFolder().getChildFile("p.qvpreset");
    ASSERT_TRUE(other.getXmlStateForSaveingPreset().writeTo(file));

    // A preset written as text and parsed with parseXML goes through the same loadStateFromXML as
    // a host blob.
    auto xml = juce::parseXML(file.loadFileAsString());
    processor.loadStateFromXML(xml.get());
    EXPECT_EQ(valueOf(processor, "acid_size"), 4.0f);
    EXPECT_EQ(processor.presetName.toString(), "From File");
}

TEST_F(StateTest, TheUnitsPlayTheRightPatternsAfterAProjectSavedOnAnotherPatternIsRestored)
{
    // Uses the real processor with no model, so the checks read the engine's own units.
    QvtarvexAudioProcessor source;
    set(source, "acid_pitch_step1", 3.0f);
    set(source, "hexa_pitch_step0", 2.0f);
    set(source, "pattern_snapshot", 4.0f);
    set(source, "acid_pitch_step1", 7.0f);
    set(source, "hexa_pitch_step0", 9.0f);
    const auto project = stateOf(source);

    QvtarvexAudioProcessor restored;
    load(restored, project);

    const auto& acid = restored.getEngine().getAcidUnit();
    EXPECT_EQ(acid.getPatternIndex(), 4);
    // acid_pitch_step1 lands in pitch[0]. Pattern 1 was never set and keeps 0, so each pattern
    // received its own stored values.
    EXPECT_EQ(acid.getPatternStates(0).pitch[0].get(), 3);
    EXPECT_EQ(acid.getPatternStates(4).pitch[0].get(), 7);
    EXPECT_EQ(acid.getPatternStates(1).pitch[0].get(), 0);

    // The hexa unit is reached as unit 4 and must really be a hexa sequencer unit before its
    // patterns are read.
    auto* hexa = dynamic_cast<QvTarvex_SeqUnit_Hexa*>(&restored.getEngine().getUnit(4));
    ASSERT_NE(hexa, nullptr);
    EXPECT_EQ(hexa->getPatternStates(0).pitch[0].get(), 2);
    EXPECT_EQ(hexa->getPatternStates(4).pitch[0].get(), 9);
}
