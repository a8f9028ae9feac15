/*
 * Holds the plug-in's parameters in a JUCE AudioProcessorValueTreeState built from the parameter
 * profile, and turns each core write into an undoable change of the tree's child for that
 * parameter. Table indexes map to parameter pointers and child trees found once, so reads and
 * writes do not search by ID. makeMyParamState must run after the tree exists and before any value
 * access. User commands wrap their work in a ScopedUndoCommand, and deferred reactions run around
 * undo and redo steps. Step rotation, randomize and reset, the pattern store, the controller queue
 * and step recording go to helper objects; pattern operations take snapshotLock.
 */
#include "core/QvParamBase.h"
#include "core/QvFileTags.h"

namespace
{
const juce::Identifier idProperty{"id"};
const juce::Identifier valueProperty{"value"};
} // namespace

QvParamBase::QvParamBase()
{
    // 30000 units of history, but never fewer than the last 30 transactions.
    undoManager = std::make_unique<juce::UndoManager>(30000, 30);
    paramProfile = std::make_unique<QvTarvex_ParamProfile>();

    // Maximums are cached before any parameter exists so that writes and whole-value reads scale
    // by them; with a maximum of 12, normalised 0.5 becomes 6.
    for (int i = 0; i < numParams; ++i)
        maxValues[(size_t)i] = paramProfile->getMaxVal(i);
}

QvParamBase::~QvParamBase()
{
    stopTimer(drainTimerId);
    stopTimer(initialisingTimerId);
    // The tree refers to the undo manager; release the tree first.
    valueTreeState.reset();
    undoManager.reset();
    paramProfile.reset();
}

void QvParamBase::makeMyParamState()
{
    // The caller creates the tree state first; every step below writes into it.
    jassert(valueTreeState != nullptr);
    // paramIDs is rebuilt in table order, so paramIDs[i] is the ID of index i, which getParamTree
    // relies on.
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
        // The listener is added before the call below, so the parameter is already registered when
        // parameterChanged first sees it.
        valueTreeState->addParameterListener(id, this);
        paramIDs.add(id);
        params[(size_t)i] = valueTreeState->getParameter(id);

        // Each parameter is reported once with its default, so whatever parameterChanged drives
        // starts from the defaults rather than waiting for a change.
        parameterChanged(id, defVal);
        // The group comes from the table's tags and may be noLearnGroup (-1) for parameters MIDI
        // learn does not offer.
        addToLearnGroup(QvParamTable::tagsAt(i).learnGroup, id);
    }

    // The state is replaced by a new root tree, so only children present in it are cached here;
    // getParamTree looks up the rest on demand.
    valueTreeState->state = juce::ValueTree(QvFileTags::root);
    for (const auto& child : valueTreeState->state)
    {
        const int index = paramProfile->indexOf(child[idProperty].toString());
        // When two children share an ID, the first one is kept.
        if (index >= 0 && !paramTrees[(size_t)index].isValid())
            paramTrees[(size_t)index] = child;
    }

    juce::Array<float> defaults;
    for (int i = 0; i < numParams; ++i)
        defaults.add(paramProfile->getDefVal(i));
    // The store is seeded with the defaults; takeLiveValues requires snapshotLock, which is held
    // until the method returns.
    createSnapshotValueTree(paramIDs.begin(), defaults.getRawDataPointer(), numParams);
    const juce::ScopedLock sl(snapshotLock);
    takeLiveValues();
}

bool QvParamBase::isMessageThread()
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    // Without a message manager, every thread counts as the message thread.
    return mm == nullptr || mm->isThisTheMessageThread();
}

bool QvParamBase::isLoadingOnThisThread() const noexcept
{
    // Both conditions must hold: a load is running, and this thread is the one running it.
    return loadingState.load(std::memory_order_acquire) &&
           loadingThread.load(std::memory_order_acquire) == juce::Thread::getCurrentThreadId();
}

void QvParamBase::getValueFromValueTree(float& out, int index) const
{
    // A missing parameter leaves out unchanged, so getNormalisedValue then returns 0.
    if (auto* param = params[(size_t)index])
        out = param->getValue();
}

juce::ValueTree& QvParamBase::getParamTree(int index)
{
    // Found again only when the state has been replaced since (asked for every parameter by a reset and a
    // load: the parent is checked without making trees to compare).
    auto& tree = paramTrees[(size_t)index];
    // If no child carries the ID, an invalid tree is cached and returned.
    if (!tree.isAChildOf(valueTreeState->state))
        tree = valueTreeState->state.getChildWithProperty(idProperty, paramIDs[index]);
    return tree;
}

void QvParamBase::syncTreeWithParameter(int index)
{
    auto child = getParamTree(index);
    syncTreeWithParameter(index, child);
}

void QvParamBase::syncTreeWithParameter(int index, juce::ValueTree& child)
{
    auto* param = params[(size_t)index];
    if (param == nullptr || !child.isValid())
        return;

    // The comparison is made in the parameter's own range, the unit that setValueToValueTree
    // stores.
    const float live = param->convertFrom0to1(param->getValue());
    const auto* stored = child.getPropertyPointer(valueProperty);
    // The property is written only when it differs, and without undo, so this catch-up is never an
    // undo step.
    if (stored == nullptr || (float)*stored != live)
        child.setProperty(valueProperty, live, nullptr);
}

void QvParamBase::setValueToValueTree(int index, float normalised)
{
    jassert(juce::isPositiveAndBelow(index, numParams));
    // For example, 1.3 clamps to 1 and with a maximum of 15 gives 15, while 0.5 gives 7.5.
    const float value = juce::jlimit(0.0f, 1.0f, normalised) * maxValues[(size_t)index];

    if (!isMessageThread())
    {
        // The tree belongs to the message thread and its flush timer: set the parameter itself.
        if (auto* param = params[(size_t)index])
            param->setValueNotifyingHost(param->convertTo0to1(value));
        return;
    }

    // A write of the value the parameter holds calls no listener; the store still learns of it in its
    // place, as a recall waiting to reach the live parameters may have given the store another value.
    if (auto* param = params[(size_t)index])
    {
        // The round trip snaps to the range's interval; with interval 1, 7.5 becomes 8. That
        // snapped value is what is compared with the live value.
        const float snapped = param->convertFrom0to1(param->convertTo0to1(value));
        if (snapped == param->convertFrom0to1(param->getValue()))
            logPatternChange(index, snapped, false);
    }

    syncTreeWithParameter(index);
    // A reaction to an undo step: the undo manager refuses (and drops) actions performed now.
    auto* undo = undoManager->isPerformingUndoRedo() ? nullptr : undoManager.get();
    getParamTree(index).setProperty(valueProperty, value, undo);

    // During a load the reactions wait; they run after the load.
    if (!isLoadingState())
        runDeferredReactions();
}

QvParamBase::ScopedUndoCommand::ScopedUndoCommand(QvParamBase& owner)
    : undoManager(isMessageThread() ? owner.undoManager.get() : nullptr)
{
    // The command acts on the pattern that the changes before it selected; the recall that brings its
    // values joins the transaction of the change that caused it, as it would have had it run at once.
    owner.runDeferredReactions();
    // This opens the transaction that the command's own changes join.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();
}

QvParamBase::ScopedUndoCommand::~ScopedUndoCommand()
{
    // A new transaction at the end keeps later changes out of this command's undo step.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();
}

void QvParamBase::initializeAllParamValues()
{
    const ScopedUndoCommand command(*this);
    for (int i = 0; i < numParams; ++i)
    {
        // The pattern selector is left alone, so the current pattern stays selected.
        if (i == QvParamIndex::patternSnapshot)
            continue;
        if (auto* param = params[(size_t)i])
        {
            auto child = getParamTree(i);
            // The tree is synced first; otherwise writing a default equal to a stale tree value
            // would change nothing.
            syncTreeWithParameter(i, child);
            child.setProperty(valueProperty, param->getDefaultValue() * maxValues[(size_t)i],
                              undoManager.get());
        }
    }
    // The reactions run while the command is still open, so their writes join its transaction.
    runDeferredReactions();
}

void QvParamBase::undo()
{
    // A pattern change made before the undo has its recall first, which the undo then takes back with it.
    runDeferredReactions();
    if (undoManager->canUndo())
        undoManager->undo();
    // This runs the reactions that the undo or redo step itself left behind.
    runDeferredReactions();
}

void QvParamBase::redo()
{
    runDeferredReactions();
    if (undoManager->canRedo())
        undoManager->redo();
    runDeferredReactions();
}

void QvParamBase::handleMidiCcIn()
{
    controllerDrain.drain();
}

void QvParamBase::applyQueuedMidiCc(const CcEvent& ev)
{
    controllerDrain.apply(ev);
}

void QvParamBase::changeSnapshot(int newSnapshot)
{
    const juce::ScopedLock sl(snapshotLock);
    snapshotRecall.changeLocked(newSnapshot);
}

void QvParamBase::settlePatternChanges(bool bringLive)
{
    const juce::ScopedLock sl(snapshotLock);
    snapshotRecall.settleLocked(bringLive);
}

int QvParamBase::getPatternFromParameter() const
{
    return snapshotRecall.getPatternFromParameter();
}

void QvParamBase::copyPasteSnapshot(int op)
{
    snapshotRecall.copyPaste(op);
}

void QvParamBase::handleCopyPasteSnapshot()
{
    const juce::ScopedLock sl(snapshotLock);
    snapshotRecall.pasteLocked();
}

std::unique_ptr<juce::XmlElement> QvParamBase::getSnapshotXml(int type)
{
    const juce::ScopedLock sl(snapshotLock);
    return snapshotRecall.getSnapshotXml(type);
}

void QvParamBase::initializeResetRestartButtonState(int index)
{
    // The reset goes through the normal write path, so on the message thread it is an undoable
    // tree change.
    setValueToValueTree(index, 0.0f);
}

float QvParamBase::getNormalisedValue(int index) const
{
    float v = 0.0f;
    getValueFromValueTree(v, index);
    return v;
}

int QvParamBase::getWholeValue(int index) const
{
    // Normalised 0.52 with a maximum of 12 gives 6.24, which rounds to 6.
    return juce::roundToInt(getNormalisedValue(index) * maxValues[(size_t)index]);
}

void QvParamBase::shiftStepValues(int dir)
{
    namespace P = QvParamIndex;
    // The normalised seq type times 4 gives the engine number; 0.5 gives 2 and 1.0 gives 4.
    switch (juce::roundToInt(getNormalisedValue(P::seqType) * 4.0f))
    {
        case P::acidType:
            shiftStepValues_Acid(dir);
            break;
        case P::darkType:
            shiftStepValues_Dark(dir);
            break;
        case P::m5816Type:
            shiftStepValues_M5816(dir);
            break;
        case P::step16Type:
            shiftStepValues_Step16(dir);
            break;
        default:
            break; // Hexa has no steps to shift
    }
}

void QvParamBase::shiftStepValues_Acid(int dir)
{
    const ScopedUndoCommand command(*this);
    // Each shift is its own undo transaction, as is each randomize or reset below.
    stepRotation.shiftWindowed(QvParamIndex::acidType, dir);
}

void QvParamBase::shiftStepValues_M5816(int dir)
{
    const ScopedUndoCommand command(*this);
    stepRotation.shiftWindowed(QvParamIndex::m5816Type, dir);
}

void QvParamBase::shiftStepValues_Step16(int dir)
{
    const ScopedUndoCommand command(*this);
    stepRotation.shiftWindowed(QvParamIndex::step16Type, dir);
}

void QvParamBase::shiftStepValues_Dark(int dir)
{
    const ScopedUndoCommand command(*this);
    stepRotation.shiftDark(dir);
}

void QvParamBase::rndrstAcidSeq(int mode, int lane)
{
    const ScopedUndoCommand command(*this);
    randomiseReset.windowed(QvParamIndex::acidType, mode, lane);
}

void QvParamBase::rndrstM5816Seq(int mode, int lane)
{
    const ScopedUndoCommand command(*this);
    randomiseReset.windowed(QvParamIndex::m5816Type, mode, lane);
}

void QvParamBase::rndrstStep16Seq(int mode, int lane)
{
    const ScopedUndoCommand command(*this);
    randomiseReset.windowed(QvParamIndex::step16Type, mode, lane);
}

void QvParamBase::rndrstDarkSeq(int mode, int lane)
{
    const ScopedUndoCommand command(*this);
    randomiseReset.dark(mode, lane);
}

// The lane is ignored: Hexa's knobs are written as one set.
void QvParamBase::rndrstHexaSeq(int mode, int)
{
    const ScopedUndoCommand command(*this);
    randomiseReset.hexa(mode);
}

void QvParamBase::handleStepRecNoteIn(int note)
{
    stepRecorder.noteIn(note);
}
