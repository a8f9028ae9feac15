/*
 * Implements the state and parameter checks. checkStateRoundTrip saves into a per-thread buffer
 * and hands it to checkSavedStateReloads, which loads it, saves again into a second per-thread
 * buffer and compares the bytes. Only on a mismatch are both blocks parsed as XML and walked to
 * the first difference. Reusing the buffers lets repeated checks of the same state size avoid
 * allocating.
 */
#include "support/StateInvariants.h"

namespace StateInvariants
{
juce::String checkParameterRanges(juce::AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        const float normalised = parameter->getValue();
        // A NaN fails isfinite, so it is reported even though it compares false against both
        // bounds.
        if (!std::isfinite(normalised) || normalised < 0.0f || normalised > 1.0f)
        {
            const auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter);
            // A ranged parameter is named by its ID; any other parameter is named by its name, cut
            // to 64 characters.
            return "parameter " + (ranged != nullptr ? ranged->getParameterID() : parameter->getName(64)) +
                   " holds the normalised value " + juce::String(normalised);
        }
    }
    return {};
}

namespace
{
// Depth-first, stopping at the first difference. Each level prefixes its own tag, so the path
// names the ancestors of the differing element, e.g. "STATE/A/attribute gain 0.5 became 0.6".
juce::String describeDifference(const juce::XmlElement& a, const juce::XmlElement& b)
{
    if (a.getTagName() != b.getTagName())
        return "tag " + a.getTagName() + " became " + b.getTagName();
    // Attributes are looked up by name, so their order does not matter.
    for (int i = 0; i < a.getNumAttributes(); ++i)
    {
        const auto& name = a.getAttributeName(i);
        if (!b.hasAttribute(name))
            return "attribute " + name + " is missing";
        if (a.getAttributeValue(i) != b.getStringAttribute(name))
            return "attribute " + name + " " + a.getAttributeValue(i) + " became " +
                   b.getStringAttribute(name);
    }
    // Every attribute of a was found in b, so a count mismatch means b has extra attributes.
    if (a.getNumAttributes() != b.getNumAttributes())
        return "attribute count " + juce::String(a.getNumAttributes()) + " became " +
               juce::String(b.getNumAttributes());
    if (a.getNumChildElements() != b.getNumChildElements())
        return "child count " + juce::String(a.getNumChildElements()) + " became " +
               juce::String(b.getNumChildElements());
    // Children are matched by position, so a reordering shows up as a difference.
    for (int i = 0; i < a.getNumChildElements(); ++i)
        if (const auto inner = describeDifference(*a.getChildElement(i), *b.getChildElement(i));
            inner.isNotEmpty())
            return a.getTagName() + "/" + inner;
    return {};
}

/** MemoryBlock's own comparison hands memcmp null pointers for empty blocks. */
bool sameBytes(const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    return a.getSize() == b.getSize() &&
           (a.getSize() == 0 || std::memcmp(a.getData(), b.getData(), a.getSize()) == 0);
}
} // namespace

juce::String checkSavedStateReloads(juce::AudioProcessor& processor, const juce::MemoryBlock& saved)
{
    // Loading replaces the processor's current state with the saved one.
    processor.setStateInformation(saved.getData(), (int)saved.getSize());
    // Kept from check to check: a save of the same size then writes into it without allocating.
    thread_local juce::MemoryBlock again;
    processor.getStateInformation(again);
    if (sameBytes(again, saved))
        return {};

    // The bytes can differ while the XML compares the same, for instance when only the attribute
    // order changed; that case passes.
    if (const auto difference = describeStateDifference(saved, again); difference.isNotEmpty())
        return "state changed on reload: " + difference;
    return {};
}

juce::String describeStateDifference(const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    const auto first = juce::AudioProcessor::getXmlFromBinary(a.getData(), (int)a.getSize());
    const auto second = juce::AudioProcessor::getXmlFromBinary(b.getData(), (int)b.getSize());
    // getXmlFromBinary returns null for a block that is not in its binary XML format.
    if (first == nullptr || second == nullptr)
        return "a saved state does not read back as XML";
    return describeDifference(*first, *second);
}

juce::String checkStateRoundTrip(juce::AudioProcessor& processor)
{
    // This buffer is separate from the one used for the reload, so the saved copy is not
    // overwritten before the comparison.
    thread_local juce::MemoryBlock saved;
    processor.getStateInformation(saved);
    return checkSavedStateReloads(processor, saved);
}
} // namespace StateInvariants
