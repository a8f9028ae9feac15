#include "core/QvPatternSnapshotHandler.h"
#include "core/QvXmlWriter.h"
#include <cmath>

namespace
{
constexpr QvPatternSnapshotHandler::TypeRun runOf(const char* treeType, int type)
{
    // Restart and resync buttons reset themselves and are not stored.
    const auto& block = QvParamIndex::engineBlocks[type];
    return {treeType, block.first, block.storedEnd - block.first};
}

constexpr QvPatternSnapshotHandler::TypeRun typeRuns[QvPatternSnapshotHandler::numSeqTypes] = {
    runOf("snapshot_acid", QvParamIndex::acidType),   runOf("snapshot_dark", QvParamIndex::darkType),
    runOf("snapshot_m5816", QvParamIndex::m5816Type), runOf("snapshot_step16", QvParamIndex::step16Type),
    runOf("snapshot_hexa", QvParamIndex::hexaType),
};
} // namespace

const QvPatternSnapshotHandler::TypeRun& QvPatternSnapshotHandler::getTypeRun(int type)
{
    jassert(juce::isPositiveAndBelow(type, numSeqTypes));
    return typeRuns[juce::jlimit(0, numSeqTypes - 1, type)];
}

juce::Identifier QvPatternSnapshotHandler::getSnapName(int pattern)
{
    return "snap" + juce::String(pattern + 1);
}

float QvPatternSnapshotHandler::readNormalised(const juce::String& attributeText, float fallback)
{
    const auto text = attributeText.trim();
    if (text.isEmpty())
        return fallback;

    // The whole text must be one number; a locale-independent read, as JUCE writes it.
    auto p = text.getCharPointer();
    const double value = juce::CharacterFunctions::readDoubleValue(p);
    if (p == text.getCharPointer() || !p.isEmpty() || !std::isfinite(value))
        return fallback;
    return juce::jlimit(0.0f, 1.0f, (float)value);
}

QvPatternSnapshotHandler::QvPatternSnapshotHandler()
{
    maxValues.fill(1.0f);
}

void QvPatternSnapshotHandler::createSnapshotValueTree(const juce::String* ids, const float* values,
                                                       int count)
{
    jassert(count == numParams);
    const juce::ScopedLock sl(snapshotLock);
    paramNames = std::make_unique<QvParamNames>(juce::StringArray(ids, count));

    for (int type = 0; type < numSeqTypes; ++type)
    {
        const auto& run = getTypeRun(type);
        juce::ValueTree tree(run.treeType);
        for (int k = 0; k < numPatterns; ++k)
        {
            juce::ValueTree snap(getSnapName(k));
            for (int i = run.first; i < run.first + run.count && i < count; ++i)
                snap.setProperty(paramNames->getName(i), (double)(values[i] / maxValues[(size_t)i]), nullptr);
            tree.appendChild(snap, nullptr);
            snaps[(size_t)type][(size_t)k] = snap;
        }
        snapshotTrees[(size_t)type] = tree;
    }
}

void QvPatternSnapshotHandler::xmlToSnapshotValueTree(const juce::XmlElement& element)
{
    if (element.getNumChildElements() == 0)
        return;

    const juce::ScopedLock sl(snapshotLock);
    for (int type = 0; type < numSeqTypes; ++type)
    {
        const auto* source = element.getChildElement(type);
        if (source == nullptr)
            continue;

        // Rebuilt rather than copied, so that every stored value is a clamped number and every pattern
        // exists.
        const auto& run = getTypeRun(type);
        juce::ValueTree tree(run.treeType);
        for (int k = 0; k < numPatterns; ++k)
        {
            const auto name = getSnapName(k);
            const auto* sourceSnap = source->getChildByName(name);
            const auto texts = sourceSnap != nullptr ? paramNames->readAttributes(*sourceSnap)
                                                     : std::vector<juce::String>((size_t)numParams);
            juce::ValueTree snap(name);
            for (int i = run.first; i < run.first + run.count; ++i)
                snap.setProperty(paramNames->getName(i), (double)readNormalised(texts[(size_t)i], 0.0f),
                                 nullptr);
            tree.appendChild(snap, nullptr);
            snaps[(size_t)type][(size_t)k] = snap;
        }
        snapshotTrees[(size_t)type] = tree;
    }
}

float QvPatternSnapshotHandler::getStoredValue(int type, int pattern, const juce::String& paramID) const
{
    const juce::ScopedLock sl(snapshotLock);
    if (!juce::isPositiveAndBelow(type, numSeqTypes) || !juce::isPositiveAndBelow(pattern, numPatterns))
        return 0.0f;
    return (float)(double)snaps[(size_t)type][(size_t)pattern].getProperty(paramID);
}

float QvPatternSnapshotHandler::getStoredValue(int type, int pattern, int index) const
{
    const juce::ScopedLock sl(snapshotLock);
    if (!juce::isPositiveAndBelow(type, numSeqTypes) || !juce::isPositiveAndBelow(pattern, numPatterns))
        return 0.0f;
    const auto& snap = snaps[(size_t)type][(size_t)pattern];
    if (!snap.isValid())
        return 0.0f;
    // Stored values are floats held as doubles, so the narrowing is exact.
    return (float)(double)snap.getProperty(paramNames->getName(index));
}

void QvPatternSnapshotHandler::setStoredValue(int type, int pattern, int index, float value)
{
    const juce::ScopedLock sl(snapshotLock);
    jassert(juce::isPositiveAndBelow(type, numSeqTypes));
    if (juce::isPositiveAndBelow(pattern, numPatterns) && snaps[(size_t)type][(size_t)pattern].isValid())
        snaps[(size_t)type][(size_t)pattern].setProperty(paramNames->getName(index), (double)value, nullptr);
}

void QvPatternSnapshotHandler::writeSnapshotXml(int type, QvXmlWriter& xml) const
{
    const juce::ScopedLock sl(snapshotLock);
    const auto& run = getTypeRun(type);
    xml.openElement(run.treeType);
    for (int k = 0; k < numPatterns; ++k)
    {
        xml.openElement(getSnapName(k).toString());
        for (int i = run.first; i < run.first + run.count; ++i)
            xml.writeAttribute(paramNames->getName(i).toString(), getStoredValue(type, k, i));
        xml.closeElement();
    }
    xml.closeElement();
}
