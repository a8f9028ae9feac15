#pragma once

#include <JuceHeader.h>
#include <cstddef>
#include <cstdint>
#include <functional>

class PluginSession;

/** Fuzz entry points: each takes any byte string, feeds it to the plug-in the way its kind of input
    arrives, and checks the invariants afterwards. They return 0 (libFuzzer's convention); a crash is a
    crash, and a broken invariant goes to the failure handler.

    The targets that need a plug-in share one for the whole process and bring it back to a new plug-in's
    state before every input (PluginSession::restart); runAgainstNewPlugin checks that this hides nothing.
    The normal test suite replays the corpus through these functions; tests/fuzz/run-fuzz.sh links them
    with libFuzzer drivers. Message thread; HOME must point at a temporary folder the plug-in may write
    into, since the plug-in reads and writes its settings and MIDI-table files there.
*/
namespace QvFuzz
{
/** Receives the target's name and what broke. Without one (or after setting an empty one) a broken
    invariant prints and aborts, which libFuzzer records as a crash with the input that caused it. */
using FailureHandler = std::function<void(const char* target, const juce::String& what)>;
void setFailureHandler(FailureHandler handler);

/** The bytes handed to setStateInformation, as a host restores a project. */
int fuzzStateBlob(const uint8_t* data, size_t size);
/** The bytes as the text of a preset file, through the preset loader. */
int fuzzPresetXml(const uint8_t* data, size_t size);
/** The bytes as the settings file "QV-Tarvex.settings", read and written back by the settings alone. */
int fuzzSettingsFile(const uint8_t* data, size_t size);
/** The bytes as the MIDI-table file "QV-Tarvex.miditable", read as a plug-in reads it when it starts. */
int fuzzMidiTableFile(const uint8_t* data, size_t size);
/** The bytes as a run of host actions: blocks of any length, MIDI input (floods included), parameter,
    "seqtype", pattern and mute changes, trigger and key-control notes, transport starts, stops, loops
    and tempo changes, queue drains, state reloads; the host stops at the end. */
int fuzzHostStream(const uint8_t* data, size_t size);

struct Target
{
    const char* name;
    /** The entry point above. */
    int (*run)(const uint8_t*, size_t);
    /** The same run on a given plug-in session; null for a target that needs no plug-in. */
    void (*runOn)(PluginSession&, const uint8_t*, size_t);
};
/** Every target, by the name of its corpus folder. */
const std::vector<Target>& getTargets();

/** Runs the input through the target on the shared plug-in and then on a new one, and reports when the
    two differ in their output, their saved state, their MIDI-learn bindings or their failures: the shared
    plug-in kept something from an earlier input. */
void runAgainstNewPlugin(const Target& target, const uint8_t* data, size_t size);

/** Ends the shared plug-in (before its HOME goes away); the next input builds a new one. */
void releaseReusedPlugin();
} // namespace QvFuzz
