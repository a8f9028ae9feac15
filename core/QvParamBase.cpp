#include "core/QvParamBase.h"

namespace
{
const juce::Identifier idProperty{"id"};
const juce::Identifier valueProperty{"value"};
} // namespace

QvParamBase::QvParamBase()
    : random(juce::Time::currentTimeMillis())
{
    // 30000 units of history, but never fewer than the last 30 transactions.
    undoManager = std::make_unique<juce::UndoManager>(30000, 30);
    paramProfile = std::make_unique<QvTarvex_ParamProfile>();

    for (int i = 0; i < numParams; ++i)
        maxValues[(size_t)i] = paramProfile->getMaxVal(i);
}

QvParamBase::~QvParamBase()
{
    stopTimer(1);
    stopTimer(4);
    // The tree refers to the undo manager; release the tree first.
    valueTreeState.reset();
    undoManager.reset();
    paramProfile.reset();
}

int QvParamBase::learnGroupForIndex(int index)
{
    if (index >= 1 && index <= 102)
        return 0;
    if (index >= 103 && index <= 159)
        return 1;
    if (index >= 160 && index <= 294)
        return 2;
    if (index >= 295 && index <= 365)
        return 3;
    if (index >= 366 && index <= 394)
        return 4;
    if (index == 0 || (index >= 395 && index <= 512) || index == 534 || (index >= 553 && index <= 558))
        return commonGroup;
    return -1;
}

void QvParamBase::makeMyParamState()
{
    jassert(valueTreeState != nullptr);
    paramIDs.clearQuick();

    for (int i = 0; i < numParams; ++i)
    {
        const auto& id = paramProfile->getParamID(i);
        const auto defVal = paramProfile->getDefVal(i);

        auto attributes = juce::AudioProcessorValueTreeStateParameterAttributes()
                              .withLabel(paramProfile->getParamLabel(i))
                              .withMeta(false)
                              .withAutomatable(true)
                              .withDiscrete(false)
                              .withBoolean(false)
                              .withCategory(juce::AudioProcessorParameter::genericParameter);

        valueTreeState->createAndAddParameter(std::make_unique<juce::AudioProcessorValueTreeState::Parameter>(
            juce::ParameterID{id, 1}, paramProfile->getParamName(i), paramProfile->getValRange(i), defVal,
            attributes));
        valueTreeState->addParameterListener(id, this);
        paramIDs.add(id);

        parameterChanged(id, defVal);
        addToLearnGroup(learnGroupForIndex(i), id);
    }

    valueTreeState->state = juce::ValueTree("QVTARVEX");

    juce::Array<float> defaults;
    for (int i = 0; i < numParams; ++i)
        defaults.add(paramProfile->getDefVal(i));
    createSnapshotValueTree(paramIDs.begin(), defaults.getRawDataPointer(), numParams);
}

bool QvParamBase::isMessageThread()
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    return mm == nullptr || mm->isThisTheMessageThread();
}

bool QvParamBase::isLoadingOnThisThread() const noexcept
{
    return loadingState.load(std::memory_order_acquire) &&
           loadingThread.load(std::memory_order_acquire) == juce::Thread::getCurrentThreadId();
}

void QvParamBase::getValueFromValueTree(float& out, int index) const
{
    if (auto* param = valueTreeState->getParameter(paramIDs[index]))
        out = param->getValue();
}

void QvParamBase::syncTreeWithParameter(const juce::String& paramID)
{
    auto* param = valueTreeState->getParameter(paramID);
    auto child = valueTreeState->state.getChildWithProperty(idProperty, paramID);
    if (param == nullptr || !child.isValid())
        return;

    const float live = param->convertFrom0to1(param->getValue());
    if (!child.hasProperty(valueProperty) || (float)child.getProperty(valueProperty) != live)
        child.setProperty(valueProperty, live, nullptr);
}

void QvParamBase::setValueToValueTree(int index, float normalised)
{
    jassert(juce::isPositiveAndBelow(index, numParams));
    const auto& id = paramIDs.getReference(index);
    const float value = juce::jlimit(0.0f, 1.0f, normalised) * maxValues[(size_t)index];

    if (!isMessageThread())
    {
        // The tree belongs to the message thread and its flush timer: set the parameter itself.
        if (auto* param = valueTreeState->getParameter(id))
            param->setValueNotifyingHost(param->convertTo0to1(value));
        return;
    }

    syncTreeWithParameter(id);
    if (undoManager->isPerformingUndoRedo())
    {
        // A reaction to an undo step: the undo manager refuses (and drops) actions performed now.
        valueTreeState->state.getChildWithProperty(idProperty, id).setProperty(valueProperty, value, nullptr);
        return;
    }
    valueTreeState->getParameterAsValue(id).setValue(value);
}

void QvParamBase::initializeAllParamValues()
{
    for (int i = 0; i < numParams; ++i)
    {
        if (i == patternSnapshotIndex)
            continue;
        if (auto* param = valueTreeState->getParameter(paramIDs[i]))
        {
            syncTreeWithParameter(paramIDs[i]);
            valueTreeState->getParameterAsValue(paramIDs[i])
                .setValue(param->getDefaultValue() * maxValues[(size_t)i]);
        }
    }
}

void QvParamBase::undo()
{
    if (undoManager->canUndo())
        undoManager->undo();
}

void QvParamBase::redo()
{
    if (undoManager->canRedo())
        undoManager->redo();
}

void QvParamBase::handleMidiCcIn()
{
    CcEvent ev;
    while (ccQueue.pop(ev))
    {
        if (!juce::isPositiveAndBelow(ev.number, 128))
            continue;

        auto id = getBoundParam(currentSeqType.load(std::memory_order_relaxed), ev.number);
        if (id.isEmpty())
            id = getBoundParam(commonGroup, ev.number);
        if (id.isEmpty())
            continue;

        const int index = paramIDs.indexOf(id);
        if (index >= 0)
            setValueToValueTree(index, (float)juce::jlimit(0, 127, ev.value) / 127.0f);
    }
}

void QvParamBase::handleStepRecNoteIn(int) {}

void QvParamBase::storeLiveValuesIntoCurrentPattern()
{
    const int current = getCurrentSnapshot();
    if (!hasSnapshotTrees() || !juce::isPositiveAndBelow(current, numPatterns))
        return;

    float v = 0.0f;
    for (int type = 0; type < numSeqTypes; ++type)
    {
        const auto& run = getTypeRun(type);
        for (int i = run.first; i < run.first + run.count; ++i)
        {
            getValueFromValueTree(v, i);
            setStoredValue(type, current, paramIDs[i], v);
        }
    }
}

void QvParamBase::changeSnapshot(int newSnapshot)
{
    const juce::ScopedLock sl(snapshotLock);
    changeSnapshotLocked(newSnapshot);
}

bool QvParamBase::tryChangeSnapshot(int newSnapshot)
{
    const juce::ScopedTryLock sl(snapshotLock);
    if (!sl.isLocked())
        return false;
    changeSnapshotLocked(newSnapshot);
    return true;
}

void QvParamBase::changeSnapshotLocked(int newSnapshot)
{
    const int oldSnapshot = currentSnapshot.exchange(juce::jlimit(0, numPatterns - 1, newSnapshot));
    const int current = getCurrentSnapshot();

    // An undo or redo step brings the live values back itself; storing them now would write the other
    // pattern's values into the one being left.
    if (!hasSnapshotTrees() || isLoadingState() || undoManager->isPerformingUndoRedo())
        return;

    // Store and recall parameter by parameter, every engine at once.
    float v = 0.0f;
    for (int type = 0; type < numSeqTypes; ++type)
    {
        const auto& run = getTypeRun(type);
        for (int i = run.first; i < run.first + run.count; ++i)
        {
            const auto& id = paramIDs[i];
            getValueFromValueTree(v, i);
            if (juce::isPositiveAndBelow(oldSnapshot, numPatterns))
                setStoredValue(type, oldSnapshot, id, v);
            setValueToValueTree(i, getStoredValue(type, current, id));
        }
    }
}

int QvParamBase::getPatternFromParameter() const
{
    float normalised = 0.0f;
    getValueFromValueTree(normalised, patternSnapshotIndex);
    return (int)(normalised * 11.0f);
}

void QvParamBase::copyPasteSnapshot(int op)
{
    if (op == 0)
    {
        copySourceSnapshot = getPatternFromParameter();
    }
    else if (op == 1)
    {
        pasteDestSnapshot = getPatternFromParameter();
        if (pasteDestSnapshot != copySourceSnapshot &&
            juce::isPositiveAndBelow(pasteDestSnapshot, numPatterns) &&
            juce::isPositiveAndBelow(copySourceSnapshot, numPatterns))
            handleCopyPasteSnapshot();
    }
}

void QvParamBase::handleCopyPasteSnapshot()
{
    const juce::ScopedLock sl(snapshotLock);
    const int type = getCurrentSeqType();
    if (copySourceSnapshot >= 0 && pasteDestSnapshot >= 0 && hasSnapshotTrees() &&
        juce::isPositiveAndBelow(type, numSeqTypes))
    {
        const auto& run = getTypeRun(type);
        for (int i = run.first; i < run.first + run.count; ++i)
        {
            const auto& id = paramIDs[i];
            const float w = getStoredValue(type, copySourceSnapshot, id);
            setStoredValue(type, pasteDestSnapshot, id, w);
            setValueToValueTree(i, w);
        }
    }
    pasteDestSnapshot = -1;
}

std::unique_ptr<juce::XmlElement> QvParamBase::getSnapshotXml(int type)
{
    const juce::ScopedLock sl(snapshotLock);
    storeLiveValuesIntoCurrentPattern();
    return snapshotTrees[(size_t)(juce::isPositiveAndBelow(type, numSeqTypes) ? type : 0)].createXml();
}

void QvParamBase::initializeResetRestartButtonState(int index)
{
    setValueToValueTree(index, 0.0f);
}
