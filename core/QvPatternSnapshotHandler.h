#pragma once

#include <JuceHeader.h>
#include <array>

/** The store of twelve pattern snapshots per sequencer engine.

    Holds the table of parameter maxima that turns normalised values into parameter values.
*/
class QvPatternSnapshotHandler
{
public:
    static constexpr int numParams = 594;
    static constexpr int numPatterns = 12;

    QvPatternSnapshotHandler() { maxValues.fill(1.0f); }
    virtual ~QvPatternSnapshotHandler() = default;

    /** Switches the current pattern of every engine to newSnapshot (message thread). */
    virtual void changeSnapshot(int newSnapshot) = 0;
    virtual void handleCopyPasteSnapshot() = 0;
    virtual void initializeSnapshot() = 0;

    int getCurrentSnapshot() const noexcept { return currentSnapshot; }

protected:
    std::array<float, numParams> maxValues{};
    int currentSnapshot = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvPatternSnapshotHandler)
};
