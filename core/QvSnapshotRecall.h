#pragma once

#include <JuceHeader.h>
#include "core/QvPatternChangeLog.h"
#include "core/QvTarvex_ParamProfile.h"

class QvParamBase;

/** Moves values between the live parameters and the pattern store: storing and recalling whole patterns
    of every engine, copy and paste of one engine's pattern, and the store as XML.

    Pattern changes take effect in the order they were made, whatever thread made them and however soon
    the next write followed. Every parameter callback appends its change of a stored parameter or of the
    pattern to a log, and the store replays the log in order against the values the current pattern holds
    (the settled values): an edit lands in the pattern that was current when it was made, and a pattern
    change stores the settled values into the pattern it leaves and recalls the new one. The live
    parameters are then brought to the settled values on the message thread. Every operation that reads
    the store or the current pattern replays the log first.

    Threads: appending, from any thread, never blocks. Every other call expects the caller to hold the
    store's snapshot lock (or takes it); writing the live parameters is left to the message thread.
*/
class QvSnapshotRecall
{
public:
    explicit QvSnapshotRecall(QvParamBase& params);

    /** Any thread, from the parameter callback: records a change of parameter index (value in its own
        range) when it is a stored parameter or the pattern. */
    void logChange(int index, float value, bool moveOnly) noexcept;

    /** Replays the log; on the message thread the live parameters then follow, unless bringLive is false.
        Caller holds the lock. */
    void settleLocked(bool bringLive = true);
    /** Replays the log. Caller holds the lock. */
    void replayLocked();
    /** Replays the log and stores the settled values into the current pattern (caller holds the lock). */
    void storeCurrentPatternLocked();
    /** The live values become the settled ones, and the pattern parameter's pattern the current one; what
        the log holds is dropped (after a load, and once the parameters exist). Caller holds the lock. */
    void takeLiveValuesLocked();
    /** The value parameter index holds once the log is replayed: the settled value of a stored parameter,
        the current pattern's of the pattern parameter, the live value of any other. Caller holds the lock. */
    float getSettledValue(int index) const;

    /** Makes newSnapshot current after everything logged before, storing and recalling as a pattern
        change does (caller holds the lock). */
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
    static constexpr int numParams = QvTarvex_ParamProfile::numParams;

    /** The pattern change of an entry: stores the settled values into the current pattern and recalls
        pattern's, or only moves the current pattern. */
    void applyPatternChange(int pattern, bool moveOnly);
    /** The settled values of the current pattern, when a pattern change left them to be recalled. */
    void recallPendingValues();
    /** Message thread: writes the settled values into the live parameters that differ from them. */
    void bringLiveToSettled();

    QvParamBase& params;
    QvPatternChangeLog log;
    /** By table index: the normalised value each stored parameter holds after the changes replayed so far;
        for the current pattern these, not the store, are authoritative. */
    std::array<float, (size_t)numParams> settled{};
    /** A recall changed settled values that the live parameters do not hold yet. */
    bool liveBehind = false;
    /** A pattern change left the settled values to be recalled from the store. */
    bool recallPending = false;
    /** Counts the pattern changes replayed (never 0). */
    juce::uint32 recallNumber = 1;
    bool bringingLive = false;
    int copySource = -1;
    int pasteDest = -1;

    JUCE_DECLARE_NON_COPYABLE(QvSnapshotRecall)
};
