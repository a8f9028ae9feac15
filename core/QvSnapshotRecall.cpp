#include "core/QvSnapshotRecall.h"
#include "core/QvParamBase.h"
#include "core/QvParamIndex.h"
#include "core/QvXmlWriter.h"

namespace
{
/** Set on the message thread while it writes recalled values into the live parameters: the pattern change
    that those values belong to, so the writes' log entries carry it. */
thread_local juce::uint32 recallOfThisThread = 0;

bool isStoredParam(int index)
{
    for (int type = 0; type < QvParamBase::numSeqTypes; ++type)
    {
        const auto& run = QvParamBase::getTypeRun(type);
        if (index >= run.first && index < run.first + run.count)
            return true;
    }
    return false;
}
} // namespace

QvSnapshotRecall::QvSnapshotRecall(QvParamBase& p)
    : params(p)
{
}

void QvSnapshotRecall::logChange(int index, float value, bool moveOnly) noexcept
{
    if (index == QvParamIndex::patternSnapshot)
        log.append({index, (float)(int)value, moveOnly, 0});
    else if (juce::isPositiveAndBelow(index, numParams) && isStoredParam(index))
        log.append({index, value / params.maxValues[(size_t)index], false, recallOfThisThread});
}

void QvSnapshotRecall::replayLocked()
{
    // What was appended when the replay began: threads that keep changing parameters never hold it up.
    const auto end = log.getEnd();
    QvPatternChangeLog::Entry entry;
    while (log.takeBefore(end, entry))
    {
        if (entry.index == QvParamIndex::patternSnapshot)
        {
            applyPatternChange((int)entry.value, entry.moveOnly);
        }
        else if (entry.recall != 0 && entry.recall != recallNumber)
        {
            liveBehind = true; // a recalled value that a later pattern change overtook: never stored
        }
        else
        {
            recallPendingValues();
            settled[(size_t)entry.index] = entry.value;
        }
    }
    recallPendingValues();

    if (log.takeOverrun())
    {
        // Changes were lost to a full log. Which pattern a lost edit belonged to is unknown, so it is
        // dropped rather than stored anywhere, and the live parameters return to the settled values; a
        // lost pattern change still takes effect.
        liveBehind = true;
        const int pattern = juce::jlimit(0, QvParamBase::numPatterns - 1, getPatternFromParameter());
        if (pattern != params.getCurrentSnapshot())
            applyPatternChange(pattern, false);
        recallPendingValues();
    }
}

void QvSnapshotRecall::applyPatternChange(int pattern, bool moveOnly)
{
    const int newSnapshot = juce::jlimit(0, QvParamBase::numPatterns - 1, pattern);
    if (++recallNumber == 0)
        recallNumber = 1;
    if (moveOnly || !params.hasStore())
    {
        recallPendingValues();
        params.currentSnapshot = newSnapshot;
        return;
    }

    // Every engine's values go into the pattern being left; the new pattern's are recalled once something
    // reads them, so a run of pattern changes with no edit between costs one recall.
    const int oldSnapshot = params.getCurrentSnapshot();
    if (!recallPending && juce::isPositiveAndBelow(oldSnapshot, QvParamBase::numPatterns))
        QvParamBase::forEachStoredParam([&](int type, int i)
                                        { params.setStoredValue(type, oldSnapshot, i, settled[(size_t)i]); });
    params.currentSnapshot = newSnapshot;
    recallPending = true;
    liveBehind = true;
}

void QvSnapshotRecall::recallPendingValues()
{
    if (!recallPending)
        return;
    recallPending = false;
    const int current = params.getCurrentSnapshot();
    QvParamBase::forEachStoredParam([&](int type, int i)
                                    { settled[(size_t)i] = params.getStoredValue(type, current, i); });
}

void QvSnapshotRecall::settleLocked(bool bringLive)
{
    replayLocked();
    if (bringLive && liveBehind && !bringingLive && QvParamBase::isMessageThread())
        bringLiveToSettled();
}

void QvSnapshotRecall::bringLiveToSettled()
{
    const juce::ScopedValueSetter<bool> bringing(bringingLive, true);
    // A change made meanwhile on another thread is replayed before the parameter is compared, so a recall
    // never overwrites a later write; a recall replayed here starts the walk again.
    for (int pass = 0; liveBehind && pass < 4; ++pass)
    {
        liveBehind = false;
        float live = 0.0f;
        QvParamBase::forEachStoredParam(
            [&](int, int i)
            {
                if (liveBehind)
                    return;
                if (log.mayHoldEntries())
                    replayLocked();
                params.getValueFromValueTree(live, i);
                if (!liveBehind && live != settled[(size_t)i])
                {
                    // Another thread may change the pattern between this check and the write: the write
                    // carries the pattern change it belongs to, and a later one makes it stale.
                    const juce::ScopedValueSetter<juce::uint32> tag(recallOfThisThread, recallNumber);
                    params.setValueToValueTree(i, settled[(size_t)i]);
                }
            });
    }
}

void QvSnapshotRecall::storeCurrentPatternLocked()
{
    replayLocked();
    const int current = params.getCurrentSnapshot();
    if (!params.hasStore() || !juce::isPositiveAndBelow(current, QvParamBase::numPatterns))
        return;
    QvParamBase::forEachStoredParam([&](int type, int i)
                                    { params.setStoredValue(type, current, i, settled[(size_t)i]); });
}

void QvSnapshotRecall::takeLiveValuesLocked()
{
    QvPatternChangeLog::Entry entry;
    for (const auto end = log.getEnd(); log.takeBefore(end, entry);)
    {
    }
    log.takeOverrun();
    recallPending = false;
    for (int i = 0; i < numParams; ++i)
        if (isStoredParam(i))
            params.getValueFromValueTree(settled[(size_t)i], i);
    params.currentSnapshot = juce::jlimit(0, QvParamBase::numPatterns - 1, getPatternFromParameter());
    liveBehind = false;
}

float QvSnapshotRecall::getSettledValue(int index) const
{
    if (index == QvParamIndex::patternSnapshot && params.getCurrentSnapshot() >= 0)
        return (float)params.getCurrentSnapshot() / params.maxValues[(size_t)index];
    if (isStoredParam(index))
        return settled[(size_t)index];
    return params.getNormalisedValue(index);
}

void QvSnapshotRecall::changeLocked(int newSnapshot)
{
    replayLocked();
    // An undo or redo step brings the live values back itself; storing them now would write the other
    // pattern's values into the one being left.
    applyPatternChange(newSnapshot,
                       params.isLoadingState() || params.getUndoManager().isPerformingUndoRedo());
    settleLocked();
}

int QvSnapshotRecall::getPatternFromParameter() const
{
    float normalised = 0.0f;
    params.getValueFromValueTree(normalised, QvParamIndex::patternSnapshot);
    return (int)(normalised * 11.0f);
}

void QvSnapshotRecall::copyPaste(int op)
{
    // Copy and paste act on the pattern that every change before them selected.
    params.runDeferredReactions();
    if (op == 0)
    {
        copySource = params.getCurrentSnapshot();
    }
    else if (op == 1)
    {
        const QvParamBase::ScopedUndoCommand command(params);
        pasteDest = params.getCurrentSnapshot();
        if (pasteDest != copySource && juce::isPositiveAndBelow(pasteDest, QvParamBase::numPatterns) &&
            juce::isPositiveAndBelow(copySource, QvParamBase::numPatterns))
            params.handleCopyPasteSnapshot();
    }
}

void QvSnapshotRecall::pasteLocked()
{
    replayLocked();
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
    storeCurrentPatternLocked();
    juce::MemoryOutputStream text;
    {
        QvXmlWriter xml(text);
        params.writeSnapshotXml(juce::isPositiveAndBelow(type, QvParamBase::numSeqTypes) ? type : 0, xml);
    }
    return juce::parseXML(text.toString());
}
