/*
 * Holds, for each sequencer type, every pattern's stored parameter values as one flat float array,
 * keeping only the type's run of parameter indices, all guarded by snapshotLock.
 * createSnapshotValueTree must run first: it fills every pattern from the given values, sets the
 * parameter names and marks the store as created, and until then the setters do nothing. State XML
 * is parsed by readStateElement and applied by setStoredPatterns, and single values arrive through
 * setStoredValue. Each change bumps a per-pattern version, which lets writeSnapshotXml reuse
 * cached pattern text and lets getStoreVersion report that something changed.
 */
#include "core/QvPatternSnapshotHandler.h"
#include "core/QvFileTags.h"
#include "core/QvXmlWriter.h"
#include <cmath>
#include <cstring>

namespace
{
constexpr QvPatternSnapshotHandler::TypeRun runOf(const char* treeType, int type)
{
    // Restart and resync buttons reset themselves and are not stored.
    const auto& block = QvParamIndex::engineBlocks[type];
    return {treeType, block.first, block.storedEnd - block.first};
}

// getTypeRun indexes this array by type number, so the entries must stay in the order of the type
// constants.
constexpr QvPatternSnapshotHandler::TypeRun typeRuns[QvPatternSnapshotHandler::numSeqTypes] = {
    runOf("snapshot_acid", QvParamIndex::acidType),   runOf("snapshot_dark", QvParamIndex::darkType),
    runOf("snapshot_m5816", QvParamIndex::m5816Type), runOf("snapshot_step16", QvParamIndex::step16Type),
    runOf("snapshot_hexa", QvParamIndex::hexaType),
};
} // namespace

const QvPatternSnapshotHandler::TypeRun& QvPatternSnapshotHandler::getTypeRun(int type)
{
    jassert(juce::isPositiveAndBelow(type, numSeqTypes));
    // Debug builds assert; release builds clamp, so an out-of-range type gets the nearest run
    // instead of reading past the array.
    return typeRuns[juce::jlimit(0, numSeqTypes - 1, type)];
}

juce::Identifier QvPatternSnapshotHandler::getSnapName(int pattern)
{
    // The names are one-based: pattern 0 becomes snap1.
    return "snap" + juce::String(pattern + 1);
}

namespace
{
/** Whether an exponent ("e" or "E", a sign) has more than four digits after its leading zeros. JUCE's
    number reader collects the exponent in an int that such text overflows; no double reaches that far. */
bool hasLongExponent(juce::CharPointer_UTF8 text)
{
    // Every e or E in the text is checked, not only the first. Leading zeros are skipped, so
    // 1e0000005 passes, while 1e-123456 reaches five digits and is refused.
    for (auto p = text; !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c != 'e' && c != 'E')
            continue;
        if (*p == '+' || *p == '-')
            ++p;
        while (*p == '0')
            ++p;
        int digits = 0;
        while (p.isDigit() && digits <= 4)
        {
            ++p;
            ++digits;
        }
        if (digits > 4)
            return true;
    }
    return false;
}
} // namespace

float QvPatternSnapshotHandler::readNormalised(const juce::String& attributeText, float fallback)
{
    return readNormalised(attributeText.trim().getCharPointer(), fallback);
}

float QvPatternSnapshotHandler::readNormalised(juce::CharPointer_UTF8 text, float fallback)
{
    if (text.isEmpty() || hasLongExponent(text))
        return fallback;

    // The whole text must be one number; a locale-independent read, as JUCE writes it.
    auto p = text;
    const double value = juce::CharacterFunctions::readDoubleValue(p);
    // Falls back when nothing was read, when characters follow the number as in 0.5x, or when the
    // result is infinite or NaN. This overload does not trim, so surrounding spaces also fail
    // here.
    if (p == text || !p.isEmpty() || !std::isfinite(value))
        return fallback;
    // Out-of-range numbers are clamped rather than refused: 1.5 gives 1 and -0.2 gives 0.
    return juce::jlimit(0.0f, 1.0f, (float)value);
}

QvPatternSnapshotHandler::QvPatternSnapshotHandler()
{
    // With every maximum at 1, createSnapshotValueTree stores the given values unchanged.
    maxValues.fill(1.0f);
}

int QvPatternSnapshotHandler::slotOf(int type, int pattern, int index)
{
    if (!juce::isPositiveAndBelow(type, numSeqTypes) || !juce::isPositiveAndBelow(pattern, numPatterns))
        return -1;
    const auto& run = typeRuns[type];
    if (index < run.first || index >= run.first + run.count)
        return -1;
    // Offset into the type's flat array: for a run starting at 10 with 20 values, pattern 3 and
    // index 15 give 3 * 20 + 5 = 65.
    return pattern * run.count + index - run.first;
}

void QvPatternSnapshotHandler::createSnapshotValueTree(const juce::String* ids, const float* values,
                                                       int count)
{
    jassert(count == numParams);
    const juce::ScopedLock sl(snapshotLock);
    // Every pattern of every type starts as a copy of the given values. The names set here are
    // used by readStateElement and writeSnapshotXml.
    paramNames = std::make_unique<QvParamNames>(juce::StringArray(ids, count));

    for (int type = 0; type < numSeqTypes; ++type)
    {
        const auto& run = getTypeRun(type);
        auto& patternValues = store[(size_t)type];
        patternValues.assign((size_t)(numPatterns * run.count), 0.0f);
        for (int k = 0; k < numPatterns; ++k)
            for (int i = run.first; i < run.first + run.count && i < count; ++i)
                patternValues[(size_t)slotOf(type, k, i)] = values[i] / maxValues[(size_t)i];
        // Passing -1 bumps every pattern's version, so any cached XML text for this type is
        // rebuilt.
        storeChanged(type, -1);
    }
    // Set last: until now the setters and getters act as if no store exists.
    storeCreated = true;
}

QvStateContent QvPatternSnapshotHandler::readStateElement(const juce::XmlElement& element) const
{
    QvStateContent content;
    content.presetName = element.getStringAttribute(QvFileTags::presetName);
    const auto texts = paramNames->readAttributes(element);
    content.values.reserve(texts.size());
    for (const auto& text : texts)
        content.values.push_back(readNormalised(text, std::numeric_limits<float>::quiet_NaN()));

    // Types are matched to child elements by position, not by name, so the children must follow
    // the type order.
    for (int type = 0; type < numSeqTypes && type < element.getNumChildElements(); ++type)
    {
        const auto* source = element.getChildElement(type);
        const auto& run = getTypeRun(type);
        auto& patterns = content.patterns[(size_t)type];
        patterns.reserve((size_t)(numPatterns * run.count));
        for (int k = 0; k < numPatterns; ++k)
        {
            const auto* sourceSnap = source->getChildByName(getSnapName(k));
            const auto snapTexts = sourceSnap != nullptr ? paramNames->readAttributes(*sourceSnap)
                                                         : std::vector<juce::String>((size_t)numParams);
            for (int i = run.first; i < run.first + run.count; ++i)
                patterns.push_back(readNormalised(snapTexts[(size_t)i], 0.0f));
        }
    }
    return content;
}

void QvPatternSnapshotHandler::setStoredPatterns(const QvStateContent& content)
{
    const juce::ScopedLock sl(snapshotLock);
    for (int type = 0; type < numSeqTypes; ++type)
    {
        const auto& patterns = content.patterns[(size_t)type];
        // A type absent from the content keeps its stored patterns, and nothing is written before
        // the store exists.
        if (patterns.empty() || !storeCreated)
            continue;
        // Every pattern is rewritten, so that every stored value is a clamped number and every pattern
        // exists.
        auto& stored = store[(size_t)type];
        jassert(patterns.size() == stored.size());
        const auto count = juce::jmin(patterns.size(), stored.size());
        // By bits, as setStoredValue compares: the same patterns keep the written text.
        const auto runLength = (size_t)getTypeRun(type).count;
        // Compared one pattern run at a time, so only the patterns that differ get a new version
        // and lose their cached text.
        for (size_t first = 0; first < count; first += runLength)
        {
            const auto length = juce::jmin(runLength, count - first);
            if (std::memcmp(stored.data() + first, patterns.data() + first, length * sizeof(float)) == 0)
                continue;
            std::copy_n(patterns.begin() + (long)first, length, stored.begin() + (long)first);
            storeChanged(type, (int)(first / runLength));
        }
    }
}

void QvPatternSnapshotHandler::xmlToSnapshotValueTree(const juce::XmlElement& element)
{
    // An element with no children leaves every stored pattern as it is.
    if (element.getNumChildElements() > 0)
        setStoredPatterns(readStateElement(element));
}

float QvPatternSnapshotHandler::getStoredValue(int type, int pattern, const juce::String& paramID) const
{
    const juce::ScopedLock sl(snapshotLock);
    if (paramNames == nullptr || paramID.isEmpty())
        return 0.0f;
    // The lock is a re-entrant juce::CriticalSection, so the index overload may take it again. An
    // index outside the type's run gives 0.
    return getStoredValue(type, pattern, paramNames->indexOf(paramID));
}

float QvPatternSnapshotHandler::getStoredValue(int type, int pattern, int index) const
{
    const juce::ScopedLock sl(snapshotLock);
    const int slot = slotOf(type, pattern, index);
    return slot >= 0 && storeCreated ? store[(size_t)type][(size_t)slot] : 0.0f;
}

const float* QvPatternSnapshotHandler::getStoredRun(int type, int pattern) const noexcept
{
    // Takes no lock. The result points at run.count values of that pattern, in parameter order
    // from run.first.
    if (!storeCreated || !juce::isPositiveAndBelow(type, numSeqTypes) ||
        !juce::isPositiveAndBelow(pattern, numPatterns))
        return nullptr;
    return store[(size_t)type].data() + (size_t)(pattern * getTypeRun(type).count);
}

void QvPatternSnapshotHandler::setStoredValue(int type, int pattern, int index, float value)
{
    const juce::ScopedLock sl(snapshotLock);
    const int slot = slotOf(type, pattern, index);
    // Only a pattern number may be out of range here, never the parameter.
    jassert(slot >= 0 || !juce::isPositiveAndBelow(pattern, numPatterns));
    if (slot < 0 || !storeCreated)
        return;
    // By bits, so that a rewrite of the same value keeps the written text, and -0 or a NaN still counts.
    auto& stored = store[(size_t)type][(size_t)slot];
    if (std::memcmp(&stored, &value, sizeof(float)) != 0)
    {
        stored = value;
        // Only this pattern's version moves, so only its cached text is rebuilt.
        storeChanged(type, pattern);
    }
}

void QvPatternSnapshotHandler::storeChanged(int type, int pattern)
{
    // A negative pattern bumps every pattern of the type.
    for (int k = 0; k < numPatterns; ++k)
        if (pattern < 0 || k == pattern)
            ++patternVersion[(size_t)type][(size_t)k];
}

juce::uint64 QvPatternSnapshotHandler::getStoreVersion() const
{
    const juce::ScopedLock sl(snapshotLock);
    // Versions only grow, so any store change raises the sum; comparing sums detects a change.
    juce::uint64 sum = 0;
    for (const auto& versions : patternVersion)
        for (const auto version : versions)
            sum += version;
    return sum;
}

void QvPatternSnapshotHandler::writeSnapshotXml(int type, QvXmlWriter& xml) const
{
    const juce::ScopedLock sl(snapshotLock);
    const auto t = (size_t)juce::jlimit(0, numSeqTypes - 1, type);
    const auto& run = getTypeRun((int)t);
    xml.openElement(run.treeType);
    for (int k = 0; k < numPatterns; ++k)
    {
        auto& patternText = writtenPatternText[t][(size_t)k];
        // A pattern's text is rebuilt only when its version moved since it was cached or when it
        // was never written. Otherwise the cached bytes are reused.
        if (writtenPatternVersion[t][(size_t)k] != patternVersion[t][(size_t)k] || patternText.isEmpty())
        {
            patternText.reset();
            // Passing false makes the stream overwrite the block instead of appending to the old
            // text.
            juce::MemoryOutputStream out(patternText, false);
            QvXmlWriter element(out);
            element.openElement(getSnapName(k).toString());
            const auto* values = getStoredRun((int)t, k);
            for (int i = run.first; i < run.first + run.count; ++i)
                element.writeAttribute(paramNames->getName(i).toString(),
                                       values != nullptr ? values[i - run.first] : 0.0f);
            element.closeElement();
            writtenPatternVersion[t][(size_t)k] = patternVersion[t][(size_t)k];
        }
        xml.writeElementText(patternText);
    }
    xml.closeElement();
}
