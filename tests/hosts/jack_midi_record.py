#!/usr/bin/python3
"""Records every event that reaches a JACK MIDI input, with its absolute frame and whether the JACK
transport was rolling in that cycle, until SIGTERM or SIGINT; then writes one line per event,
"frame rolling b1 b2 ...", and into the second file the first frame of every cycle in which the
transport started or stopped rolling, "frame rolling". jack_midi_dump drops events beyond about 127 per
cycle; this keeps them all.

Usage: jack_midi_record.py <client-name> <events-file> <transport-file>
"""
import signal
import sys
import threading

import jack

name, out_path, transport_path = sys.argv[1], sys.argv[2], sys.argv[3]
client = jack.Client(name, no_start_server=True)
port = client.midi_inports.register("input")
events = []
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


signal.signal(signal.SIGTERM, lambda *_: done.set())
signal.signal(signal.SIGINT, lambda *_: done.set())

with client:
    while not done.wait(0.1):
        pass

with open(out_path, "w") as out:
    for frame, rolling, data in events:
        out.write("%d %d %s\n" % (frame, rolling, " ".join("%02x" % b for b in data)))

with open(transport_path, "w") as out:
    for frame, rolling in changes:
        out.write("%d %d\n" % (frame, rolling))
