#include "core/QvMidiLearnHandler.h"

QvMidiLearnHandler::QvMidiLearnHandler()
{
    for (auto& table : controllerTables)
        for (int c = 0; c < 128; ++c)
            table.add({});
}

QvMidiLearnHandler::~QvMidiLearnHandler()
{
    stopTimer();
}

void QvMidiLearnHandler::armLearning(const juce::String& paramID)
{
    learnTargetID = paramID;
    pendingLearnedCc.store(-1, std::memory_order_relaxed);
    learnArmed.store(true, std::memory_order_release);
    startTimer(learnWindowMs);
}

void QvMidiLearnHandler::assignMidiCcToParam(int cc) noexcept
{
    pendingLearnedCc.store(cc, std::memory_order_relaxed);
    learnArmed.store(false, std::memory_order_release);
}

void QvMidiLearnHandler::completePendingLearn()
{
    const int cc = pendingLearnedCc.exchange(-1, std::memory_order_acq_rel);
    if (cc < 0)
        return;
    stopTimer();
    if (juce::isPositiveAndBelow(cc, 128) && learnTargetID.isNotEmpty())
        bind(cc, learnTargetID);
}

void QvMidiLearnHandler::timerCallback()
{
    stopTimer();
    learnArmed.store(false, std::memory_order_release);
}

void QvMidiLearnHandler::getMidiTableSetting()
{
    for (auto& table : controllerTables)
        for (auto& entry : table)
            entry.clear();
}

void QvMidiLearnHandler::addToLearnGroup(int group, const juce::String& paramID)
{
    if (juce::isPositiveAndBelow(group, numGroups))
        learnGroups[group].add(paramID);
}

int QvMidiLearnHandler::getLearnGroupOf(const juce::String& paramID) const
{
    for (int g = 0; g < numGroups; ++g)
        if (learnGroups[g].contains(paramID))
            return g;
    return -1;
}

juce::String QvMidiLearnHandler::getBoundParam(int group, int cc) const
{
    if (!juce::isPositiveAndBelow(group, numGroups) || !juce::isPositiveAndBelow(cc, 128))
        return {};
    return controllerTables[group][cc];
}

void QvMidiLearnHandler::bind(int cc, const juce::String& paramID)
{
    const int group = getLearnGroupOf(paramID);
    if (group < 0)
        return;

    // A parameter has at most one controller.
    for (auto& entry : controllerTables[group])
        if (entry == paramID)
            entry.clear();

    // A controller is bound either in the common table or in the engine tables, never both.
    if (group == commonGroup)
        for (int g = 0; g < commonGroup; ++g)
            controllerTables[g].getReference(cc).clear();
    else
        controllerTables[commonGroup].getReference(cc).clear();

    controllerTables[group].getReference(cc) = paramID;
}
