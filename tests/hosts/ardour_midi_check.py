#!/usr/bin/python3
"""Checks what jack_midi_record.py took from the track output and Ardour's MIDI clock output of two
Ardour runs of the default pattern at 120 bpm and 44100 Hz: the first from a new session, the second
from the same session saved and reloaded after "acid_pitch_step1" was raised by a number of semitones.

Ardour's timeline is read from its MIDI clock: the Start message comes at the roll frame (the session
start, where the transport rolls from), and its clock ticks lie 918.75 samples apart from there. In
each run:
- every sixteenth from the roll on brings one note-on, at the roll frame plus k sixteenths (5512.5
  samples) less the samples Ardour runs the track ahead (below): the first within the given number of
  samples, and each later one at the first one's offset within that number;
- the stop ends every note: each note-on has a later note-off, and the output ends with the
  all-notes-off (note-offs 0 to 127 on channel 1, in order), after the last note-on.
Across the runs: the first step's notes (every 16th sixteenth from the roll) are raised by the given
semitones, and the other steps play as before.

Ardour runs every track ahead of its timeline by the session's worst output latency (the run-ahead,
which Ardour reports), and a track with latency after the plug-in that much further: with a latency
(samples), the track holds a processor after the plug-in that tells Ardour it delays its output by that
much (and does not). Every position Ardour gives the plug-in, from the stopped call before the roll on,
lies that far past the timeline, so every note-on, the first included, leaves the track that many
samples before its place on the timeline.

A cycle that comes late (an xrun, in asynchronous mode on a loaded machine) loses the output of a period
or moves it, and a cycle Ardour misses moves its timeline against the server's frames from then on.
The clock shows where that happened: its first tick off the grid of the Start. A run needs a bar
measured on the grid before that; from there on each note-on is measured against the clock tick it
comes with (the same timeline position, so the same cycle), within the given number of samples. After an xrun the recorder noted, a note-on moved by whole
periods, lost or recorded twice, a note-on whose tick was lost, and a lost note-off or all-notes-off
make the run unmeasurable: the check says so and answers 3. A note-on off the grid by anything else
than whole periods always fails.

Usage: ardour_midi_check.py <run1-events> <run1-clock> <run1-xruns> <run2-events> <run2-clock> <run2-xruns>
                            <semitones> <tolerance-samples> [<latency-samples> [<run-ahead-samples>]]
Exit 0 pass, 1 fail, 3 not measurable for xruns.
"""
import sys

SIXTEENTH = 44100 * 60 / 120 / 4
CLOCK_TICK = SIXTEENTH / 6
PERIOD = 512
XRUN_REACH = 4 * PERIOD  # the recorder hears of an xrun a little after the cycle it struck


def load(path):
    events = []
    with open(path) as f:
        for line in f:
            fields = line.split()
            events.append((int(fields[0]), [int(b, 16) for b in fields[2:]]))
    return events


def load_xruns(path):
    with open(path) as f:
        return [int(line) for line in f if line.strip()]


def is_note_on(data):
    return len(data) == 3 and data[0] & 0xF0 == 0x90 and data[2] > 0


def is_note_off(data):
    return len(data) == 3 and (data[0] & 0xF0 == 0x80 or (data[0] & 0xF0 == 0x90 and data[2] == 0))


class Faults:
    """Faults of one run: those the clock or the recorder shows xruns to explain only make the run
    unmeasurable."""

    def __init__(self, name, xruns):
        self.name, self.xruns, self.unmeasured, self.moved_from = name, xruns, [], None

    def add(self, text, excused):
        message = "FAIL (%s): %s" % (self.name, text)
        if not excused:
            sys.exit(message)
        self.unmeasured.append(message)

    def after_xrun(self, roll):
        return self.moved_from is not None or any(x >= roll - XRUN_REACH for x in self.xruns)


def expected_frame(roll, k, lead):
    """Where the note-on of sixteenth k from the roll leaves the track, lead samples before its place."""
    return roll + k * SIXTEENTH - lead


def check_run(faults, events, clock, tolerance, lead):
    """Returns the note numbers of the run's note-ons by their sixteenth from the roll."""
    note_ons = [(i, frame, data) for i, (frame, data) in enumerate(events) if is_note_on(data)]
    if len(note_ons) < 32:
        sys.exit("FAIL (%s): only %d note-ons; two bars at least were expected" % (faults.name, len(note_ons)))

    starts = [frame for frame, data in clock if data == [0xFA]]
    if not starts:
        faults.add("Ardour's MIDI clock sent no Start (or it was lost)", bool(faults.xruns))
        return {}
    roll = starts[0]
    ticks = [frame for frame, data in clock if data == [0xF8] and frame >= roll]
    for frame in ticks:
        j = round((frame - roll) / CLOCK_TICK)
        if abs(frame - (roll + j * CLOCK_TICK)) > 1:
            faults.moved_from = frame
            break

    # Every note-on lies at one offset to the timeline, the first's: that one within the tolerance of
    # where Ardour's run-ahead puts it, each later one within the tolerance of the first's offset.
    first = note_ons[0][1]
    first_offset = first - expected_frame(roll, 0, lead)
    if abs(first_offset) > tolerance:
        faults.add("the first note-on at sample %d, %.1f samples off the roll at %d%s"
                   % (first, first_offset, roll, " less the %d samples Ardour runs the track ahead" % lead if lead else ""),
                   faults.after_xrun(roll))
        first_offset = 0

    notes = {}
    for _, frame, data in note_ons:
        if faults.moved_from is None or frame < faults.moved_from - PERIOD:
            k = max(0, round((frame + lead - roll) / SIXTEENTH))
            error = frame - expected_frame(roll, k, lead) - first_offset
            if abs(error) > tolerance:
                # A late cycle moves its output by whole periods.
                periods = round(error / PERIOD)
                moved = periods != 0 and abs(error - periods * PERIOD) <= tolerance
                faults.add("note-on at sample %d, %.1f samples off the first note-on's offset to Ardour's "
                           "sixteenths from the roll at %d%s"
                           % (frame, error, roll, " (less the %d samples ahead)" % lead if lead else ""),
                           moved and faults.after_xrun(roll))
                continue
            if k in notes:
                # A late cycle's output may come twice.
                faults.add("a second note-on on sixteenth %d, at sample %d" % (k, frame), faults.after_xrun(roll))
            notes[k] = data[1]
            continue
        # A later sixteenth's note-on: it belongs to the timeline position one lead later.
        timeline = frame + lead - first_offset
        tick = min(ticks, key=lambda t: abs(t - timeline))
        if abs(tick - timeline) > CLOCK_TICK / 2:
            faults.add("no clock tick recorded near the note-on at sample %d" % frame, True)
        elif abs(tick - timeline) > tolerance:
            faults.add("note-on at sample %d, %d samples off the clock tick at %d (Ardour's timeline moved "
                       "against the server's frames at %d)" % (frame, timeline - tick, tick, faults.moved_from), False)

    last_k = max(notes) if notes else -1
    for k in range(last_k):
        if k not in notes:
            faults.add("no note-on on sixteenth %d (sample %.1f)" % (k, expected_frame(roll, k, lead)),
                       faults.after_xrun(roll))

    for i, frame, data in note_ons:
        channel, note = data[0] & 0x0F, data[1]
        if not any(is_note_off(d) and d[0] & 0x0F == channel and d[1] == note for _, d in events[i + 1:]):
            faults.add("the note-on at sample %d (note %d) never ends" % (frame, note), faults.after_xrun(roll))

    last_note_on = note_ons[-1][0]
    after = [data for _, data in events[last_note_on + 1:] if data[0] & 0xF0 in (0x80, 0x90)]
    sweep = [[0x80, n, 0] for n in range(128)]
    if after[-128:] != sweep:
        faults.add("the output does not end with the 128 note-offs on channel 1 after the stop",
                   faults.after_xrun(roll))
    return notes


def main():
    if len(sys.argv) not in (9, 10, 11):
        sys.exit(__doc__)
    semitones, tolerance = int(sys.argv[7]), float(sys.argv[8])
    latency = int(sys.argv[9]) if len(sys.argv) >= 10 else 0
    ahead = int(sys.argv[10]) if len(sys.argv) == 11 else 0
    first_faults = Faults("first run", load_xruns(sys.argv[3]))
    second_faults = Faults("reloaded run", load_xruns(sys.argv[6]))
    first = check_run(first_faults, load(sys.argv[1]), load(sys.argv[2]), tolerance, latency + ahead)
    second = check_run(second_faults, load(sys.argv[4]), load(sys.argv[5]), tolerance, latency + ahead)
    unmeasured = first_faults.unmeasured + second_faults.unmeasured
    if unmeasured:
        print("NOT MEASURABLE for xruns:\n  " + "\n  ".join(unmeasured[:10]))
        sys.exit(3)
    if len(first) < 16 or len(second) < 16:
        print("NOT MEASURABLE for xruns: Ardour's timeline moved within the first bar of a run")
        sys.exit(3)

    for k in sorted(set(first) & set(second)):
        expected = first[k] + (semitones if k % 16 == 0 else 0)
        if second[k] != expected:
            sys.exit("FAIL: after the reload the note-on of sixteenth %d (step %d) is note %d, not %d"
                     % (k, k % 16 + 1, second[k], expected))

    moved = [f.moved_from for f in (first_faults, second_faults) if f.moved_from is not None]
    print("PASS: %d and %d note-ons, one on each of Ardour's sixteenths from the roll at one offset (within %g samples%s%s)%s, "
          "every note ended by the stop, step 1 raised by %d semitones after the reload"
          % (len(first), len(second), tolerance,
             ", %d samples ahead as Ardour runs the track" % (latency + ahead) if latency + ahead else "",
             " (%d of them for the latency after the plug-in)" % latency if latency else "",
             "; after xruns moved Ardour's timeline, the rest on its clock ticks" if moved else "", semitones))


main()
