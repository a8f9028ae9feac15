#pragma once

#include <JuceHeader.h>
#include "core/QvParamTable.h"

/** The plug-in's parameters, as strings and ranges by table index: ID, display name, range and default.

    Built from the rows of QvParamTable, the single source of the parameters: the parameter base creates
    the tree's parameters from it in index order and the state loader takes defaults from it. Every range
   starts at 0 with skew 1, so a normalised value is simply value / maximum. Built once by the constructor;
   read-only afterwards, so any thread may read it.
*/
class QvTarvex_ParamProfile
{
public:
    static constexpr int numParams = QvParamTable::numParams;

    QvTarvex_ParamProfile();

    /** Index 0..numParams-1 for every getter; callers never pass another. */
    const juce::String& getParamID(int index) const;
    const juce::String& getParamName(int index) const;
    /** The parameters have no unit labels of their own: the label is the display name. */
    const juce::String& getParamLabel(int index) const;
    juce::NormalisableRange<float> getValRange(int index) const;
    /** Default in the parameter's own range (not normalised). */
    float getDefVal(int index) const;
    /** End of the range; every range starts at 0. */
    float getMaxVal(int index) const;

    /** Table index of an ID, or -1 when the table has no such parameter. */
    int indexOf(const juce::String& paramID) const;

private:
    void makeMyParamProfiles();
    void add(const juce::String& id, const juce::String& name, float maxVal, float interval, float defVal);

    juce::StringArray ids, names;
    juce::Array<juce::NormalisableRange<float>> ranges;
    juce::Array<float> defaults;
    std::unordered_map<juce::String, int> indexByID;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvTarvex_ParamProfile)
};
