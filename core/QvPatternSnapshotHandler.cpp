#include "core/QvPatternSnapshotHandler.h"
#include <cmath>

namespace
{
// Restart and resync buttons reset themselves and are not stored.
const QvPatternSnapshotHandler::TypeRun typeRuns[QvPatternSnapshotHandler::numSeqTypes] = {
    {"snapshot_acid", 1, 102},    {"snapshot_dark", 103, 55}, {"snapshot_m5816", 160, 133},
    {"snapshot_step16", 295, 69}, {"snapshot_hexa", 366, 29},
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

float QvPatternSnapshotHandler::readNormalisedAttribute(const juce::XmlElement& xml, const juce::String& name,
                                                        float fallback)
{
    const auto text = xml.getStringAttribute(name).trim();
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
    snapshotParamIDs = juce::StringArray(ids, count);

    for (int type = 0; type < numSeqTypes; ++type)
    {
        const auto& run = getTypeRun(type);
        juce::ValueTree tree(run.treeType);
        for (int k = 0; k < numPatterns; ++k)
        {
            juce::ValueTree snap(getSnapName(k));
            for (int i = run.first; i < run.first + run.count && i < count; ++i)
                snap.setProperty(ids[i], (double)(values[i] / maxValues[(size_t)i]), nullptr);
            tree.appendChild(snap, nullptr);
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
            juce::ValueTree snap(name);
            for (int i = run.first; i < run.first + run.count; ++i)
            {
                const auto& id = snapshotParamIDs[i];
                const float v = sourceSnap != nullptr ? readNormalisedAttribute(*sourceSnap, id, 0.0f) : 0.0f;
                snap.setProperty(id, (double)v, nullptr);
            }
            tree.appendChild(snap, nullptr);
        }
        snapshotTrees[(size_t)type] = tree;
    }
}

float QvPatternSnapshotHandler::getStoredValue(int type, int pattern, const juce::String& paramID) const
{
    const juce::ScopedLock sl(snapshotLock);
    if (!juce::isPositiveAndBelow(type, numSeqTypes))
        return 0.0f;
    const auto snap = snapshotTrees[(size_t)type].getChildWithName(getSnapName(pattern));
    return snap.getProperty(paramID).toString().getFloatValue();
}

void QvPatternSnapshotHandler::setStoredValue(int type, int pattern, const juce::String& paramID, float value)
{
    const juce::ScopedLock sl(snapshotLock);
    auto snap = snapshotTrees[(size_t)type].getChildWithName(getSnapName(pattern));
    if (snap.isValid())
        snap.setProperty(paramID, (double)value, nullptr);
}
