#include "core/QvSnapshotRecall.h"
#include "core/QvParamBase.h"
#include "core/QvParamIndex.h"
#include "core/QvXmlWriter.h"

QvSnapshotRecall::QvSnapshotRecall(QvParamBase& p)
    : params(p)
{
}

void QvSnapshotRecall::storeLiveValuesIntoCurrentPattern()
{
    const int current = params.getCurrentSnapshot();
    if (!params.hasStore() || !juce::isPositiveAndBelow(current, QvParamBase::numPatterns))
        return;

    float v = 0.0f;
    QvParamBase::forEachStoredParam(
        [&](int type, int i)
        {
            params.getValueFromValueTree(v, i);
            params.setStoredValue(type, current, i, v);
        });
}

void QvSnapshotRecall::changeLocked(int newSnapshot)
{
    const int oldSnapshot =
        params.currentSnapshot.exchange(juce::jlimit(0, QvParamBase::numPatterns - 1, newSnapshot));
    const int current = params.getCurrentSnapshot();

    // An undo or redo step brings the live values back itself; storing them now would write the other
    // pattern's values into the one being left.
    if (!params.hasStore() || params.isLoadingState() || params.getUndoManager().isPerformingUndoRedo())
        return;

    // Store and recall parameter by parameter, every engine at once.
    float v = 0.0f;
    QvParamBase::forEachStoredParam(
        [&](int type, int i)
        {
            params.getValueFromValueTree(v, i);
            if (juce::isPositiveAndBelow(oldSnapshot, QvParamBase::numPatterns))
                params.setStoredValue(type, oldSnapshot, i, v);
            params.setValueToValueTree(i, params.getStoredValue(type, current, i));
        });
}

int QvSnapshotRecall::getPatternFromParameter() const
{
    float normalised = 0.0f;
    params.getValueFromValueTree(normalised, QvParamIndex::patternSnapshot);
    return (int)(normalised * 11.0f);
}

void QvSnapshotRecall::copyPaste(int op)
{
    // A pattern change still waiting for its recall would have the paste land in the pattern being left.
    params.runDeferredReactions();
    if (op == 0)
    {
        copySource = getPatternFromParameter();
    }
    else if (op == 1)
    {
        const QvParamBase::ScopedUndoCommand command(params);
        pasteDest = getPatternFromParameter();
        if (pasteDest != copySource && juce::isPositiveAndBelow(pasteDest, QvParamBase::numPatterns) &&
            juce::isPositiveAndBelow(copySource, QvParamBase::numPatterns))
            params.handleCopyPasteSnapshot();
    }
}

void QvSnapshotRecall::pasteLocked()
{
    const int type = params.getCurrentSeqType();
    if (copySource >= 0 && pasteDest >= 0 && params.hasStore() &&
        juce::isPositiveAndBelow(type, QvParamBase::numSeqTypes))
    {
        const auto& run = QvParamBase::getTypeRun(type);
        for (int i = run.first; i < run.first + run.count; ++i)
        {
            const float w = params.getStoredValue(type, copySource, i);
            params.setStoredValue(type, pasteDest, i, w);
            params.setValueToValueTree(i, w);
        }
    }
    pasteDest = -1;
}

std::unique_ptr<juce::XmlElement> QvSnapshotRecall::getSnapshotXml(int type)
{
    storeLiveValuesIntoCurrentPattern();
    juce::MemoryOutputStream text;
    {
        QvXmlWriter xml(text);
        params.writeSnapshotXml(juce::isPositiveAndBelow(type, QvParamBase::numSeqTypes) ? type : 0, xml);
    }
    return juce::parseXML(text.toString());
}
