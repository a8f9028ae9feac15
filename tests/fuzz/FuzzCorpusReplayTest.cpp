#include "TestHome.h"
#include "fuzz/FuzzTargets.h"

namespace
{
juce::File corpusFolder(const char* target)
{
    return juce::File(QVT_SOURCE_DIR).getChildFile("tests/fuzz/corpus").getChildFile(target);
}

class FuzzCorpusReplay : public TempHomeTest, public ::testing::WithParamInterface<QvFuzz::Target>
{
protected:
    void SetUp() override
    {
        QvFuzz::setFailureHandler([this](const char*, const juce::String& what) { failures.add(what); });
    }
    void TearDown() override
    {
        QvFuzz::releaseReusedPlugin();
        QvFuzz::setFailureHandler(nullptr);
    }

    juce::StringArray failures;
};
} // namespace

// Every seed and every input that once broke a target still runs clean, and the plug-in the inputs share
// answers each of them as a new plug-in does, whatever the inputs before it left behind.
TEST_P(FuzzCorpusReplay, EveryKeptInputRunsCleanAndAlikeOnASharedAndANewPlugin)
{
    const auto target = GetParam();
    auto inputs = corpusFolder(target.name).findChildFiles(juce::File::findFiles, false);
    ASSERT_FALSE(inputs.isEmpty()) << "no corpus for " << target.name;
    inputs.sort();

    for (const auto& input : inputs)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE(input.loadFileAsData(bytes));
        failures.clear();
        QvFuzz::runAgainstNewPlugin(target, static_cast<const uint8_t*>(bytes.getData()), bytes.getSize());
        EXPECT_TRUE(failures.isEmpty()) << input.getFileName() << ":\n" << failures.joinIntoString("\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, FuzzCorpusReplay, ::testing::ValuesIn(QvFuzz::getTargets()),
                         [](const auto& info) { return std::string(info.param.name); });
