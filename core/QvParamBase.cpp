#include "core/QvParamBase.h"
#include "core/QvXmlWriter.h"
#include "engine/QvDirectionWalker.h"

namespace
{
const juce::Identifier idProperty{"id"};
const juce::Identifier valueProperty{"value"};

constexpr int numSteps = 16;
constexpr int stepRecIndicator1 = 537;
constexpr int stepRecLowestNote = 24;
constexpr int stepRecHighestNote = 84;

/** Step position 0..15 of any whole number, negative ones included. */
int wrapStep(int step)
{
    return QvDirectionWalker::wrapStep(step);
}

// Randomize draws, each returning a normalised value.
float drawUniform(juce::Random& r)
{
    return r.nextFloat();
}
float drawOctave(juce::Random& r) // octaves 0..4 with 10, 20, 40, 20 and 10 per cent
{
    const float u = r.nextFloat();
    return u <= 0.1f ? 0.0f : u <= 0.3f ? 0.25f : u < 0.7f ? 0.5f : u < 0.9f ? 0.75f : 1.0f;
}
float drawAcidAccentOrSlide(juce::Random& r)
{
    return r.nextFloat() > 0.81f ? 1.0f : 0.0f;
}
float drawAcidOnOff(juce::Random& r)
{
    return r.nextFloat() > 0.2f ? 1.0f : 0.0f;
}
float drawLoudVelocity(juce::Random& r)
{
    return std::sqrt(r.nextFloat());
}
float drawStepCount(juce::Random& r) // mostly a single step
{
    return r.nextFloat() <= 0.57f ? 0.0f : r.nextFloat();
}
float drawGateAction(juce::Random& r) // gate actions 0..3 with 30, 30, 30 and 10 per cent
{
    const float u = r.nextFloat();
    return u < 0.3f ? 0.0f : u < 0.6f ? 0.33f : u < 0.9f ? 0.66f : 1.0f;
}
float drawM5816Slide(juce::Random& r)
{
    return r.nextFloat() < 0.81f ? 0.0f : 1.0f;
}
float drawM5816Skip(juce::Random& r)
{
    return r.nextFloat() < 0.85f ? 0.0f : 1.0f;
}
float drawStep16Action(juce::Random& r) // actions 0..7 with 30, 18, 15, 10, 10, 10, 3 and 4 per cent
{
    const int n = r.nextInt(100);
    return n < 30   ? 0.0f
           : n < 48 ? 0.143f
           : n < 63 ? 0.286f
           : n < 73 ? 0.429f
           : n < 83 ? 0.572f
           : n < 93 ? 0.715f
           : n < 96 ? 0.858f
                    : 1.0f;
}
float drawDarkButton1(juce::Random& r) // On, Off, Skip with 46, 28 and 26 per cent
{
    const float u = r.nextFloat();
    return u < 0.46f ? 0.0f : u < 0.74f ? 0.5f : 1.0f;
}
float drawDarkButton2(juce::Random& r) // Cont or Jump; Stop is never drawn
{
    return r.nextFloat() < 0.7f ? 0.0f : 0.5f;
}

/** A lane of 16 step parameters: the index of its step 1, its reset value and its randomize draw. */
struct StepLane
{
    int step1;
    float reset;
    float (*draw)(juce::Random&);
};

constexpr StepLane acidLanes[] = {{1, 0.0f, drawUniform},
                                  {17, 0.5f, drawOctave},
                                  {33, 0.0f, drawAcidAccentOrSlide},
                                  {49, 0.0f, drawAcidAccentOrSlide},
                                  {65, 1.0f, drawAcidOnOff}};
constexpr StepLane m5816Lanes[] = {{160, 0.0f, drawUniform},       {176, 0.5f, drawOctave},
                                   {192, 0.75f, drawLoudVelocity}, {208, 0.0f, drawStepCount},
                                   {224, 0.0f, drawGateAction},    {240, 0.0f, drawM5816Slide},
                                   {256, 0.0f, drawM5816Skip}};
constexpr StepLane step16Lanes[] = {
    {295, 0.0f, drawUniform}, {311, 0.5f, drawOctave}, {327, 0.0f, drawStep16Action}};
constexpr StepLane darkLanes[] = {
    {103, 0.0f, drawUniform}, {119, 0.0f, drawDarkButton1}, {135, 0.0f, drawDarkButton2}};
constexpr StepLane hexaKnobs{366, 0.0f, drawUniform};
constexpr int numHexaKnobs = 7;
} // namespace

/** An engine whose step edits keep to its step window and spare its locked steps. */
struct QvParamBase::WindowedEngine
{
    const char* startID;
    const char* sizeID;
    const StepLane* lanes;
    int numLanes; // the lane number numLanes selects every lane
    int lockStep1;
};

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
        params[(size_t)i] = valueTreeState->getParameter(id);

        parameterChanged(id, defVal);
        addToLearnGroup(learnGroupForIndex(i), id);
    }

    valueTreeState->state = juce::ValueTree("QVTARVEX");
    for (const auto& child : valueTreeState->state)
    {
        const int index = paramProfile->indexOf(child[idProperty].toString());
        if (index >= 0 && !paramTrees[(size_t)index].isValid())
            paramTrees[(size_t)index] = child;
    }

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
    if (auto* param = params[(size_t)index])
        out = param->getValue();
}

juce::ValueTree QvParamBase::getParamTree(int index)
{
    // Found again only when the state has been replaced since.
    auto& tree = paramTrees[(size_t)index];
    if (!tree.isValid() || tree.getParent() != valueTreeState->state)
        tree = valueTreeState->state.getChildWithProperty(idProperty, paramIDs[index]);
    return tree;
}

void QvParamBase::syncTreeWithParameter(int index)
{
    auto* param = params[(size_t)index];
    auto child = getParamTree(index);
    if (param == nullptr || !child.isValid())
        return;

    const float live = param->convertFrom0to1(param->getValue());
    if (!child.hasProperty(valueProperty) || (float)child.getProperty(valueProperty) != live)
        child.setProperty(valueProperty, live, nullptr);
}

void QvParamBase::setValueToValueTree(int index, float normalised)
{
    jassert(juce::isPositiveAndBelow(index, numParams));
    const float value = juce::jlimit(0.0f, 1.0f, normalised) * maxValues[(size_t)index];

    if (!isMessageThread())
    {
        // The tree belongs to the message thread and its flush timer: set the parameter itself.
        if (auto* param = params[(size_t)index])
            param->setValueNotifyingHost(param->convertTo0to1(value));
        return;
    }

    syncTreeWithParameter(index);
    // A reaction to an undo step: the undo manager refuses (and drops) actions performed now.
    auto* undo = undoManager->isPerformingUndoRedo() ? nullptr : undoManager.get();
    getParamTree(index).setProperty(valueProperty, value, undo);

    if (!isLoadingState())
        runDeferredReactions();
}

QvParamBase::ScopedUndoCommand::ScopedUndoCommand(QvParamBase& owner)
    : undoManager(isMessageThread() ? owner.undoManager.get() : nullptr)
{
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();
}

QvParamBase::ScopedUndoCommand::~ScopedUndoCommand()
{
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();
}

void QvParamBase::initializeAllParamValues()
{
    const ScopedUndoCommand command(*this);
    for (int i = 0; i < numParams; ++i)
    {
        if (i == patternSnapshotIndex)
            continue;
        if (auto* param = params[(size_t)i])
        {
            syncTreeWithParameter(i);
            getParamTree(i).setProperty(valueProperty, param->getDefaultValue() * maxValues[(size_t)i],
                                        undoManager.get());
        }
    }
    runDeferredReactions();
}

void QvParamBase::undo()
{
    if (undoManager->canUndo())
        undoManager->undo();
    runDeferredReactions();
}

void QvParamBase::redo()
{
    if (undoManager->canRedo())
        undoManager->redo();
    runDeferredReactions();
}

void QvParamBase::handleMidiCcIn()
{
    // Only what was queued when the drain began: a flood arriving meanwhile waits for the next drain.
    CcEvent ev;
    for (int n = ccQueue.getNumReady(); n > 0 && ccQueue.pop(ev); --n)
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

void QvParamBase::storeLiveValuesIntoCurrentPattern()
{
    const int current = getCurrentSnapshot();
    if (!hasSnapshotTrees() || !juce::isPositiveAndBelow(current, numPatterns))
        return;

    float v = 0.0f;
    forEachStoredParam(
        [&](int type, int i)
        {
            getValueFromValueTree(v, i);
            setStoredValue(type, current, i, v);
        });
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
    forEachStoredParam(
        [&](int type, int i)
        {
            getValueFromValueTree(v, i);
            if (juce::isPositiveAndBelow(oldSnapshot, numPatterns))
                setStoredValue(type, oldSnapshot, i, v);
            setValueToValueTree(i, getStoredValue(type, current, i));
        });
}

int QvParamBase::getPatternFromParameter() const
{
    float normalised = 0.0f;
    getValueFromValueTree(normalised, patternSnapshotIndex);
    return (int)(normalised * 11.0f);
}

void QvParamBase::copyPasteSnapshot(int op)
{
    // A pattern change still waiting for its recall would have the paste land in the pattern being left.
    runDeferredReactions();
    if (op == 0)
    {
        copySourceSnapshot = getPatternFromParameter();
    }
    else if (op == 1)
    {
        const ScopedUndoCommand command(*this);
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
            const float w = getStoredValue(type, copySourceSnapshot, i);
            setStoredValue(type, pasteDestSnapshot, i, w);
            setValueToValueTree(i, w);
        }
    }
    pasteDestSnapshot = -1;
}

std::unique_ptr<juce::XmlElement> QvParamBase::getSnapshotXml(int type)
{
    const juce::ScopedLock sl(snapshotLock);
    storeLiveValuesIntoCurrentPattern();
    juce::MemoryOutputStream text;
    {
        QvXmlWriter xml(text);
        writeSnapshotXml(juce::isPositiveAndBelow(type, numSeqTypes) ? type : 0, xml);
    }
    return juce::parseXML(text.toString());
}

void QvParamBase::initializeResetRestartButtonState(int index)
{
    setValueToValueTree(index, 0.0f);
}

const QvParamBase::WindowedEngine& QvParamBase::getWindowedEngine(int type)
{
    static const WindowedEngine acid{"acid_start", "acid_size", acidLanes, (int)std::size(acidLanes), 81};
    static const WindowedEngine m5816{"m5816_start", "m5816_size", m5816Lanes, (int)std::size(m5816Lanes),
                                      272};
    static const WindowedEngine step16{"step16_start", "step16_size", step16Lanes,
                                       (int)std::size(step16Lanes), 343};
    jassert(type == 0 || type == 2 || type == 3);
    return type == 2 ? m5816 : type == 3 ? step16 : acid;
}

float QvParamBase::getNormalisedValue(int index) const
{
    float v = 0.0f;
    getValueFromValueTree(v, index);
    return v;
}

int QvParamBase::getWholeValue(int index) const
{
    return juce::roundToInt(getNormalisedValue(index) * maxValues[(size_t)index]);
}

std::pair<int, int> QvParamBase::getStepWindow(const WindowedEngine& engine) const
{
    const int first = juce::jlimit(0, numSteps - 1, getWholeValue(paramProfile->indexOf(engine.startID)));
    const int count = juce::jlimit(1, numSteps, getWholeValue(paramProfile->indexOf(engine.sizeID)) + 1);
    return {first, count};
}

void QvParamBase::reseedRandom()
{
    if (fixedRandomSeed.has_value())
        random.setSeed(*fixedRandomSeed);
    else
        random.setSeedRandomly();
}

void QvParamBase::rotateSteps(const std::vector<int>& laneStarts, int first, int count, int dir)
{
    if (count < 2)
        return;

    const int last = wrapStep(first + count - 1);
    auto copyStep = [&](int from, int to)
    {
        for (int lane : laneStarts)
            setValueToValueTree(lane + to, getNormalisedValue(lane + from));
    };

    // The step that falls off one end of the window comes back at the other.
    const int keptStep = dir != 0 ? last : first;
    std::vector<float> kept;
    for (int lane : laneStarts)
        kept.push_back(getNormalisedValue(lane + keptStep));

    for (int i = 0; i < count - 1; ++i)
    {
        if (dir != 0)
        {
            const int source = wrapStep(last - 1 - i);
            copyStep(source, wrapStep(source + 1));
        }
        else
        {
            copyStep(wrapStep(first + i + 1), wrapStep(first + i));
        }
    }

    const int target = dir != 0 ? first : last;
    for (size_t l = 0; l < laneStarts.size(); ++l)
        setValueToValueTree(laneStarts[l] + target, kept[l]);
}

void QvParamBase::shiftWindowedEngine(const WindowedEngine& engine, int dir)
{
    std::vector<int> lanes;
    for (int l = 0; l < engine.numLanes; ++l)
        lanes.push_back(engine.lanes[l].step1);
    lanes.push_back(engine.lockStep1); // a lock moves with its step

    const auto [first, count] = getStepWindow(engine);
    rotateSteps(lanes, first, count, dir);
}

void QvParamBase::shiftStepValues(int dir)
{
    switch (juce::roundToInt(getNormalisedValue(0) * 4.0f))
    {
        case 0:
            shiftStepValues_Acid(dir);
            break;
        case 1:
            shiftStepValues_Dark(dir);
            break;
        case 2:
            shiftStepValues_M5816(dir);
            break;
        case 3:
            shiftStepValues_Step16(dir);
            break;
        default:
            break; // Hexa has no steps to shift
    }
}

void QvParamBase::shiftStepValues_Acid(int dir)
{
    const ScopedUndoCommand command(*this);
    shiftWindowedEngine(getWindowedEngine(0), dir);
}

void QvParamBase::shiftStepValues_M5816(int dir)
{
    const ScopedUndoCommand command(*this);
    shiftWindowedEngine(getWindowedEngine(2), dir);
}

void QvParamBase::shiftStepValues_Step16(int dir)
{
    const ScopedUndoCommand command(*this);
    shiftWindowedEngine(getWindowedEngine(3), dir);
}

void QvParamBase::shiftStepValues_Dark(int dir)
{
    const ScopedUndoCommand command(*this);
    std::vector<int> lanes;
    for (const auto& lane : darkLanes)
        lanes.push_back(lane.step1);
    rotateSteps(lanes, 0, numSteps, dir);
}

void QvParamBase::rndrstWindowedEngine(const WindowedEngine& engine, int mode, int lane)
{
    reseedRandom();
    if (!juce::isPositiveAndNotGreaterThan(lane, engine.numLanes))
        return;

    // Every lock is read before the first write.
    std::array<bool, numSteps> locked{};
    for (int step = 0; step < numSteps; ++step)
        locked[(size_t)step] = getNormalisedValue(engine.lockStep1 + step) > 0.0f;

    const auto [first, count] = getStepWindow(engine);
    for (int i = 0; i < count; ++i)
    {
        const int step = wrapStep(first + i);
        if (locked[(size_t)step])
            continue;
        for (int l = 0; l < engine.numLanes; ++l)
        {
            if (lane != l && lane != engine.numLanes)
                continue;
            const auto& rule = engine.lanes[l];
            setValueToValueTree(rule.step1 + step, mode == 0 ? rule.draw(random) : rule.reset);
        }
    }
}

void QvParamBase::rndrstAcidSeq(int mode, int lane)
{
    const ScopedUndoCommand command(*this);
    rndrstWindowedEngine(getWindowedEngine(0), mode, lane);
}

void QvParamBase::rndrstM5816Seq(int mode, int lane)
{
    const ScopedUndoCommand command(*this);
    rndrstWindowedEngine(getWindowedEngine(2), mode, lane);
}

void QvParamBase::rndrstStep16Seq(int mode, int lane)
{
    const ScopedUndoCommand command(*this);
    rndrstWindowedEngine(getWindowedEngine(3), mode, lane);
}

void QvParamBase::rndrstDarkSeq(int mode, int lane)
{
    const ScopedUndoCommand command(*this);
    reseedRandom();
    auto write = [this, mode](const StepLane& rule, int step)
    { setValueToValueTree(rule.step1 + step, mode == 0 ? rule.draw(random) : rule.reset); };

    constexpr int half = numSteps / 2;
    constexpr int allLanes = 6;
    if (lane == allLanes)
    {
        for (int k = 0; k < half; ++k)
            for (const auto& rule : darkLanes)
            {
                write(rule, k);
                write(rule, k + half);
            }
    }
    else if (juce::isPositiveAndBelow(lane, allLanes))
    {
        // Lanes come in pairs: the first half of the steps, then the second.
        const auto& rule = darkLanes[lane / 2];
        const int first = (lane % 2) * half;
        for (int step = first; step < first + half; ++step)
            write(rule, step);
    }
}

void QvParamBase::rndrstHexaSeq(int mode, int)
{
    const ScopedUndoCommand command(*this);
    reseedRandom();
    for (int knob = 0; knob < numHexaKnobs; ++knob)
        setValueToValueTree(hexaKnobs.step1 + knob, mode == 0 ? hexaKnobs.draw(random) : hexaKnobs.reset);
}

void QvParamBase::handleStepRecNoteIn(int note)
{
    if (note < stepRecLowestNote || note > stepRecHighestNote)
        return;

    // Pitch 0..12 within octave 0..4; the top note is pitch 12 of octave 4 rather than an octave 5.
    const int j = note - stepRecLowestNote;
    const float pitch = note == stepRecHighestNote ? 1.0f : (float)(j % 12) / 12.0f;
    const float octave = (float)juce::jmin(j / 12, 4) / 4.0f;
    const float darkPitch = (float)j / 60.0f;

    const int pos = juce::jlimit(0, numSteps - 1, stepRecPos.load(std::memory_order_relaxed));
    int limit = numSteps - 1;
    const int type = getCurrentSeqType();
    if (type == 1)
    {
        setValueToValueTree(darkLanes[0].step1 + pos, darkPitch);
    }
    else if (type == 0 || type == 2 || type == 3)
    {
        // Recording starts at step 1 and runs over size + 1 steps, wherever the window starts.
        const auto& engine = getWindowedEngine(type);
        limit = getStepWindow(engine).second - 1;
        setValueToValueTree(engine.lanes[0].step1 + pos, pitch);
        setValueToValueTree(engine.lanes[1].step1 + pos, octave);
    }

    const int next = pos < limit ? pos + 1 : 0;
    stepRecPos.store(next, std::memory_order_relaxed);
    setValueToValueTree(stepRecIndicator1 + next, 1.0f);
}
