#pragma once

#include <JuceHeader.h>
#include <array>
#include <atomic>
#include "core/QvParamIndex.h"
#include "core/QvParamNames.h"
#include "core/QvTarvex_ParamProfile.h"

class QvXmlWriter;

/** The store of twelve pattern snapshots per sequencer engine, in normalised values (0..1).

    Each sequencer type stores one contiguous run of the parameter table in a tree "snapshot_<engine>" with
    the children "snap1".."snap12". For the current pattern the live parameters are authoritative; its child
    is refreshed when the pattern changes and when the state is written.

    Threads: the trees are guarded by snapshotLock, which the render thread never takes; the state loader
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
        (a missing attribute) or not a finite number. */
    static float readNormalised(const juce::String& text, float fallback);

    QvPatternSnapshotHandler();
    virtual ~QvPatternSnapshotHandler() = default;

    /** Switches the current pattern of every engine to newSnapshot, storing and recalling the live values. */
    virtual void changeSnapshot(int newSnapshot) = 0;
    virtual void handleCopyPasteSnapshot() = 0;
    virtual void initializeSnapshot() = 0;

    /** Builds the five trees from the table's IDs and defaults (in the parameters' own ranges). */
    void createSnapshotValueTree(const juce::String* ids, const float* values, int count);

    /** Replaces the tree of type t by the child element at position t of element, for every child present
        (children by position, not by name). Values are clamped; missing or unusable ones read as 0. */
    void xmlToSnapshotValueTree(const juce::XmlElement& element);

    /** Stored normalised value of a parameter in pattern 0..11 of type 0..4; 0 when missing. */
    float getStoredValue(int type, int pattern, const juce::String& paramID) const;
    /** The same for the parameter of table index 0..numParams-1. */
    float getStoredValue(int type, int pattern, int index) const;

    /** Writes the tree of type 0..4 as an element "snapshot_<engine>" with the children "snap1".."snap12",
        each holding its engine's stored values in table order. */
    void writeSnapshotXml(int type, QvXmlWriter& xml) const;

    /** The current pattern 0..11 (-1 before the parameters exist); any thread. */
    int getCurrentSnapshot() const noexcept { return currentSnapshot.load(std::memory_order_relaxed); }

protected:
    /** Stores value into pattern 0..11 of type's tree for the parameter of table index, without undo;
        nothing for another pattern. */
    void setStoredValue(int type, int pattern, int index, float value);
    bool hasSnapshotTrees() const noexcept { return snapshotTrees[0].isValid(); }

    std::array<float, numParams> maxValues{};
    std::atomic<int> currentSnapshot{-1};
    std::array<juce::ValueTree, numSeqTypes> snapshotTrees;
    /** The parameter IDs in table order, as the trees were built from them. */
    std::unique_ptr<QvParamNames> paramNames;
    /** The children of snapshotTrees by type and pattern, so a value is found without a search by name. */
    std::array<std::array<juce::ValueTree, numPatterns>, numSeqTypes> snaps;
    juce::CriticalSection snapshotLock;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvPatternSnapshotHandler)
};
