/*
 * Implements a command-line render. parseArguments turns the arguments into options, and run then
 * checks every input and output file before creating the processor from an optional preset and
 * parameter overrides. It plays the processor in a QvHeadlessHost for the requested bars or
 * blocks, followed by stopped blocks. After each block the processor's input queues are drained
 * and the output is streamed into a QvMidiTrackWriter and, when asked for, into event lines sent
 * to a temporary file or to standard output. Files replace their targets only at the end, and each
 * error becomes a message on err with an exit code that tells bad arguments apart from file
 * failures.
 */
#include "host/QvRenderCommand.h"
#include "core/PluginProcessor.h"
#include "core/QvFileTags.h"
#include "host/QvHeadlessHost.h"
#include "host/QvMidiTrackWriter.h"

namespace
{
// Upper limits for the options; maxBlocks, which is used alongside these, comes from the class.
constexpr int maxBars = 100000;
constexpr int maxBlockSize = 65536;
constexpr juce::int64 maxAbsPpq = 1000000;
constexpr int maxInputBytes = 65536;
constexpr int ticksPerQuarter = 960;

juce::String quoted(const juce::String& text)
{
    return "\"" + text + "\"";
}

juce::String pathOf(const juce::File& file)
{
    return quoted(file.getFullPathName());
}

// A relative path is taken from the current working directory, and an absolute one is kept as it
// is.
juce::File resolve(const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile(path);
}

/** Strict decimal number: the whole text, finite. */
bool parseNumber(const juce::String& text, double& result)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return false;
    const char* begin = trimmed.toRawUTF8();
    char* end = nullptr;
    // strtod must consume the whole trimmed text: "12x" stops at the x and fails, while "inf" and
    // "nan" parse but are refused as not finite.
    result = std::strtod(begin, &end);
    return end != begin && *end == 0 && std::isfinite(result);
}

bool parseWholeNumber(const juce::String& text, juce::int64& result)
{
    const auto trimmed = text.trim();
    // Only digits and signs get through, so hex digits, inner spaces or a decimal point are
    // refused before strtoll runs. "1-2" passes this test, but strtoll stops at the minus and the
    // end check then fails it.
    if (trimmed.isEmpty() || !trimmed.containsOnly("+-0123456789"))
        return false;
    const char* begin = trimmed.toRawUTF8();
    char* end = nullptr;
    // errno is cleared so that an out-of-range text, which strtoll clamps and flags with ERANGE,
    // can be told apart from a genuine extreme value.
    errno = 0;
    result = (juce::int64)std::strtoll(begin, &end, 10);
    return end != begin && *end == 0 && errno == 0;
}

juce::Result parseInt(const juce::String& option, const juce::String& text, int min, int max, int& result)
{
    juce::int64 value = 0;
    // The bounds are checked in 64 bits before narrowing to int, so "5000000000" is reported as
    // out of range instead of wrapping.
    if (!parseWholeNumber(text, value) || value < min || value > max)
        return juce::Result::fail(option + " needs a whole number from " + juce::String(min) + " to " +
                                  juce::String(max) + ", not " + quoted(text));
    result = (int)value;
    return juce::Result::ok();
}

/** The bounds are whole numbers, so that the message shows them plainly. */
juce::Result parseReal(const juce::String& option, const juce::String& text, juce::int64 min, juce::int64 max,
                       double& result)
{
    double value = 0.0;
    // Comparing against the bounds as doubles keeps fractions: for --bpm, 0.5 is refused and 998.5
    // is accepted.
    if (!parseNumber(text, value) || value < (double)min || value > (double)max)
        return juce::Result::fail(option + " needs a number from " + juce::String(min) + " to " +
                                  juce::String(max) + ", not " + quoted(text));
    result = value;
    return juce::Result::ok();
}

/** Bytes of a hex text with no separators ("903c64"); false on any other character or an odd count. */
bool parseHexBytes(const juce::String& text, juce::MemoryBlock& bytes)
{
    const int numDigits = text.length();
    // An empty text, an odd number of digits or more than maxInputBytes bytes is refused before
    // anything is allocated; "903c64" has 6 digits and gives 3 bytes.
    if (numDigits == 0 || numDigits % 2 != 0 || numDigits / 2 > maxInputBytes)
        return false;

    bytes.setSize((size_t)numDigits / 2);
    for (int i = 0; i < numDigits; i += 2)
    {
        // A character that is not a hex digit gives a negative value and fails the whole text.
        // text[i + 1] always exists because the digit count is even.
        const int high = juce::CharacterFunctions::getHexDigitValue(text[i]);
        const int low = juce::CharacterFunctions::getHexDigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        // The first digit is the high nibble: "90" gives 9 << 4 | 0 = 0x90.
        bytes[(size_t)i / 2] = (char)((high << 4) | low);
    }
    return true;
}

/** Why these bytes are not one complete MIDI message, or an empty text when they are. */
juce::String checkMidiMessage(const juce::MemoryBlock& bytes)
{
    // parseHexBytes refuses an empty text, so by the time bytes reach here there is always at
    // least the first byte.
    const auto* data = static_cast<const juce::uint8*>(bytes.getData());
    const int size = (int)bytes.getSize();
    const auto hex = [](int byte) { return juce::String::toHexString(byte).paddedLeft('0', 2); };

    const int status = data[0];
    if (status < 0x80)
        return "the first byte must be a status byte (80 to fe), not " + hex(status);
    if (status == 0xff)
        return "ff is a meta event of MIDI files, not an input event";

    // lastDataByte is the last index that must hold a data byte; for system exclusive the closing
    // f7 is left out of that check.
    int lastDataByte = size - 1;
    if (status == 0xf0)
    {
        if (size < 2 || data[size - 1] != 0xf7)
            return "a system-exclusive message must end with f7";
        --lastDataByte;
    }
    else
    {
        // Any status other than f0 fixes the message length: 90 takes 3 bytes, so "903c" is
        // refused as 2 bytes.
        const int expected = juce::MidiMessage::getMessageLengthFromFirstByte((juce::uint8)status);
        if (size != expected)
            return "status " + hex(status) + " takes " + juce::String(expected) + " bytes, not " +
                   juce::String(size);
    }

    // Every byte after the status, up to lastDataByte, must be below 80; "903c80" fails on its
    // last byte.
    for (int i = 1; i <= lastDataByte; ++i)
        if (data[i] >= 0x80)
            return "data byte " + hex(data[i]) + " must be below 80";
    return {};
}

/** Writes the track beside the file and moves it into place, so a failed write leaves the old file. */
bool writeMidiFile(const QvMidiTrackWriter& track, const juce::File& file)
{
    if (file.isDirectory())
        return false;
    // The temporary file sits beside the target. The inner scope closes the stream before the
    // temporary replaces the target, and any failure before that point leaves the target as it
    // was.
    juce::TemporaryFile temp(file);
    {
        juce::FileOutputStream stream(temp.getFile());
        if (!stream.openedOk() || !track.writeTo(stream))
            return false;
        stream.flush();
        if (stream.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}

/** A path the command is about to write: its folder must exist and the path must not be a folder, since
    replacing a file of that name would remove an empty folder. */
juce::Result checkWritable(const juce::File& file, const juce::String& what)
{
    if (file.isDirectory())
        return juce::Result::fail("cannot write " + what + " " + pathOf(file) + ": it is a folder");
    // A missing folder is reported here, before the render runs, instead of as a failed write at
    // the end.
    if (!file.getParentDirectory().isDirectory())
        return juce::Result::fail("cannot write " + what + " " + pathOf(file) +
                                  ": its folder does not exist");
    return juce::Result::ok();
}
} // namespace

QvRenderCommand::QvRenderCommand(std::ostream& o, std::ostream& e)
    : out(o)
    , err(e)
{
}

juce::String QvRenderCommand::getHelpText()
{
    // The root element named in the help comes from QvFileTags::root, so the text matches whatever
    // the preset reader expects.
    return R"(Usage: qvtarvex-render [PRESET] [options]

Plays QV-Tarvex in a headless host at 44100 Hz and writes its MIDI output.

  PRESET, --preset FILE  preset file (the plug-in's state XML, root element )" +
           juce::String(QvFileTags::root) + R"()
  --set ID=VALUE         set a parameter to VALUE in its own range (repeatable; IDs: --list-params)
  --bpm BPM              tempo, 1 to 999 (default 120)
  --bars N               play N bars of 4/4 (default 1)
  --blocks N             play N blocks instead of --bars
  --block-size N         samples per block, 1 to 65536 (default 512)
  --start-ppq PPQ        quarter-note position at the start (default 0)
  --stop-blocks N        stopped blocks after playing (default 2)
  --input FILE           MIDI input, lines of "sample_position hexbytes" (e.g. "1000 903c64");
                         sample 0 is the start of the run; # starts a comment
  --out FILE             standard MIDI file to write (without it no MIDI file is written)
  --events FILE          one line per output event: "block offset absolute_sample hexbytes";
                         - writes to standard output
  --list-params          print index, ID, name, maximum, interval and default of every parameter
  --help                 print this text

Options take their value as the next argument or after '=' (--bpm=140).
Only --out and --events write files; without them the command plays and writes nothing.
Exit codes: 0 done, 1 a file could not be read or written, 2 bad arguments.
)";
}

juce::String QvRenderCommand::formatNumber(float value)
{
    // Tries 1 to 9 significant digits and keeps the first text that reads back as the same float,
    // so 0.1f prints as "0.1" rather than "0.100000001"; nine digits are enough for any finite
    // float to read back exactly.
    char text[32] = {};
    for (int digits = 1; digits <= 9; ++digits)
    {
        std::snprintf(text, sizeof(text), "%.*g", digits, (double)value);
        if (std::strtof(text, nullptr) == value)
            break;
    }
    return text;
}

int QvRenderCommand::fail(const juce::Result& result, int exitCode) const
{
    err << "qvtarvex-render: " << result.getErrorMessage() << std::endl;
    return exitCode;
}

// juce::ConsoleApplication reports errors by throwing, and juce::ArgumentList reads long options only in the
// form --name=value, so the few options are walked here.
juce::Result QvRenderCommand::parseArguments(const juce::StringArray& args)
{
    // Resets options so that each call starts from the defaults, with no preset, overrides or
    // files carried over from an earlier call.
    options = {};
    bool barsGiven = false, blocksGiven = false;

    for (int i = 0; i < args.size(); ++i)
    {
        juce::String name = args[i], value;
        // Only an argument that starts with "--" is split at '=': "--bpm=140" gives the name --bpm
        // and the value 140, while a preset path containing '=' stays whole.
        const bool inlineValue = name.startsWith("--") && name.containsChar('=');
        if (inlineValue)
        {
            value = name.fromFirstOccurrenceOf("=", false, false);
            name = name.upToFirstOccurrenceOf("=", false, false);
        }

        // These three are flags. An inline value such as "--help=1" is refused, and giving them
        // together sets both options.
        if (name == "--help" || name == "-h" || name == "--list-params")
        {
            if (inlineValue)
                return juce::Result::fail(name + " takes no value");
            (name == "--list-params" ? options.listParams : options.help) = true;
            continue;
        }

        if (name.isEmpty())
            return juce::Result::fail("argument " + juce::String(i + 1) + " is empty");

        // An argument that does not start with '-' is the preset path, and a second such path is
        // refused just as a second --preset is.
        if (!name.startsWith("-"))
        {
            if (options.preset != juce::File())
                return juce::Result::fail("only one preset file can be given, not also " + quoted(name));
            options.preset = resolve(name);
            continue;
        }

        static const juce::StringArray valueOptions{
            "--preset",    "--set",         "--bpm",   "--bars", "--blocks", "--block-size",
            "--start-ppq", "--stop-blocks", "--input", "--out",  "--events"};
        if (!valueOptions.contains(name))
            return juce::Result::fail("unknown option " + quoted(name) + " (see --help)");

        if (!inlineValue)
        {
            // A following option is a forgotten value, never the value itself.
            if (i + 1 >= args.size() || args[i + 1].startsWith("--"))
                return juce::Result::fail(name + " needs a value");
            // The value is taken from the next argument and the loop skips past it. A value that
            // starts with a single '-', such as "--start-ppq -4", is accepted.
            value = args[++i];
        }
        // An empty value is refused whether it comes inline, as in "--bpm=", or as an empty next
        // argument.
        if (value.isEmpty())
            return juce::Result::fail(name + " needs a value");

        auto result = juce::Result::ok();
        if (name == "--preset")
        {
            if (options.preset != juce::File())
                return juce::Result::fail("only one preset file can be given, not also " + quoted(value));
            options.preset = resolve(value);
        }
        else if (name == "--set")
        {
            // Only the ID part is checked here. The value after '=' is checked against the
            // parameter's range in applyOverrides, once the processor exists.
            if (!value.containsChar('=') || value.upToFirstOccurrenceOf("=", false, false).trim().isEmpty())
                return juce::Result::fail("--set needs ID=VALUE, not " + quoted(value));
            options.overrides.add(value);
        }
        else if (name == "--bpm")
            result = parseReal(name, value, 1, 999, options.bpm);
        else if (name == "--bars")
        {
            barsGiven = true;
            // Records that --bars was given, so that after the loop it can be refused in
            // combination with --blocks.
            result = parseInt(name, value, 1, maxBars, options.bars);
        }
        else if (name == "--blocks")
        {
            blocksGiven = true;
            result = parseInt(name, value, 1, (int)maxBlocks, options.blocks);
        }
        else if (name == "--block-size")
            result = parseInt(name, value, 1, maxBlockSize, options.blockSize);
        else if (name == "--start-ppq")
            result = parseReal(name, value, -maxAbsPpq, maxAbsPpq, options.startPpq);
        else if (name == "--stop-blocks")
            result = parseInt(name, value, 0, (int)maxBlocks, options.stopBlocks);
        else if (name == "--input")
            options.input = resolve(value);
        else if (name == "--out")
            options.out = resolve(value);
        else if (name == "--events")
            options.events = value;

        // Stops at the first option that fails to parse, returning that option's own message.
        if (result.failed())
            return result;
    }

    if (barsGiven && blocksGiven)
        return juce::Result::fail("--bars and --blocks cannot be combined");

    // Counts the blocks the host will actually run, with the last block possibly short. At 44100
    // Hz, as the help gives, 1 bar at 120 bpm is 88200 samples, which at a block size of 512 is
    // ceil(172.27) = 173 blocks, and the stopped blocks are added to that.
    const double playedBlocks = std::ceil((double)getNumPlayedSamples() / options.blockSize);
    if (playedBlocks + options.stopBlocks > (double)maxBlocks)
        return juce::Result::fail("the run would take more than " + juce::String(maxBlocks) +
                                  " blocks; give fewer bars or blocks, or a larger --block-size");
    return juce::Result::ok();
}

juce::int64 QvRenderCommand::getNumPlayedSamples() const
{
    // A positive block count takes precedence, so 10 blocks of 512 play 5120 samples.
    if (options.blocks > 0)
        return (juce::int64)options.blocks * options.blockSize;

    // Up to the end of the last bar; the small margin keeps an exact bar length from rounding up a sample.
    const double samples = options.bars * 4.0 * 60.0 * sampleRate / options.bpm;
    // For example, 1 bar at 130 bpm is 10584000 / 130 = 81415.38 samples, which rounds up to
    // 81416.
    return (juce::int64)std::ceil(samples - 1.0e-6);
}

juce::Result QvRenderCommand::readPreset(QvStateFileReader::Result& preset) const
{
    const auto& file = options.preset;
    // Without a preset the processor keeps its own defaults, and preset stays unloaded.
    if (file == juce::File())
        return juce::Result::ok();

    preset = QvStateFileReader::readFile(file);
    // Each failing outcome becomes a message that names the file. A readable file with another
    // root gets its own wording, and notXml shares the final wording with any other outcome.
    switch (preset.getOutcome())
    {
        case QvStateFileReader::Outcome::loaded:
            return juce::Result::ok();
        case QvStateFileReader::Outcome::missing:
        case QvStateFileReader::Outcome::unreadable:
            return juce::Result::fail("cannot read preset file " + pathOf(file) + ": " + preset.getReason());
        case QvStateFileReader::Outcome::otherRoot:
            return juce::Result::fail("preset file " + pathOf(file) +
                                      " is not a QV-Tarvex preset: " + preset.getReason());
        case QvStateFileReader::Outcome::notXml:
        default:
            return juce::Result::fail("preset file " + pathOf(file) + " " + preset.getReason());
    }
}

juce::Result QvRenderCommand::readInputEvents(std::vector<InputEvent>& events) const
{
    const auto& file = options.input;
    if (file == juce::File())
        return juce::Result::ok();
    if (!file.existsAsFile())
        return juce::Result::fail("cannot read input file " + pathOf(file) + ": no such file");

    juce::FileInputStream stream(file);
    if (!stream.openedOk())
        return juce::Result::fail("cannot read input file " + pathOf(file) + ": " +
                                  stream.getStatus().getErrorMessage());

    juce::StringArray lines;
    // addLines splits on line endings, so files with either CRLF or LF lines are read the same
    // way.
    lines.addLines(stream.readEntireStreamAsString());

    for (int n = 0; n < lines.size(); ++n)
    {
        // Text from '#' onward is a comment. Empty and comment-only lines are skipped but still
        // counted, so messages give the file's own line numbers.
        const auto line = lines[n].upToFirstOccurrenceOf("#", false, false).trim();
        if (line.isEmpty())
            continue;

        const auto where = "input file " + pathOf(file) + ", line " + juce::String(n + 1) + ": ";
        // Tokens are separated by spaces or tabs, and removing empty strings lets runs of
        // separators count as one.
        auto tokens = juce::StringArray::fromTokens(line, " \t", {});
        tokens.removeEmptyStrings();

        juce::int64 position = 0;
        juce::MemoryBlock bytes;
        if (tokens.size() != 2)
            return juce::Result::fail(
                where + "expected \"sample_position hexbytes\" (e.g. \"1000 903c64\"), not " + quoted(line));
        // Positions are counted from the start of the run, so a negative one is refused.
        if (!parseWholeNumber(tokens[0], position) || position < 0)
            return juce::Result::fail(where + "the sample position must be a whole number from 0, not " +
                                      quoted(tokens[0]));
        if (!parseHexBytes(tokens[1], bytes))
            return juce::Result::fail(where + "the bytes must be pairs of hex digits (e.g. 903c64), not " +
                                      quoted(tokens[1]));
        if (const auto problem = checkMidiMessage(bytes); problem.isNotEmpty())
            return juce::Result::fail(where + problem);

        // Events are kept in file order; the host puts them in time order and keeps file order for
        // events at the same position.
        events.push_back({position, juce::MidiMessage(bytes.getData(), (int)bytes.getSize())});
    }
    return juce::Result::ok();
}

juce::Result QvRenderCommand::applyOverrides(QvtarvexAudioProcessor& processor) const
{
    // Overrides are applied in the order given, so a later --set for the same ID wins.
    for (const auto& override : options.overrides)
    {
        const auto id = override.upToFirstOccurrenceOf("=", false, false).trim();
        const auto valueText = override.fromFirstOccurrenceOf("=", false, false);

        auto* param = processor.getValueTreeState()->getParameter(id);
        if (param == nullptr)
            return juce::Result::fail("unknown parameter ID " + quoted(id) + " (--list-params shows them)");

        const auto& range = param->getNormalisableRange();
        double value = 0.0;
        // The value is checked in the parameter's own units against its range ends, before it is
        // converted to 0 to 1 for the host call.
        if (!parseNumber(valueText, value) || value < range.start || value > range.end)
            return juce::Result::fail("--set " + id + " needs a number from " + formatNumber(range.start) +
                                      " to " + formatNumber(range.end) + ", not " + quoted(valueText));

        // As a host sets it: snapped to the parameter's interval, reaching the processor at once.
        param->setValueNotifyingHost(param->convertTo0to1((float)value));
    }
    return juce::Result::ok();
}

void QvRenderCommand::listParameters(QvtarvexAudioProcessor& processor) const
{
    const auto& params = processor.getParameters();
    for (int i = 0; i < params.size(); ++i)
    {
        // Parameters that are not ranged are left out, but i still counts them, so the printed
        // index matches the position in getParameters.
        const auto* param = dynamic_cast<const juce::RangedAudioParameter*>(params[i]);
        if (param == nullptr)
            continue;
        const auto& range = param->getNormalisableRange();
        // The default as given, not snapped to the interval.
        const float defaultValue = range.convertFrom0to1(param->getDefaultValue());
        out << i << '\t' << param->paramID << '\t' << param->name << '\t' << formatNumber(range.end) << '\t'
            << formatNumber(range.interval) << '\t' << formatNumber(defaultValue) << '\n';
    }
}

int QvRenderCommand::run(const juce::StringArray& args)
{
    // Argument errors exit with exitBadArguments before any file is read or any processor is
    // created.
    if (const auto parsed = parseArguments(args); parsed.failed())
        return fail(parsed, exitBadArguments);

    // --help wins over --list-params, and neither one plays or writes anything.
    if (options.help)
    {
        out << getHelpText();
        return exitOk;
    }

    if (options.listParams)
    {
        // A fresh processor is used, with no preset or overrides, so the listed defaults are the
        // processor's own.
        QvtarvexAudioProcessor processor;
        listParameters(processor);
        return exitOk;
    }

    // Every file is checked before anything runs, so that a bad one leaves no output behind.
    QvStateFileReader::Result preset;
    std::vector<InputEvent> input;
    // An empty events option means no event lines at all, "-" means standard output, and anything
    // else is a file path.
    const bool eventsToFile = options.events.isNotEmpty() && options.events != "-";
    const auto eventsFile = eventsToFile ? resolve(options.events) : juce::File();

    // Each check runs only while every earlier one has passed, so the first failing file is the
    // one reported.
    auto checked = readPreset(preset);
    if (checked.wasOk())
        checked = readInputEvents(input);
    if (checked.wasOk() && options.out != juce::File())
        checked = checkWritable(options.out, "MIDI file");
    if (checked.wasOk() && eventsToFile)
        checked = checkWritable(eventsFile, "events file");
    if (checked.failed())
        return fail(checked, exitFailed);

    QvtarvexAudioProcessor processor;
    // The preset is loaded before the overrides, so a --set value wins over the preset's value.
    if (preset.wasLoaded())
        processor.loadStateFromXML(preset.getState());
    // A bad override exits with exitBadArguments; nothing has been written yet at this point.
    if (const auto applied = applyOverrides(processor); applied.failed())
        return fail(applied, exitBadArguments);

    QvHeadlessHost host(processor, sampleRate, options.blockSize);
    for (const auto& event : input)
        host.addInput(event.sample, event.message);

    // Events are written as they come, so that a long render holds no more than the MIDI file's bytes:
    // the lines go straight out (to a file beside the target, moved into place at the end), the MIDI
    // events into the track being written.
    std::unique_ptr<juce::TemporaryFile> eventsTemp;
    std::unique_ptr<juce::FileOutputStream> eventsStream;
    // The events temporary is opened before playing, so a file that cannot be written fails before
    // any block runs.
    if (eventsToFile)
    {
        eventsTemp = std::make_unique<juce::TemporaryFile>(eventsFile);
        eventsStream = std::make_unique<juce::FileOutputStream>(eventsTemp->getFile());
        if (!eventsStream->openedOk())
            return fail(juce::Result::fail("cannot write events file " + pathOf(eventsFile)), exitFailed);
    }
    QvMidiTrackWriter track(ticksPerQuarter);
    // The tempo meta event at tick 0 gives microseconds per quarter: 120 bpm gives 500000.
    track.addEvent(juce::MidiMessage::tempoMetaEvent((int)std::round(60000000.0 / options.bpm)), 0.0);

    // Moves the host's collected output out after each block. Meta events go only into the event
    // lines, not the MIDI file, and the ticks come from absolute samples: sample 22050 at 120 bpm
    // is 0.5 s, one quarter, 960 ticks.
    const auto takeOutput = [&]
    {
        juce::String lines;
        for (const auto& e : host.getOutput())
        {
            if (!e.message.isMetaEvent())
                track.addEvent(e.message,
                               (double)e.sample / sampleRate * options.bpm / 60.0 * ticksPerQuarter);
            if (options.events.isNotEmpty())
                lines << e.block << ' ' << e.offset << ' ' << e.sample << ' ' << e.bytesAsHex() << '\n';
        }
        // Clearing the host's output after each block keeps memory flat and stops events from
        // being taken twice.
        host.clearOutput();
        // With no events stream, lines reach standard output only for "-"; when --events was not
        // given, lines stays empty.
        if (eventsStream != nullptr)
            eventsStream->writeText(lines, false, false, "\r\n"); // the file's lines end as they always have
        else if (lines.isNotEmpty())
            out << lines;
    };

    // A live host's message thread drains the processor's input queues while blocks run; here that
    // happens after every block, so key control and controllers act from the next block on.
    const auto runBlock = [&](int numSamples)
    {
        host.runBlock(numSamples);
        // Draining after processBlock rather than before means queued key and controller input
        // affects only the following block.
        processor.drainInputQueues();
        takeOutput();
    };

    // The transport is set before the first block, so the host applies tempo, start position and
    // playing from block 0.
    host.setTempo(options.bpm);
    host.setPosition(options.startPpq);
    host.setPlaying(true);
    const auto playedSamples = getNumPlayedSamples();
    // The last block is shortened so that the run ends exactly at playedSamples.
    while (host.getSamplePosition() < playedSamples)
        runBlock((int)std::min<juce::int64>(options.blockSize, playedSamples - host.getSamplePosition()));

    // The stopped blocks run at full block size with the transport stopped, and their output is
    // collected like any other block's.
    host.setPlaying(false);
    for (int i = 0; i < options.stopBlocks; ++i)
        runBlock(options.blockSize);

    // Input at or after the final sample position was never delivered. Those events are counted
    // and reported as a warning, and the exit code stays 0.
    const auto end = host.getSamplePosition();
    const auto late =
        std::count_if(input.begin(), input.end(), [end](const auto& e) { return e.sample >= end; });
    if (late > 0)
        err << "qvtarvex-render: warning: " << late << " input event(s) at sample " << end
            << " or later were not played" << std::endl;

    // The MIDI file is written before the events file; if it fails, the command returns before the
    // events temporary can replace its target.
    if (options.out != juce::File() && !writeMidiFile(track, options.out))
        return fail(juce::Result::fail("cannot write MIDI file " + pathOf(options.out)), exitFailed);

    if (eventsStream == nullptr)
    {
        // The note appears only when neither output was asked for, since "-" counts as asking for
        // events on standard output.
        if (options.out == juce::File() && options.events.isEmpty())
            err << "qvtarvex-render: nothing written (give --out FILE or --events FILE)" << std::endl;
        return exitOk;
    }
    // Flushes and reads the stream status, then closes the stream before the temporary is moved
    // over the target, so that a write error is caught first and the events file is replaced only
    // when every line was written.
    eventsStream->flush();
    const bool written = eventsStream->getStatus().wasOk();
    eventsStream.reset();
    if (!written || !eventsTemp->overwriteTargetFileWithTemporary())
        return fail(juce::Result::fail("cannot write events file " + pathOf(eventsFile)), exitFailed);
    return exitOk;
}
