#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzInput.h"
#include "core/QvUserFolders.h"
#include "core/QvXmlText.h"
#include "support/PluginSession.h"
#include "support/StateInvariants.h"
#include <string_view>

namespace QvFuzz
{
namespace
{
FailureHandler& customHandler()
{
    static FailureHandler handler;
    return handler;
}

void report(const char* target, const juce::String& what)
{
    if (what.isEmpty())
        return;
    if (customHandler())
    {
        customHandler()(target, what);
        return;
    }
    std::fprintf(stderr, "\n%s: invariant broken:\n%s\n", target, what.toRawUTF8());
    std::abort();
}

struct SettingsFolder
{
    juce::File folder;
    bool isTemporary = false;
};

const SettingsFolder& findSettingsFolder()
{
    // Asked several times per input; the answer changes only with HOME, XDG_CONFIG_HOME or TMPDIR (tests
    // give each test a HOME of its own).
    static juce::String forEnvironment;
    static SettingsFolder found;
    const auto environment = juce::SystemStats::getEnvironmentVariable("HOME", {}) + "\n" +
                             juce::SystemStats::getEnvironmentVariable("XDG_CONFIG_HOME", {}) + "\n" +
                             juce::SystemStats::getEnvironmentVariable("TMPDIR", {});
    if (environment != forEnvironment || found.folder == juce::File())
    {
        found.folder = QvUserFolders::getSettingsFolder();
        found.isTemporary =
            found.folder.isAChildOf(juce::File::getSpecialLocation(juce::File::tempDirectory));
        forEnvironment = environment;
    }
    return found;
}

juce::File settingsFolder()
{
    return findSettingsFolder().folder;
}

bool settingsFolderIsTemporary()
{
    return findSettingsFolder().isTemporary;
}

/** Writes the bytes as one of the plug-in's own files. Both files are removed before and after, so one
    input never leaks into the next. */
class ScopedInputFile
{
public:
    ScopedInputFile(const juce::String& name, const uint8_t* data, size_t size)
        : file(settingsFolder().getChildFile(name))
    {
        removePluginFiles();
        settingsFolder().createDirectory();
        // The file is gone, so appending writes it whole (and nothing for no bytes), without the
        // temporary file and rename of replaceWithData.
        file.appendData(data, size);
    }
    ~ScopedInputFile() { removePluginFiles(); }

    /** Refuses to touch the files of a HOME outside the temporary folder: the real user's settings. */
    static void removePluginFiles()
    {
        if (!settingsFolderIsTemporary())
        {
            std::fprintf(stderr, "HOME must be a temporary folder for the fuzz targets\n");
            std::abort();
        }
        settingsFolder().getChildFile("QV-Tarvex.settings").deleteFile();
        settingsFolder().getChildFile("QV-Tarvex.miditable").deleteFile();
    }

    const juce::File file;
};

std::unique_ptr<PluginSession>& reusedSessionHolder()
{
    static std::unique_ptr<PluginSession> session;
    return session;
}

/** A new plug-in as on a first start: no settings or MIDI-table file yet. */
std::unique_ptr<PluginSession> makeNewSession()
{
    ScopedInputFile::removePluginFiles();
    auto session = std::make_unique<PluginSession>();
    ScopedInputFile::removePluginFiles();
    return session;
}

/** The plug-in every input of this process runs on, brought back to a new plug-in's state. */
PluginSession& reusedSession()
{
    auto& session = reusedSessionHolder();
    if (session == nullptr)
        session = makeNewSession();
    else
        session->restart();
    return *session;
}

/** Plays a loaded state for a while and stops, so state that only breaks the engine shows too. */
juce::String playBriefly(PluginSession& session)
{
    session.playCheckedState(24, 512);
    return session.describeFailures();
}
} // namespace

void setFailureHandler(FailureHandler handler)
{
    customHandler() = std::move(handler);
}

namespace
{
void runStateBlob(PluginSession& session, const uint8_t* data, size_t size)
{
    auto& processor = session.getProcessor();
    processor.setStateInformation(data, (int)juce::jmin(size, (size_t)std::numeric_limits<int>::max()));
    report("state_blob", StateInvariants::checkParameterRanges(processor));
    report("state_blob", session.checkStateRoundTrip());
    report("state_blob", playBriefly(session));
}

void runPresetXml(PluginSession& session, const uint8_t* data, size_t size)
{
    auto& processor = session.getProcessor();
    // As the preset menu reads a file: through the checked reader.
    const auto xml = QvXmlText::parse(data, size);
    processor.loadStateFromXML(xml.get());
    report("preset_xml", StateInvariants::checkParameterRanges(processor));
    report("preset_xml", session.checkStateRoundTrip());
    report("preset_xml", playBriefly(session));
}
} // namespace

int fuzzStateBlob(const uint8_t* data, size_t size)
{
    runStateBlob(reusedSession(), data, size);
    return 0;
}

int fuzzPresetXml(const uint8_t* data, size_t size)
{
    runPresetXml(reusedSession(), data, size);
    return 0;
}

int fuzzSettingsFile(const uint8_t* data, size_t size)
{
    const ScopedInputFile input("QV-Tarvex.settings", data, size);
    juce::Point<int> firstSize;
    juce::String firstLocation;
    bool firstOpenGL = false;
    {
        PluginSettingState settings;
        settings.getSettingFile();
        firstSize = settings.getLastWidthHeight();
        firstLocation = settings.presetLocation.toString();
        firstOpenGL = settings.openglonoff;
        if (firstSize.x < 1 || firstSize.y < 1)
            report("settings_file", "editor size " + firstSize.toString() + " read from the settings file");
        settings.updateSettingFile();
    }
    // What was written back reads again to the same settings.
    PluginSettingState again;
    again.getSettingFile();
    if (again.getLastWidthHeight() != firstSize)
        report("settings_file", "editor size " + firstSize.toString() + " reads back as " +
                                    again.getLastWidthHeight().toString());
    if (again.presetLocation.toString() != firstLocation)
        report("settings_file",
               "preset folder " + firstLocation + " reads back as " + again.presetLocation.toString());
    if (again.openglonoff != firstOpenGL)
        report("settings_file", "the OpenGL switch does not read back");
    return 0;
}

namespace
{
/** Every binding in one table names a parameter of that table's group, and each parameter has at most
    one controller per table. (A hand-edited file may bind a controller both in the common table and in an
    engine's; the engine's binding then wins, which is harmless.) */
juce::String checkMidiTables(const QvtarvexAudioProcessor& processor)
{
    for (int group = 0; group < QvMidiLearnHandler::numGroups; ++group)
    {
        juce::StringArray seen;
        for (int cc = 0; cc < 128; ++cc)
        {
            const auto id = processor.getBoundParam(group, cc);
            if (id.isEmpty())
                continue;
            if (processor.getLearnGroupOf(id) != group)
                return "controller " + juce::String(cc) + " binds " + id + " in table " + juce::String(group);
            if (seen.contains(id))
                return id + " has two controllers in table " + juce::String(group);
            seen.add(id);
        }
    }
    return {};
}

juce::StringArray allBindings(const QvtarvexAudioProcessor& processor)
{
    juce::StringArray bindings;
    bindings.ensureStorageAllocated(QvMidiLearnHandler::numGroups * 128);
    for (int group = 0; group < QvMidiLearnHandler::numGroups; ++group)
        for (int cc = 0; cc < 128; ++cc)
            bindings.add(processor.getBoundParam(group, cc));
    return bindings;
}
} // namespace

namespace
{
bool bindsAnything(const juce::StringArray& bindings)
{
    return std::any_of(bindings.begin(), bindings.end(), [](const auto& id) { return id.isNotEmpty(); });
}

/** The tables as a plug-in without a MIDI-table file has them: none bound. */
void forgetBindings(QvtarvexAudioProcessor& processor, const juce::StringArray& bindings)
{
    // Tables that bind nothing are a new plug-in's already. (The input's file is gone with its
    // ScopedInputFile.)
    if (bindsAnything(bindings))
    {
        processor.getMidiTableSetting();
        ScopedInputFile::removePluginFiles();
    }
}

/** Whether the tables bind exactly what allBindings gave. */
bool bindsExactly(const QvtarvexAudioProcessor& processor, const juce::StringArray& bindings)
{
    for (int group = 0, n = 0; group < QvMidiLearnHandler::numGroups; ++group)
        for (int cc = 0; cc < 128; ++cc, ++n)
            if (processor.getBoundParam(group, cc) != bindings[n])
                return false;
    return true;
}

void runMidiTableFile(PluginSession& session, const uint8_t* data, size_t size)
{
    auto& processor = session.getProcessor();
    juce::StringArray first;
    {
        const ScopedInputFile input("QV-Tarvex.miditable", data, size);
        // What a new plug-in does with the file when it starts.
        processor.getMidiTableSetting();
        report("midi_table_file", checkMidiTables(processor));
        first = allBindings(processor);
        // Bound controllers drive their parameters within range. (Most files bind nothing: the block
        // would then only cost a restart of the plug-in.) On a new plug-in's state with the same
        // controllers every time, what the block does depends on the bindings alone: a set of bindings
        // that drove its parameters cleanly once in this process is not played again.
        if (bindsAnything(first))
        {
            const auto bindings = first.joinIntoString("\n");
            const auto what = (juce::uint64)std::hash<std::string_view>{}(
                std::string_view(bindings.toRawUTF8(), bindings.getNumBytesAsUTF8()));
            session.runRemembered(what,
                                  [&]
                                  {
                                      for (int cc = 0; cc < 128; ++cc)
                                          session.addController(0, 1, cc, cc);
                                      session.runBlock(64);
                                      session.drainQueues();
                                      session.checkParameters();
                                  });
            report("midi_table_file", session.describeFailures());
        }

        // Whatever the plug-in made of the file, the next start reads the same bindings.
        processor.getMidiTableSetting();
        if (!bindsExactly(processor, first))
            report("midi_table_file", "a second start reads other bindings from the MIDI-table file");
    }
    forgetBindings(processor, first);
}
} // namespace

int fuzzMidiTableFile(const uint8_t* data, size_t size)
{
    runMidiTableFile(reusedSession(), data, size);
    return 0;
}

namespace
{
// About five seconds of audio per input at most: the modulation runs at audio rate, and a fuzz target
// learns more from many short runs than from a few long ones.
constexpr int maxBlocksPerInput = 300;
constexpr juce::int64 maxSamplesPerInput = 220500;

const int blockSizes[] = {0, 1, 2, 17, 64, 128, 128, 256, 441, 512, 512, 512, 1024, 2048, 8192};
const int notes[] = {48, 48, 48, 36, 41, 47, 60, 72, 84, 0, 127, 49};
const double positions[] = {0.0, -1.0, -0.001, 0.25, 3.999, 4.0, 4.5, 15.9, 64.0, 1.0e7};
const double tempos[] = {120.0, 60.0, 1.0, 999.0, 0.0, -120.0, 20000.0, 0.001};

void fuzzParameterTouch(FuzzInput& in, PluginSession& session)
{
    const int index = in.intIn(0, QvTarvex_ParamProfile::numParams - 1);
    // Mostly the parameter's own range, sometimes a little outside it, as a careless host might send.
    const float value = in.byte() < 230 ? in.unit() : in.unit() * 1.5f - 0.25f;
    session.setParameter(index, value);
}

void fuzzTriggerSetup(FuzzInput& in, PluginSession& session)
{
    switch (in.byte() % 4)
    {
        case 0:
            session.setParameterValue("miditrig_onoff", in.flag() ? 1.0f : 0.0f);
            break;
        case 1:
            session.setParameterValue("miditrig_mode", (float)in.intIn(0, 2));
            break;
        case 2:
            session.setParameterValue("midiinput_input", in.flag() ? 1.0f : 0.0f);
            break;
        default:
            session.setParameterValue("midi_steprec", in.flag() ? 1.0f : 0.0f);
            break;
    }
}

/** Any status byte with data bytes that may be out of range, or a system exclusive message. */
void fuzzRawEvent(FuzzInput& in, PluginSession& session)
{
    const int offset = in.intIn(0, 1023);
    const juce::uint8 bytes[3] = {(juce::uint8)(in.byte() | 0x80), in.byte(), in.byte()};
    if (bytes[0] == 0xf0 || bytes[0] == 0xf7)
        session.addInput(offset, juce::MidiMessage::createSysExMessage(bytes + 1, 2));
    else
        session.addInput(
            offset, juce::MidiMessage(bytes, juce::MidiMessage::getMessageLengthFromFirstByte(bytes[0])));
}
} // namespace

namespace
{
void runHostStream(PluginSession& session, const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    juce::Random random((juce::int64)in.u16());
    int blocks = 0;
    // A flood needs only to overfill the input queues. The test host adds each event to its MIDI buffer in
    // linear time, so larger floods only measure that.
    constexpr int maxFlood = PluginSettingState::queueCapacity * 3 / 2;
    int floodBudget = 2 * maxFlood;
    int stateReloads = 2;

    while (!in.empty() && blocks < maxBlocksPerInput &&
           session.getHost().getSamplePosition() < maxSamplesPerInput)
    {
        switch (in.byte() % 20)
        {
            case 0:
            case 1:
            case 2:
                session.runBlock(in.pick(blockSizes));
                ++blocks;
                break;
            case 3:
                session.runBlock(in.intIn(0, PluginSession::maxBlockSize));
                ++blocks;
                break;
            case 4:
            {
                const int offset = in.intIn(0, 1023), channel = in.intIn(1, 16), note = in.pick(notes);
                session.addNote(offset, channel, note, in.intIn(0, 127));
                break;
            }
            case 5:
            {
                const int offset = in.intIn(0, 1023), channel = in.intIn(1, 16);
                session.addNoteOff(offset, channel, in.pick(notes));
                break;
            }
            case 6:
            {
                const int offset = in.intIn(0, 1023), channel = in.intIn(1, 16), number = in.byte();
                session.addController(offset, channel, number, in.byte());
                break;
            }
            case 7:
                fuzzRawEvent(in, session);
                break;
            case 8:
                fuzzParameterTouch(in, session);
                break;
            case 9:
                session.setSeqType(in.intIn(0, 4));
                break;
            case 10:
                session.setPattern(in.intIn(0, 11));
                break;
            case 11:
                session.setMute(in.flag());
                break;
            case 12:
                if (session.isPlaying())
                    session.stop();
                else
                    session.play();
                break;
            case 13:
                session.jumpTo(in.byte() < 200 ? in.pick(positions) : (double)in.u16() / 64.0);
                break;
            case 14:
                if (in.byte() < 230)
                    session.setTempo(in.pick(tempos));
                else
                    session.setHasPosition(in.flag());
                break;
            case 15:
                session.drainQueues();
                break;
            case 16:
                // A state round trip costs as much as a thousand blocks; a few per input find what they can.
                if (stateReloads-- > 0)
                    session.saveAndReloadState();
                break;
            case 17:
                session.prepare(in.pick(blockSizes));
                break;
            case 18:
            {
                const int count = juce::jmin(floodBudget, juce::jmin(maxFlood, in.intIn(1, 6000)));
                floodBudget -= count;
                session.addFlood(count, session.getLastBlockSize(), random);
                break;
            }
            default:
                fuzzTriggerSetup(in, session);
                break;
        }
    }

    session.stopAndSettle();
    session.drainQueues();
    session.checkParameters();
    report("host_stream", session.describeFailures());
}
} // namespace

int fuzzHostStream(const uint8_t* data, size_t size)
{
    runHostStream(reusedSession(), data, size);
    return 0;
}

void releaseReusedPlugin()
{
    reusedSessionHolder().reset();
}

namespace
{
/** What a run left behind that a later input could notice, part by part; state receives the saved state. */
juce::StringArray describeOutcome(PluginSession& session, juce::MemoryBlock& state)
{
    auto& processor = session.getProcessor();
    processor.getStateInformation(state);
    juce::StringArray bindings = allBindings(processor);
    bindings.removeEmptyStrings();
    return {"output " + juce::String::toHexString((juce::int64)session.getOutputDigest()),
            "state " + juce::String::toHexString(state.toBase64Encoding().hashCode64()) + " (" +
                juce::String((int)state.getSize()) + " bytes)",
            "bindings " + bindings.joinIntoString(","), "failures " + session.describeFailures()};
}
} // namespace

void runAgainstNewPlugin(const Target& target, const uint8_t* data, size_t size)
{
    if (target.runOn == nullptr)
    {
        target.run(data, size);
        return;
    }
    // Both play everything they load, so that what the shared plug-in kept cannot hide behind a play
    // remembered from an earlier input.
    auto& reused = reusedSession();
    reused.setRemembersPlays(false);
    target.runOn(reused, data, size);
    reused.setRemembersPlays(true);
    juce::MemoryBlock reusedState, freshState;
    const auto reusedOutcome = describeOutcome(reused, reusedState);

    // The new plug-in's own failures were reported by its run already; only the difference counts here.
    const auto fresh = makeNewSession();
    fresh->setRemembersPlays(false);
    target.runOn(*fresh, data, size);
    const auto freshOutcome = describeOutcome(*fresh, freshState);
    for (int i = 0; i < reusedOutcome.size(); ++i)
        if (reusedOutcome[i] != freshOutcome[i])
            report(target.name, "a reused plug-in answers otherwise than a new one: " + reusedOutcome[i] +
                                    ", new: " + freshOutcome[i]);
    if (reusedState != freshState)
        report(target.name, "the reused plug-in's state differs from the new one's at " +
                                StateInvariants::describeStateDifference(reusedState, freshState));
}

const std::vector<Target>& getTargets()
{
    static const std::vector<Target> targets{{"state_blob", fuzzStateBlob, runStateBlob},
                                             {"preset_xml", fuzzPresetXml, runPresetXml},
                                             {"settings_file", fuzzSettingsFile, nullptr},
                                             {"midi_table_file", fuzzMidiTableFile, runMidiTableFile},
                                             {"host_stream", fuzzHostStream, runHostStream}};
    return targets;
}
} // namespace QvFuzz
