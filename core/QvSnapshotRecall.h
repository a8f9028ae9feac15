#pragma once

#include <JuceHeader.h>

class QvParamBase;

/** Moves values between the live parameters and the pattern store: storing and recalling whole patterns
    of every engine, copy and paste of one engine's pattern, and the store as XML.

    Threads: as the parameter base's snapshot operations; every call but getPatternFromParameter expects
    the caller to hold, or takes, the store's snapshot lock.
*/
class QvSnapshotRecall
{
public:
    explicit QvSnapshotRecall(QvParamBase& params);

    /** Stores the live values of every engine into its current pattern (caller holds the snapshot lock). */
    void storeLiveValuesIntoCurrentPattern();
    /** Makes newSnapshot current, storing the live values into the old pattern and recalling the new one;
        while a state load or an undo or redo step runs it only moves the current pattern (caller holds the
        snapshot lock). */
    void changeLocked(int newSnapshot);

    /** op 0 remembers the current pattern, op 1 pastes it onto the current pattern of the active engine. */
    void copyPaste(int op);
    /** Copies the remembered pattern of the active engine onto the paste destination, in the store and in
        the live parameters. */
    void pasteLocked();

    /** A new element holding the stored patterns of type 0..4 (Acid for any other value), after the live
        values of every engine have been stored into their current pattern. */
    std::unique_ptr<juce::XmlElement> getSnapshotXml(int type);

    /** The current pattern computed from "pattern_snapshot"'s normalised value, in single precision. */
    int getPatternFromParameter() const;

private:
    QvParamBase& params;
    int copySource = -1;
    int pasteDest = -1;

    JUCE_DECLARE_NON_COPYABLE(QvSnapshotRecall)
};
