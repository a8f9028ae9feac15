#include "core/QvParamNames.h"

namespace
{
const void* textOf(const juce::Identifier& name)
{
    return name.getCharPointer().getAddress();
}
} // namespace

QvParamNames::QvParamNames(const juce::StringArray& ids)
{
    names.reserve((size_t)ids.size());
    for (const auto& id : ids)
    {
        names.emplace_back(id);
        indexByText.emplace(textOf(names.back()), (int)names.size() - 1);
        attributeOpeners.push_back(" " + id.toStdString() + "=\"");
    }
}

int QvParamNames::indexOf(const juce::Identifier& name) const
{
    const auto it = indexByText.find(textOf(name));
    return it == indexByText.end() ? -1 : it->second;
}

std::vector<juce::String> QvParamNames::readAttributes(const juce::XmlElement& xml) const
{
    std::vector<juce::String> texts(names.size());

    // The one-pass read names a "base64:" attribute after its suffix, and an empty suffix is an identifier
    // JUCE asserts against: such an element, which no writer of ours produces, is read name by name.
    if (xml.hasAttribute("base64:"))
    {
        for (size_t i = 0; i < names.size(); ++i)
            texts[i] = xml.getStringAttribute(names[i]);
        return texts;
    }

    juce::NamedValueSet attributes;
    attributes.setFromXmlAttributes(xml);

    std::vector<bool> found(names.size(), false);
    for (int i = 0; i < attributes.size(); ++i)
    {
        // A "base64:" attribute comes back under the name without its prefix, as binary data; it is an
        // attribute of another name, never the parameter's own.
        const auto& value = attributes.getValueAt(i);
        const int index = indexOf(attributes.getName(i));
        if (index < 0 || value.isBinaryData() || found[(size_t)index])
            continue;
        found[(size_t)index] = true;
        texts[(size_t)index] = value.toString();
    }
    return texts;
}
