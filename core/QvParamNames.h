#pragma once

#include <JuceHeader.h>
#include <string>
#include <unordered_map>
#include <vector>

/** The parameter IDs in table order as identifiers, with the way back from a name to its table index.

    It reads a state element's attributes in one pass: XmlElement can only look an attribute up by
    walking its list, which for hundreds of parameters costs a walk per parameter. Built once; read-only
    afterwards, so any thread may use it.
*/
class QvParamNames
{
public:
    explicit QvParamNames(const juce::StringArray& ids);

    int size() const noexcept { return (int)names.size(); }
    /** The name of table index 0..size()-1. */
    const juce::Identifier& getName(int index) const { return names[(size_t)index]; }
    /** ` name="`: how the parameter's attribute starts in the single-line text the state is saved as. */
    const std::string& getAttributeOpener(int index) const { return attributeOpeners[(size_t)index]; }
    /** Table index of a name, or -1 when no parameter has that name. */
    int indexOf(const juce::Identifier& name) const;

    /** The text of each parameter's attribute in xml, by table index; empty where xml has none. When a
        name occurs twice the first counts, as in XmlElement's own lookup. */
    std::vector<juce::String> readAttributes(const juce::XmlElement& xml) const;

private:
    std::vector<juce::Identifier> names;
    std::vector<std::string> attributeOpeners;
    // Identifiers are pooled: equal names share one text, so its address is the key.
    std::unordered_map<const void*, int> indexByText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvParamNames)
};
