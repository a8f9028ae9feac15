/*
 * Runs QvRenderCommand in-process with its standard output and error caught in strings, and checks
 * its argument and input-file errors, its parameter list, the event lines it prints or writes, the
 * MIDI file it writes, and last the built executable as a child process. Each test works in a
 * fresh folder from TempHomeTest; fixture files come from the render folder under
 * QVT_FIXTURES_DIR. The tests expect exit code 2 for a malformed command line, 1 for a file that
 * cannot be read, parsed or written, and 0 for a run that finishes.
 */
#include "TestHome.h"
#include "core/QvParamTable.h"
#include "host/QvRenderCommand.h"
#include <set>
#include <sstream>

namespace
{
struct RenderOutcome
{
    // Starts at -1 so an outcome never filled in does not read as a successful exit.
    int code = -1;
    juce::String out, err;
};

class RenderCommandTest : public TempHomeTest
{
protected:
    // Builds a new command for each call, so no state carries from one run to the next within a
    // test.
    RenderOutcome render(const juce::StringArray& args)
    {
        std::ostringstream out, err;
        QvRenderCommand command(out, err);
        RenderOutcome outcome;
        outcome.code = command.run(args);
        outcome.out = out.str();
        outcome.err = err.str();
        return outcome;
    }

    /** Writes a file into the test's folder and gives its full path. */
    juce::String writeFile(const juce::String& name, const juce::String& text)
    {
        const auto file = home.getFolder().getChildFile(name);
        file.replaceWithText(text);
        return file.getFullPathName();
    }

    juce::String path(const juce::String& name) const
    {
        return home.getFolder().getChildFile(name).getFullPathName();
    }

    static juce::StringArray lines(const juce::String& text)
    {
        juce::StringArray result;
        // trimEnd drops the final newline first, so the list has no empty last line and its size
        // matches the number of printed rows.
        result.addLines(text.trimEnd());
        return result;
    }
};

juce::String fixture(const char* name)
{
    return juce::File(QVT_FIXTURES_DIR).getChildFile("render").getChildFile(name).getFullPathName();
}
} // namespace

TEST_F(RenderCommandTest, BadArgumentsGiveAClearMessageAndANonZeroExit)
{
    const auto out = path("out.mid");
    struct Case
    {
        juce::StringArray args;
        int code;
        const char* message;
    };
    // A value that is itself an option, as in "--bpm --bars 2", counts as missing, and the
    // "--name=value" form is checked just like a separate value.
    const Case cases[] = {
        {{"--bogus"}, 2, "unknown option \"--bogus\""},
        {{"--bpm"}, 2, "--bpm needs a value"},
        {{"--bpm", "--bars", "2"}, 2, "--bpm needs a value"},
        {{"--bpm", "fast"}, 2, "--bpm needs a number from 1 to 999, not \"fast\""},
        {{"--bpm=0"}, 2, "--bpm needs a number from 1 to 999"},
        {{"--bars", "1.5"}, 2, "--bars needs a whole number"},
        {{"--bars", "2", "--blocks", "3"}, 2, "--bars and --blocks cannot be combined"},
        {{"--block-size", "0"}, 2, "--block-size needs a whole number from 1"},
        {{"--stop-blocks", "-1"}, 2, "--stop-blocks needs a whole number from 0"},
        {{"--start-ppq", "nan"}, 2, "--start-ppq needs a number"},
        {{"--blocks", "1000000", "--stop-blocks", "1"}, 2, "more than 1000000 blocks"},
        {{"--help=yes"}, 2, "--help takes no value"},
        {{"--set", "seqtype"}, 2, "--set needs ID=VALUE"},
        {{"--set", "no_such_param=1", "--out", out}, 2, "unknown parameter ID \"no_such_param\""},
        {{"--set", "seqtype=5", "--out", out}, 2, "--set seqtype needs a number from 0 to 4, not \"5\""},
        {{"--set", "acid_velo=-0.1", "--out", out}, 2, "--set acid_velo needs a number from 0 to 1"},
        {{"--set", "global_transp=x", "--out", out}, 2, "--set global_transp needs a number"},
        {{"a.xml", "b.xml"}, 2, "only one preset file can be given"},
        {{path("missing.xml")}, 1, "cannot read preset file"},
        {{fixture("not-xml.txt")}, 1, "holds no XML element"},
        {{fixture("other-root.xml")}, 1, "its root element is <PLUGINSTATE>, not <QVTARVEX>"},
        {{"--input", path("missing.txt")}, 1, "cannot read input file"},
        {{"--out", path("no-folder/out.mid")}, 1, "its folder does not exist"},
        {{"--out", home.getFolder().getFullPathName()}, 1, "it is a folder"},
        {{"--out", out, "--events", path("no-folder/events.txt")}, 1, "cannot write events file"},
    };

    for (const auto& c : cases)
    {
        const auto outcome = render(c.args);
        const auto what = c.args.joinIntoString(" ");
        EXPECT_EQ(outcome.code, c.code) << what;
        EXPECT_TRUE(outcome.err.contains(c.message)) << what << " -> " << outcome.err;
        // Every error message carries the program name as its prefix, and nothing goes to standard
        // output on failure.
        EXPECT_TRUE(outcome.err.startsWith("qvtarvex-render: ")) << what;
        EXPECT_TRUE(outcome.out.isEmpty()) << what;
    }
}

TEST_F(RenderCommandTest, BadInputLineNamesItsLineNumber)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    // Line numbers count comment and blank lines: the first case fails on its third line after a
    // comment and an empty line. Status 90 takes 3 bytes, so both 2 and 4 are refused.
    const Case cases[] = {
        {"# comment\n\n1000 903c64 extra\n", "line 3: expected \"sample_position hexbytes\""},
        {"100 903c64\n-5 903c64\n", "line 2: the sample position must be a whole number from 0"},
        {"1.5 903c64\n", "line 1: the sample position"},
        {"0 903c6\n", "line 1: the bytes must be pairs of hex digits"},
        {"0 90zz64\n", "line 1: the bytes must be pairs of hex digits"},
        {"0 3c64\n", "line 1: the first byte must be a status byte"},
        {"0 903c\n", "line 1: status 90 takes 3 bytes, not 2"},
        {"0 903c64ff\n", "line 1: status 90 takes 3 bytes, not 4"},
        {"0 903c80\n", "line 1: data byte 80 must be below 80"},
        {"0 ff2f00\n", "line 1: ff is a meta event"},
        {"0 f07e7f\n", "line 1: a system-exclusive message must end with f7"},
    };

    for (const auto& c : cases)
    {
        const auto outcome = render({"--input", writeFile("input.txt", c.text), "--out", path("out.mid")});
        EXPECT_EQ(outcome.code, 1) << c.text;
        EXPECT_TRUE(outcome.err.contains(c.message)) << c.text << " -> " << outcome.err;
        // Each failed input leaves no MIDI file behind, although --out names one.
        EXPECT_FALSE(juce::File(path("out.mid")).exists()) << c.text;
    }
}

TEST_F(RenderCommandTest, ListParamsPrintsEveryParameterInTableOrder)
{
    const auto outcome = render({"--list-params"});
    ASSERT_EQ(outcome.code, 0);

    const auto rows = lines(outcome.out);
    // Exactly one line per parameter, with nothing else printed.
    ASSERT_EQ(rows.size(), QvParamTable::numParams);
    // Each line starts with the parameter's index: the row of its ID in the table.
    const auto row = [&rows](const char* id) { return rows[QvParamTable::at(id)]; };
    // Builds the expected line from the index, a tab, the ID, a tab and the rest as given, so the
    // checks do not hard-code row numbers.
    const auto indexed = [](const char* id, const juce::String& rest)
    { return juce::String(QvParamTable::at(id)) + "\t" + id + "\t" + rest; };
    EXPECT_EQ(rows[0], "0\tseqtype\tSeq Type\t4\t1\t0");
    EXPECT_EQ(row("acid_velo"), indexed("acid_velo", "Acid Velo\t1\t0.0078125\t0.63"));
    // The name is printed as stored, trailing space included.
    EXPECT_EQ(row("mod_typemenu1"), indexed("mod_typemenu1", "Mod1 Type \t2\t1\t0"));
    EXPECT_EQ(row("modmatrix4_target_seqe"),
              indexed("modmatrix4_target_seqe", "ModMtrx4 Target SeqEngine\t25\t1\t0"));
}

TEST_F(RenderCommandTest, EventLinesGiveBlockOffsetAbsoluteSampleAndBytes)
{
    // Defaults: one bar at 120 bpm is 88200 samples, 172 blocks of 512 and one of 136, then 2 stopped blocks.
    const auto outcome = render({"--events", "-", "--out", path("out.mid")});
    ASSERT_EQ(outcome.code, 0) << outcome.err;

    // Block 172 starts at 172 × 512 = 88064 and block 173 at 88200, where the formula switches to
    // whole blocks after the bar; blockStart(175) = 89224 closes the run.
    const auto blockStart = [](int block)
    { return block <= 172 ? block * 512 : 88200 + (block - 173) * 512; };
    std::set<int> blocks;
    int previousBlock = 0;
    for (const auto& line : lines(outcome.out))
    {
        const auto fields = juce::StringArray::fromTokens(line, " ", {});
        ASSERT_EQ(fields.size(), 4) << line;
        const int block = fields[0].getIntValue(), offset = fields[1].getIntValue();
        EXPECT_GE(block, previousBlock) << line;
        // The third field must equal the block's start plus the offset: block 173 at offset 10 is
        // sample 88210.
        EXPECT_EQ(fields[2].getLargeIntValue(), blockStart(block) + offset) << line;
        // The offset must stay inside its own block: below 136 in block 172, below 512 elsewhere.
        EXPECT_TRUE(offset >= 0 && blockStart(block) + offset < blockStart(block + 1)) << line;
        // The bytes field is lowercase hex in whole bytes.
        EXPECT_TRUE(fields[3].containsOnly("0123456789abcdef") && fields[3].length() % 2 == 0) << line;
        blocks.insert(block);
        previousBlock = block;
    }
    // Every block answers with at least one event (a text meta event when nothing else plays).
    EXPECT_EQ(blocks.size(), 175u);
    // Blocks 0 to 174 all appear: 173 playing blocks and 2 stopped ones.
    EXPECT_EQ(*blocks.rbegin(), 174);
}

TEST_F(RenderCommandTest, WritesOnlyTheFilesItIsAskedFor)
{
    const auto folder = home.getFolder().getChildFile("work");
    ASSERT_TRUE(folder.createDirectory());
    const auto previous = juce::File::getCurrentWorkingDirectory();
    // The relative name events.txt resolves against this folder; the old folder is restored right
    // after the three runs, before any check can end the test early.
    folder.setAsCurrentWorkingDirectory();
    // With neither --out nor a file for --events, the command writes nothing and says so on
    // standard error.
    const auto silent = render({"--blocks", "4"});
    const auto printed = render({"--blocks", "4", "--events", "-"});
    const auto listed = render({"--blocks", "4", "--events", "events.txt"});
    previous.setAsCurrentWorkingDirectory();

    EXPECT_EQ(silent.code, 0) << silent.err;
    EXPECT_TRUE(silent.out.isEmpty());
    EXPECT_TRUE(silent.err.contains("nothing written")) << silent.err;
    EXPECT_EQ(printed.code, 0) << printed.err;
    EXPECT_TRUE(printed.out.startsWith("0 ")) << printed.out;
    EXPECT_TRUE(printed.err.isEmpty()) << printed.err;
    EXPECT_EQ(listed.code, 0) << listed.err;

    // A recursive search finds only events.txt, so none of the three runs wrote a MIDI file on its
    // own.
    const auto written = folder.findChildFiles(juce::File::findFilesAndDirectories, true);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].getFileName(), "events.txt");
    // The file holds the same lines the "-" run printed.
    EXPECT_EQ(lines(written[0].loadFileAsString()), lines(printed.out));
}

TEST_F(RenderCommandTest, WritesAStandardMidiFileWithTheNotesOfTheEventLines)
{
    const juce::File midi(path("run.mid"));
    const auto outcome = render(
        {"--bpm", "90", "--bars", "2", "--out", midi.getFullPathName(), "--events", path("events.txt")});
    ASSERT_EQ(outcome.code, 0) << outcome.err;

    juce::MidiFile file;
    juce::FileInputStream stream(midi);
    ASSERT_TRUE(stream.openedOk());
    ASSERT_TRUE(file.readFrom(stream, false)); // as written: no note-offs made up on reading
    // 960 ticks per quarter note.
    EXPECT_EQ(file.getTimeFormat(), 960);
    ASSERT_EQ(file.getNumTracks(), 1);

    const auto& track = *file.getTrack(0);
    ASSERT_GT(track.getNumEvents(), 0);
    EXPECT_TRUE(track.getEventPointer(0)->message.isTempoMetaEvent());
    // Stored in whole microseconds.
    EXPECT_NEAR(track.getEventPointer(0)->message.getTempoSecondsPerQuarterNote(), 60.0 / 90.0, 1.0e-6);

    // Every note lies at the tick of its line's absolute sample (960 ticks a quarter at 90 bpm), in order.
    std::vector<std::pair<int, juce::String>> notesInFile, notesInLines;
    for (int i = 0; i < track.getNumEvents(); ++i)
        if (const auto& m = track.getEventPointer(i)->message; m.isNoteOnOrOff())
            notesInFile.emplace_back(juce::roundToInt(m.getTimeStamp()),
                                     juce::String::toHexString(m.getRawData(), m.getRawDataSize(), 0));
    for (const auto& line : lines(juce::File(path("events.txt")).loadFileAsString()))
    {
        const auto fields = juce::StringArray::fromTokens(line, " ", {});
        // Note-offs start with 8 and note-ons with 9 in the bytes field.
        if (fields[3].startsWith("8") || fields[3].startsWith("9"))
            notesInLines.emplace_back(
                juce::roundToInt(fields[2].getLargeIntValue() / 44100.0 * 90.0 / 60.0 * 960.0), fields[3]);
    }
    // More than four notes, so the comparison cannot pass on two near-empty lists.
    EXPECT_GT(notesInLines.size(), 4u);
    EXPECT_EQ(notesInFile, notesInLines);
}

TEST_F(RenderCommandTest, InputEventsNeverPassThroughToTheOutput)
{
    // Input lines are a sample position and hex bytes; # starts a comment, on its own line or
    // after the bytes.
    const auto input = writeFile("input.txt", "# controller, note, pitch bend, program change\n"
                                              "1000 b94a21\n"
                                              "1200 993c64   # middle C on channel 10\n"
                                              "5000 893c00\n"
                                              "6000 e90040\n"
                                              "7000 c905\n"
                                              "999999 b94a22\n");
    const auto outcome = render({fixture("preset.xml"), "--input", input, "--set", "midiinput_input=1",
                                 "--events", "-", "--out", path("out.mid")});
    ASSERT_EQ(outcome.code, 0) << outcome.err;

    // The trailing newline makes each pattern match only a line's whole bytes field, not the start
    // of a longer one.
    for (const auto* bytes : {" b94a21", " 993c64", " 893c00", " e90040", " c905", " b94a22"})
        EXPECT_FALSE(outcome.out.contains(juce::String(bytes) + "\n")) << bytes;
    // The last event lies after the end of the run.
    EXPECT_TRUE(outcome.err.contains("warning: 1 input event(s) at sample 89224 or later were not played"))
        << outcome.err;
}

TEST_F(RenderCommandTest, ExecutableRendersAndReportsErrorsOnStandardError)
{
    const juce::File exe(QVT_RENDER_EXE);
    ASSERT_TRUE(exe.existsAsFile());

    // readAllProcessOutput waits for the end of the output: the command runs under a time limit.
    const juce::StringArray bounded{"timeout", "-k", "5", "60", exe.getFullPathName()};
    juce::ChildProcess run;
    auto args = bounded;
    args.addArray(
        juce::StringArray{"--blocks", "3", "--stop-blocks", "0", "--events", "-", "--out", path("exe.mid")});
    // timeout -k 5 60 sends a termination signal after 60 seconds and a kill 5 seconds after that.
    ASSERT_TRUE(run.start(args, juce::ChildProcess::wantStdOut));
    const auto out = run.readAllProcessOutput();
    ASSERT_TRUE(run.waitForProcessToFinish(30000));
    EXPECT_EQ(run.getExitCode(), 0u);
    const auto rows = lines(out);
    ASSERT_FALSE(rows.isEmpty()) << out;
    EXPECT_TRUE(rows[0].startsWith("0 ")) << out;
    // --blocks 3 with --stop-blocks 0 gives blocks 0 to 2, so the first line belongs to block 0
    // and the last to block 2.
    EXPECT_TRUE(rows[rows.size() - 1].startsWith("2 ")) << out;
    EXPECT_TRUE(juce::File(path("exe.mid")).existsAsFile());

    juce::ChildProcess bad;
    args = bounded;
    args.addArray(juce::StringArray{"--set", "seqtype=9"});
    // Only standard error is read, so the message is checked where the executable writes it, with
    // the same text the in-process run gives and exit code 2.
    ASSERT_TRUE(bad.start(args, juce::ChildProcess::wantStdErr));
    const auto err = bad.readAllProcessOutput();
    ASSERT_TRUE(bad.waitForProcessToFinish(30000));
    EXPECT_EQ(bad.getExitCode(), 2u);
    EXPECT_TRUE(err.contains("qvtarvex-render: --set seqtype needs a number from 0 to 4, not \"9\"")) << err;
}
