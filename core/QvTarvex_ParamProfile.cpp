/*
 * Builds the plug-in's flat parameter list from the QvParamTable rows, in table order, as parallel
 * arrays of IDs, names, ranges and defaults, then fills an ID-to-index map. The getters read those
 * arrays by index and assert that the index is in range. indexOf goes through the map instead.
 */
#include "core/QvTarvex_ParamProfile.h"

QvTarvex_ParamProfile::QvTarvex_ParamProfile()
{
    makeMyParamProfiles();
    jassert(ids.size() == numParams);

    for (int i = 0; i < ids.size(); ++i)
        indexByID.emplace(ids[i], i);
}

void QvTarvex_ParamProfile::add(const juce::String& id, const juce::String& name, float maxVal,
                                float interval, float defVal)
{
    ids.add(id);
    names.add(name);
    ranges.add(juce::NormalisableRange<float>(0.0f, maxVal, interval));
    defaults.add(defVal);
}

void QvTarvex_ParamProfile::makeMyParamProfiles()
{
    ids.clearQuick();
    names.clearQuick();
    ranges.clearQuick();
    defaults.clearQuick();

    for (const auto& row : QvParamTable::rows)
    {
        // A row with count zero is a single parameter under its bare ID. Otherwise the row expands
        // into numbered copies: firstNumber 1 with count 16 gives id1 to id16, all with the same
        // range and default.
        if (row.count == 0)
            add(row.id, row.name, row.maximum, row.interval, row.defaultValue);
        for (int n = row.firstNumber; n < row.firstNumber + row.count; ++n)
            add(row.id + juce::String(n), row.name + juce::String(n), row.maximum, row.interval,
                row.defaultValue);
    }
}

const juce::String& QvTarvex_ParamProfile::getParamID(int index) const
{
    jassert(juce::isPositiveAndBelow(index, numParams));
    return ids.getReference(index);
}

const juce::String& QvTarvex_ParamProfile::getParamName(int index) const
{
    jassert(juce::isPositiveAndBelow(index, numParams));
    return names.getReference(index);
}

const juce::String& QvTarvex_ParamProfile::getParamLabel(int index) const
{
    return getParamName(index);
}

juce::NormalisableRange<float> QvTarvex_ParamProfile::getValRange(int index) const
{
    jassert(juce::isPositiveAndBelow(index, numParams));
    return ranges[index];
}

float QvTarvex_ParamProfile::getDefVal(int index) const
{
    jassert(juce::isPositiveAndBelow(index, numParams));
    return defaults[index];
}

float QvTarvex_ParamProfile::getMaxVal(int index) const
{
    jassert(juce::isPositiveAndBelow(index, numParams));
    return ranges.getReference(index).end;
}

int QvTarvex_ParamProfile::indexOf(const juce::String& paramID) const
{
    // An unknown ID gives -1. If IDs repeat, emplace keeps the first index.
    const auto it = indexByID.find(paramID);
    return it == indexByID.end() ? -1 : it->second;
}
