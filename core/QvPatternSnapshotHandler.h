#pragma once

#include <JuceHeader.h>
#include <array>
#include <atomic>
#include "core/QvParamIndex.h"
#include "core/QvParamNames.h"
#include "core/QvStateContent.h"
#include "core/QvTarvex_ParamProfile.h"

class QvXmlWriter;

/** The store of twelve pattern snapshots per sequencer engine, in normalised values (0..1).

    Each sequencer type stores one contiguous run of the parameter table, pattern by pattern; in a state it
    is the element "snapshot_<engine>" with the children "snap1".."snap12". For the current pattern the live
    parameters are authoritative; its values are refreshed when the pattern changes and when the state is
    written. The values are held in plain arrays indexed by the parameter's place in its run: a state load,
    a save and a pattern change each touch every stored value, and a lookup by name per value cost more than
    all the rest of them.

    Threads: the store is guarded by snapshotLock, which the render thread never takes; the state loader
    holds it for a whole load, so loads and snapshot operations on different threads do not interleave.
*/
class QvPatternSnapshotHandler
{
public:
    static constexpr int numParams = QvTarvex_ParamProfile::numParams;
    static constexpr int numPatterns = 12;
    static constexpr int numSeqTypes = QvParamIndex::numSeqTypes;

    /** The run of the parameter table that a sequencer type stores. */
    struct TypeRun
    {
        const char* treeType;
        int first;
        int count;
    };
    /** Run of type 0..4 (Acid, Dark, M5816, Step16, Hexa). */
    static const TypeRun& getTypeRun(int type);
    /** Calls fn(type, index) for every parameter that some type stores, type by type in table order. */
    template <typename Fn> static void forEachStoredParam(Fn&& fn)
    {
        for (int type = 0; type < numSeqTypes; ++type)
        {
            const auto& run = getTypeRun(type);
            for (int i = run.first; i < run.first + run.count; ++i)
                fn(type, i);
        }
    }
    /** "snap1".."snap12" for pattern 0..11. */
    static juce::Identifier getSnapName(int pattern);

    /** Reads an attribute's text as a normalised value: clamped to 0..1; fallback when the text is empty
        (a missing attribute), not a finite number, or has an exponent of more than four digits. */
    static float readNormalised(const juce::String& text, float fallback);
    /** The same for text that holds no leading or trailing whitespace. */
    static float readNormalised(juce::CharPointer_UTF8 text, float fallback);

    QvPatternSnapshotHandler();
    virtual ~QvPatternSnapshotHandler() = default;

    /** Switches the current pattern of every engine to newSnapshot, storing and recalling the live values. */
    virtual void changeSnapshot(int newSnapshot) = 0;
    virtual void handleCopyPasteSnapshot() = 0;
    virtual void initializeSnapshot() = 0;

    /** Fills every pattern of the five types from the table's IDs and defaults (in the parameters' own
        ranges). */
    void createSnapshotValueTree(const juce::String* ids, const float* values, int count);

    /** The content of a state element (see QvStateContent), read by name. */
    QvStateContent readStateElement(const juce::XmlElement& element) const;
    /** Replaces the patterns of every type that content has patterns for. */
    void setStoredPatterns(const QvStateContent& content);

    /** Replaces the patterns of type t by the child element at position t of element, for every child
        present (children by position, not by name; each pattern from that child's first "snap<n>" child).
        Values are clamped; missing or unusable ones read as 0. */
    void xmlToSnapshotValueTree(const juce::XmlElement& element);

    /** Stored normalised value of a parameter in pattern 0..11 of type 0..4; 0 for a parameter the type
        does not store. */
    float getStoredValue(int type, int pattern, const juce::String& paramID) const;
    /** The same for the parameter of table index 0..numParams-1. */
    float getStoredValue(int type, int pattern, int index) const;

    /** Writes the patterns of type 0..4 as an element "snapshot_<engine>" with the children snap1 to
        snap12, each holding its engine's stored values in table order. */
    void writeSnapshotXml(int type, QvXmlWriter& xml) const;

    /** A number that changes with every change of a stored value (any thread). */
    juce::uint64 getStoreVersion() const;

    /** The current pattern 0..11 (-1 before the parameters exist); any thread. */
    int getCurrentSnapshot() const noexcept { return currentSnapshot.load(std::memory_order_relaxed); }

protected:
    /** Stores value into pattern 0..11 of type for the parameter of table index, which the type stores;
        without undo; nothing for another pattern. */
    void setStoredValue(int type, int pattern, int index, float value);
    bool hasStore() const noexcept { return storeCreated; }

    std::array<float, numParams> maxValues{};
    std::atomic<int> currentSnapshot{-1};
    /** The parameter IDs in table order, as the store was built from them. */
    std::unique_ptr<QvParamNames> paramNames;
    juce::CriticalSection snapshotLock;

    /** The stored values of one pattern of a type, from the type's first parameter on in table order, or
        nullptr before the store exists (where getStoredValue gives 0). For loops over the whole store that
        hold snapshotLock already: a lock per value was most of their time. */
    const float* getStoredRun(int type, int pattern) const noexcept;

private:
    /** Where a stored value lives in its type's array, or -1 for a pattern or parameter the type does not
        store. */
    static int slotOf(int type, int pattern, int index);

    /** By type: numPatterns runs of the type's stored values, pattern after pattern. */
    std::array<std::vector<float>, numSeqTypes> store;
    bool storeCreated = false;
    /** Marks a change of the stored values of one pattern of a type (all patterns for -1). */
    void storeChanged(int type, int pattern);

    /** By type and pattern: a number that changes with every change of its stored values, and its
        element's text as last written with the number it was written at. A state is saved far more often
        than a stored value changes, the stored patterns are most of its text, and while the sequencer
        plays a save finds one pattern changed, not sixty. */
    std::array<std::array<juce::uint64, numPatterns>, numSeqTypes> patternVersion{};
    mutable std::array<std::array<juce::MemoryBlock, numPatterns>, numSeqTypes> writtenPatternText;
    mutable std::array<std::array<juce::uint64, numPatterns>, numSeqTypes> writtenPatternVersion{};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvPatternSnapshotHandler)
};
