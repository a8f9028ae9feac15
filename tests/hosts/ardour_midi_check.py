#!/usr/bin/python3
"""Checks what jack_midi_record.py took from the track output of two Ardour runs of the default pattern
at 120 bpm and 44100 Hz: the first from a new session, the second from the same session saved and
reloaded after "acid_pitch_step1" was raised by a number of semitones.

In each run:
- every note-on lies on the grid of sixteenths (5512.5 samples) that starts at the first one, within
  the given number of samples; with a tolerance of 1, consecutive note-ons are 5512 or 5513 apart;
- the stop ends every note: each note-on has a later note-off, and the output ends with the
  all-notes-off (note-offs 0 to 127 on channel 1, in order), after the last note-on.
Across the runs: the first step's notes (every 16th note-on from the first, as the transport rolls from
the session start) are raised by the given semitones, and the other steps play as before.

Usage: ardour_midi_check.py <first-run-events> <second-run-events> <semitones> <tolerance-samples>
Exit 0 pass, 1 fail.
"""
import sys

SIXTEENTH = 44100 * 60 / 120 / 4


def load(path):
    events = []
    with open(path) as f:
        for line in f:
            fields = line.split()
            events.append((int(fields[0]), [int(b, 16) for b in fields[2:]]))
    return events


def is_note_on(data):
    return len(data) == 3 and data[0] & 0xF0 == 0x90 and data[2] > 0


def is_note_off(data):
    return len(data) == 3 and (data[0] & 0xF0 == 0x80 or (data[0] & 0xF0 == 0x90 and data[2] == 0))


def check_run(name, events, tolerance):
    """Returns the note numbers of the run's note-ons, in order."""
    note_ons = [(i, frame, data) for i, (frame, data) in enumerate(events) if is_note_on(data)]
    if len(note_ons) < 32:
        sys.exit("FAIL (%s): only %d note-ons; two bars at least were expected" % (name, len(note_ons)))

    first = note_ons[0][1]
    for k, (_, frame, _) in enumerate(note_ons):
        error = frame - (first + k * SIXTEENTH)
        if abs(error) > tolerance:
            sys.exit("FAIL (%s): note-on %d at sample %d, %.1f samples off the sixteenths' grid"
                     % (name, k, frame, error))
        if tolerance <= 1 and k > 0 and frame - note_ons[k - 1][1] not in (5512, 5513):
            sys.exit("FAIL (%s): note-ons %d and %d are %d samples apart"
                     % (name, k - 1, k, frame - note_ons[k - 1][1]))

    for i, frame, data in note_ons:
        channel, note = data[0] & 0x0F, data[1]
        if not any(is_note_off(d) and d[0] & 0x0F == channel and d[1] == note for _, d in events[i + 1:]):
            sys.exit("FAIL (%s): the note-on at sample %d (note %d) never ends" % (name, frame, note))

    last_note_on = note_ons[-1][0]
    after = [data for _, data in events[last_note_on + 1:] if data[0] & 0xF0 in (0x80, 0x90)]
    sweep = [[0x80, n, 0] for n in range(128)]
    if after[-128:] != sweep:
        sys.exit("FAIL (%s): the output does not end with the 128 note-offs on channel 1 after the stop" % name)
    return [data[1] for _, _, data in note_ons]


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    semitones, tolerance = int(sys.argv[3]), float(sys.argv[4])
    first = check_run("first run", load(sys.argv[1]), tolerance)
    second = check_run("reloaded run", load(sys.argv[2]), tolerance)

    steps = min(len(first), len(second))
    for k in range(steps):
        expected = first[k] + (semitones if k % 16 == 0 else 0)
        if second[k] != expected:
            sys.exit("FAIL: after the reload note-on %d (step %d) is note %d, not %d"
                     % (k, k % 16 + 1, second[k], expected))

    print("PASS: %d and %d note-ons on the sixteenths (within %g samples), every note ended by the stop, "
          "step 1 raised by %d semitones after the reload" % (len(first), len(second), tolerance, semitones))


main()
