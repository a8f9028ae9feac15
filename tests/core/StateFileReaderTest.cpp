/*
 * Checks QvStateFileReader, which turns a preset file or a host binary blob into an Outcome, a
 * readable reason and, only when loaded, the parsed state element. File cases are written into the
 * temporary home folder. Blobs are made with JUCE's copyXmlToBinary, the same layout a host
 * stores, so both entry points are tried on the inputs they will meet.
 */
#include "TestHome.h"
#include "core/QvStateFileReader.h"

namespace
{
using Outcome = QvStateFileReader::Outcome;

class StateFileReaderTest : public TempHomeTest
{
protected:
    juce::File write(const juce::String& name, const juce::String& text) const
    {
        const auto file = home.getFolder().getChildFile(name);
        // EXPECT rather than ASSERT, so the file is still returned and the case still runs when
        // the write fails.
        EXPECT_TRUE(file.replaceWithText(text));
        return file;
    }
};

juce::MemoryBlock blobOf(const juce::XmlElement& xml)
{
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary(xml, blob);
    return blob;
}
} // namespace

TEST_F(StateFileReaderTest, APresetFileIsLoadedOrRejectedWithItsReason)
{
    struct Case
    {
        const char* name;
        const char* text; // nullptr: no file
        Outcome outcome;
        const char* reason;
    };
    // A cut-off attribute gives the same notXml outcome and reason as plain words; truncated XML
    // is not told apart from text that is not XML at all.
    const Case cases[] = {
        {"state.qvpreset", "<?xml version=\"1.0\"?>\n<QVTARVEX presetName=\"Lead\"/>", Outcome::loaded, ""},
        {"gone.qvpreset", nullptr, Outcome::missing, "no such file"},
        {"text.qvpreset", "just some words", Outcome::notXml, "holds no XML element"},
        {"cut.qvpreset", "<QVTARVEX presetName=\"Lead", Outcome::notXml, "holds no XML element"},
        {"other.qvpreset", "<PLUGINSTATE version=\"1\"/>", Outcome::otherRoot,
         "its root element is <PLUGINSTATE>, not <QVTARVEX>"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto file = c.text != nullptr ? write(c.name, c.text) : home.getFolder().getChildFile(c.name);
        const auto result = QvStateFileReader::readFile(file);
        EXPECT_EQ(result.getOutcome(), c.outcome);
        EXPECT_EQ(result.wasLoaded(), c.outcome == Outcome::loaded);
        EXPECT_EQ(result.getReason(), c.reason);
        // A state element is handed out exactly when the outcome is loaded.
        EXPECT_EQ(result.getState() != nullptr, result.wasLoaded());
        if (result.wasLoaded())
        {
            EXPECT_EQ(result.getState()->getStringAttribute("presetName"), "Lead");
        }
    }
    // A default juce::File, with an empty path, counts as missing rather than notXml.
    EXPECT_EQ(QvStateFileReader::readFile(juce::File()).getOutcome(), Outcome::missing);
}

TEST_F(StateFileReaderTest, APresetFileNeverMakesTheParserReadOtherLocalFiles)
{
    // An external DTD beside the preset defines the entity that the preset's attribute uses.
    write("names.dtd", "<!ENTITY name \"SECRET\">");
    const auto file = write("trap.qvpreset", "<?xml version=\"1.0\"?>\n"
                                             "<!DOCTYPE QVTARVEX SYSTEM \"names.dtd\">\n"
                                             "<QVTARVEX presetName=\"&name;\"/>");
    // The file-based parser would read the neighbouring file.
    auto viaFile = juce::XmlDocument(file).getDocumentElement();
    ASSERT_NE(viaFile, nullptr);
    ASSERT_EQ(viaFile->getStringAttribute("presetName"), "SECRET");

    // Ours refuses a file that uses an entity it would have to look up elsewhere.
    EXPECT_EQ(QvStateFileReader::readFile(file).getOutcome(), Outcome::notXml);
}

TEST(StateFileReader, AHostBlobIsLoadedOnlyWhenItHoldsTheStateElement)
{
    // A bare QVTARVEX element with no attributes loads, so only the root tag decides acceptance
    // here.
    const auto state = blobOf(juce::XmlElement("QVTARVEX"));
    EXPECT_TRUE(QvStateFileReader::readBinary(state.getData(), (int)state.getSize()).wasLoaded());

    const auto other = blobOf(juce::XmlElement("Preset"));
    EXPECT_EQ(QvStateFileReader::readBinary(other.getData(), (int)other.getSize()).getOutcome(),
              Outcome::otherRoot);

    const char garbage[] = "definitely not a state";
    EXPECT_EQ(QvStateFileReader::readBinary(garbage, (int)sizeof(garbage)).getOutcome(), Outcome::notXml);
    // A null pointer with size zero is notXml, not missing; missing is kept for files.
    EXPECT_EQ(QvStateFileReader::readBinary(nullptr, 0).getOutcome(), Outcome::notXml);
}
