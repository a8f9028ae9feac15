#!/usr/bin/python3
"""Records every event that reaches a JACK MIDI input, with its absolute frame and whether the JACK
transport was rolling in that cycle, until SIGTERM or SIGINT; then writes one line per event,
"frame rolling b1 b2 ...", and into the second file the first frame of every cycle in which the
transport started or stopped rolling, "frame rolling". jack_midi_dump drops events beyond about 127 per
cycle; this keeps them all.

A second input, "clock", is recorded the same way into the third file when it is given, and the frame
of every xrun the server reports into the fourth.

Usage: jack_midi_record.py <client-name> <events-file> <transport-file> [<clock-file> <xrun-file>]
"""
import signal
import sys
import threading

import jack

name, out_path, transport_path = sys.argv[1], sys.argv[2], sys.argv[3]
clock_path = sys.argv[4] if len(sys.argv) > 5 else None
xrun_path = sys.argv[5] if len(sys.argv) > 5 else None
client = jack.Client(name, no_start_server=True)
port = client.midi_inports.register("input")
clock_port = client.midi_inports.register("clock") if clock_path else None
events = []
clock_events = []
xruns = []
changes = []
done = threading.Event()


@client.set_process_callback
def process(frames):
    rolling = 1 if client.transport_state == jack.ROLLING else 0
    start = client.last_frame_time
    if not changes or changes[-1][1] != rolling:
        changes.append((start, rolling))
    for offset, data in port.incoming_midi_events():
        events.append((start + offset, rolling, bytes(data)))
    if clock_port is not None:
        for offset, data in clock_port.incoming_midi_events():
            clock_events.append((start + offset, rolling, bytes(data)))


@client.set_xrun_callback
def xrun(delay):
    xruns.append(client.frame_time)


signal.signal(signal.SIGTERM, lambda *_: done.set())
signal.signal(signal.SIGINT, lambda *_: done.set())

with client:
    while not done.wait(0.1):
        pass

for path, recorded in ((out_path, events), (clock_path, clock_events)):
    if path:
        with open(path, "w") as out:
            for frame, rolling, data in recorded:
                out.write("%d %d %s\n" % (frame, rolling, " ".join("%02x" % b for b in data)))

if xrun_path:
    with open(xrun_path, "w") as out:
        out.writelines("%d\n" % frame for frame in xruns)

with open(transport_path, "w") as out:
    for frame, rolling in changes:
        out.write("%d %d\n" % (frame, rolling))
