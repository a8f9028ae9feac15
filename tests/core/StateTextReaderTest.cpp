#include "support/ProcessorFixture.h"
#include "core/QvStateFileReader.h"
#include "core/QvStateTextReader.h"
#include <cstring>
#include <optional>

namespace
{
using Handler = QvPatternSnapshotHandler;

bool sameFloats(const std::vector<float>& a, const std::vector<float>& b)
{
    // By bits: NaN marks a missing value, and -0 is not 0 to a saved state.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

/** Where two contents differ, or empty. */
std::string differenceOf(const QvStateContent& a, const QvStateContent& b)
{
    if (a.presetName != b.presetName)
        return "preset name " + a.presetName.toStdString() + " / " + b.presetName.toStdString();
    if (!sameFloats(a.values, b.values))
        return "parameter values";
    for (size_t t = 0; t < a.patterns.size(); ++t)
        if (!sameFloats(a.patterns[t], b.patterns[t]))
            return "patterns of type " + std::to_string(t);
    return {};
}

class StateTextReaderTest : public ProcessorFixture<>
{
protected:
    const QvParamNames& names()
    {
        if (paramNames == nullptr)
            paramNames = std::make_unique<QvParamNames>(juce::StringArray(
                [this]
                {
                    juce::StringArray ids;
                    for (int i = 0; i < QvTarvex_ParamProfile::numParams; ++i)
                        ids.add(processor.getParamID(i));
                    return ids;
                }()));
        return *paramNames;
    }

    /** The content the general road gives: the checked XML parser, then the reader by name. */
    std::optional<QvStateContent> readAsXml(const juce::MemoryBlock& blob)
    {
        const auto state = QvStateFileReader::readBinary(blob.getData(), (int)blob.getSize());
        if (!state.wasLoaded())
            return std::nullopt;
        return processor.readStateElement(*state.getState());
    }

    /** Some of everything a state holds: parameters across the table, stored patterns of every engine, a
        current pattern other than the first, and the given preset name. */
    void varyState(juce::Random& random, const juce::String& presetName)
    {
        for (int n = 0; n < 60; ++n)
        {
            const int index = random.nextInt(QvTarvex_ParamProfile::numParams);
            if (index != QvParamIndex::patternSnapshot)
                processor.setValueToValueTree(index, random.nextFloat());
        }
        set("pattern_snapshot", (float)random.nextInt(12));
        for (int n = 0; n < 20; ++n)
            processor.setValueToValueTree(1 + random.nextInt(400), random.nextFloat());
        processor.setPresetName(presetName);
        processor.handlePendingCoreReactions();
    }

    std::unique_ptr<QvParamNames> paramNames;
};
} // namespace

// The plug-in's own saves take the direct road, and it reads them exactly as the XML parser and the
// reader by name do.
TEST_F(StateTextReaderTest, TheOwnSaveReadsAsTheXmlRoadReadsIt)
{
    juce::Random random(7);
    const juce::String presetNames[] = {"",
                                        "Init",
                                        "My preset (2) 100% [dark]",
                                        "a;b:c,d/e|f*g~h{i}'j\\k",
                                        "<a & \"b\" > c>",
                                        juce::String::fromUTF8("caf\xc3\xa9 \xe2\x99\xab \xf0\x9f\x8e\xb9"),
                                        "tab\tline\ncr\r",
                                        juce::String::charToString(1) + "control" +
                                            juce::String::charToString(31) + juce::String::charToString(0xfffe)};
    for (const auto& presetName : presetNames)
    {
        varyState(random, presetName);
        juce::MemoryBlock blob;
        processor.getStateInformation(blob);

        QvStateContent direct;
        ASSERT_TRUE(QvStateTextReader::readBinary(blob.getData(), (int)blob.getSize(), names(), direct))
            << presetName;
        const auto viaXml = readAsXml(blob);
        ASSERT_TRUE(viaXml.has_value());
        EXPECT_EQ(differenceOf(direct, *viaXml), "") << presetName;
        EXPECT_EQ(direct.presetName, presetName);
    }
}

// Text that is not exactly the save's layout is declined; whatever is accepted, cut, changed or escaped,
// reads as the XML road reads it.
TEST_F(StateTextReaderTest, AnyChangedTextIsDeclinedOrReadAsTheXmlRoadReadsIt)
{
    juce::Random random(11);
    varyState(random, "name");
    juce::MemoryBlock own;
    processor.getStateInformation(own);
    const auto ownText =
        juce::String::fromUTF8(static_cast<const char*>(own.getData()) + 8, (int)own.getSize() - 9);

    const auto blobOf = [](const juce::String& text)
    {
        juce::MemoryBlock blob;
        juce::AudioProcessor::copyXmlToBinary(juce::XmlElement("x"), blob); // the header's layout
        blob.setSize(8);
        blob.append(text.toRawUTF8(), text.getNumBytesAsUTF8() + 1);
        juce::ByteOrder::littleEndianInt(blob.getData());
        static_cast<juce::uint32*>(blob.getData())[1] = (juce::uint32)text.getNumBytesAsUTF8();
        return blob;
    };

    // Hand-made changes that keep the text well-formed, then random cuts and byte changes.
    const auto firstNumber = ownText.indexOf("seqtype=\"") + 9;
    std::vector<juce::MemoryBlock> blobs{
        blobOf(ownText.replace("presetName=\"name\"", "presetName=\"a &amp; b\"")),
        blobOf(ownText.replace("presetName=\"name\"", "presetName=\"&AMP;&#1;&#0;&#x41;&#065;&#55296;\"")),
        blobOf(ownText.replace("presetName=\"name\"", "presetName=\"&#65&#;&apos;&#1114112;&#12345678;\"")),
        blobOf(ownText.replace("presetName=\"name\"", "presetName=\"&#9;&#10;&#13;&#65533;&#1114111;\"")),
        blobOf(ownText.replace("presetName=\"name\"", "presetName=\"x\" presetName=\"y\"")),
        blobOf(ownText.replaceSection(firstNumber, 0, " ")),
        blobOf(ownText.replaceSection(firstNumber, 0, "1e-3")),
        blobOf(ownText.replaceSection(firstNumber, 0, "nan")),
        blobOf(ownText.replace("<snap3 ", "<snap3  ")),
        blobOf(ownText.replace("<snap3 ", "<snap9 ")),
        blobOf(ownText.replace("</QVTARVEX>", "</QVTARVEX> ")),
        blobOf(ownText.replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?> ", "")),
    };
    // Numbers at the edges of what the save writes, in place of the first value.
    const auto firstValueEnd = ownText.indexOf(firstNumber, "\"");
    for (const char* number : {"-0", "-00", "-0e5", "-0.0e-5", "-0.000", "0e-5", "1e-05", "1.5e+10", "00.5", "5.", ".5", "-.5", "+0.5",
                               "1e400", "1e-99", "0.12345678901234567", "0.123456789012345678", "1E5", "1e",
                               "0.100000001", "-1", "2"})
        blobs.push_back(blobOf(ownText.replaceSection(firstNumber, firstValueEnd - firstNumber, number)));
    // Most bytes are names; every other change lands inside a value instead.
    std::vector<int> valueStarts;
    for (int at = ownText.indexOf("=\""); at >= 0; at = ownText.indexOf(at + 1, "=\""))
        valueStarts.push_back(8 + at + 2);
    for (int n = 0; n < 300; ++n)
    {
        auto blob = own;
        auto* bytes = static_cast<char*>(blob.getData());
        const int at = n % 2 == 0
                           ? valueStarts[(size_t)random.nextInt((int)valueStarts.size())] + random.nextInt(3)
                           : 8 + random.nextInt((int)blob.getSize() - 8);
        if (n % 5 == 0)
            blob.setSize((size_t)at);
        else
            bytes[at] = "0.-+e5\" <>/&a;z"[random.nextInt(15)];
        blobs.push_back(blob);
    }

    int accepted = 0;
    for (size_t n = 0; n < blobs.size(); ++n)
    {
        QvStateContent direct;
        if (!QvStateTextReader::readBinary(blobs[n].getData(), (int)blobs[n].getSize(), names(), direct))
            continue;
        ++accepted;
        const auto viaXml = readAsXml(blobs[n]);
        ASSERT_TRUE(viaXml.has_value()) << "blob " << n << " was read but is no state";
        EXPECT_EQ(differenceOf(direct, *viaXml), "") << "blob " << n;
    }
    EXPECT_GT(accepted, 30); // most changed numbers are still the layout
}

// Every write of a stored value reaches the next save, although each engine's element is kept between
// saves: pattern changes, paste, loads and the restart's store reset.
TEST_F(StateTextReaderTest, EverySaveHoldsTheStoreAsItIsNow)
{
    const auto checkSaveHoldsStore = [this](const char* step)
    {
        juce::MemoryBlock blob;
        processor.getStateInformation(blob);
        const auto content = readAsXml(blob);
        ASSERT_TRUE(content.has_value()) << step;
        for (int type = 0; type < Handler::numSeqTypes; ++type)
        {
            const auto& run = Handler::getTypeRun(type);
            for (int k = 0; k < Handler::numPatterns; ++k)
                for (int i = 0; i < run.count; ++i)
                    ASSERT_EQ(content->patterns[(size_t)type][(size_t)(k * run.count + i)],
                              processor.getStoredValue(type, k, run.first + i))
                        << step << ": type " << type << " pattern " << k << " "
                        << processor.getParamID(run.first + i);
        }
    };

    checkSaveHoldsStore("new");
    set("acid_pitch_step1", 5.0f);
    set("pattern_snapshot", 2.0f);
    processor.handlePendingCoreReactions();
    checkSaveHoldsStore("pattern change");
    set("dark_pitch_step2", 7.0f);
    checkSaveHoldsStore("live change, stored on save");
    processor.copyPasteSnapshot(0);
    set("pattern_snapshot", 4.0f);
    processor.handlePendingCoreReactions();
    processor.copyPasteSnapshot(1);
    checkSaveHoldsStore("paste");

    juce::MemoryBlock saved;
    processor.getStateInformation(saved);
    QvtarvexAudioProcessor other;
    other.setValueToValueTree(indexOf("hexa_pitch_step0"), 0.25f);
    other.setValueToValueTree(indexOf("pattern_snapshot"), 1.0f);
    other.handlePendingCoreReactions();
    juce::MemoryBlock otherState;
    other.getStateInformation(otherState);
    processor.setStateInformation(otherState.getData(), (int)otherState.getSize());
    checkSaveHoldsStore("load");
    processor.xmlToSnapshotValueTree(
        *juce::AudioProcessor::getXmlFromBinary(saved.getData(), (int)saved.getSize()));
    checkSaveHoldsStore("store read from an element");
}
