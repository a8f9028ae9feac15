/* Times the LV2 build's run() in a small lilv host, as a plug-in host would call it: 44100 Hz, 512-frame
 * periods, 120 bpm, the transport rolling with a time:Position every period (as Carla and Ardour send
 * it), the plug-in in its default state. Prints the median time per period of each of RUNS runs of
 * PERIODS periods, then the median of those medians.
 *
 * Usage: qvt_lv2_block_bench <bundle.lv2> <plugin-uri> [RUNS [PERIODS]]   (defaults 5 and 20000)
 * The plug-in gets a HOME of its own, removed at the end.
 */
#define _XOPEN_SOURCE 700
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "../tests/hosts/lv2_lilv_host.h"

#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/midi/midi.h>
#include <lv2/time/time.h>

/* One period of 512 frames at 44100 Hz lasts about 11.61 ms, the real-time budget each run() is
   measured against. */
enum
{
    sampleRate = 44100,
    period = 512
};

static int compareDoubles(const void* a, const void* b)
{
    const double x = *(const double*)a, y = *(const double*)b;
    /* Returns -1, 0 or 1 as qsort needs: x > y yields 1 when larger and 0 when equal. */
    return x < y ? -1 : x > y;
}

static double median(double* values, int count)
{
    qsort(values, (size_t)count, sizeof(double), compareDoubles);
    /* Sorts the caller's array in place; five values take index 2, four take the mean of indices 1
       and 2. */
    return count % 2 != 0 ? values[count / 2] : 0.5 * (values[count / 2 - 1] + values[count / 2]);
}

static double now(void)
{
    struct timespec ts;
    /* CLOCK_MONOTONIC ignores wall-clock changes, so the difference of two calls is elapsed time. */
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + 1.0e-9 * (double)ts.tv_nsec;
}

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 5)
    {
        fprintf(stderr, "usage: %s <bundle.lv2> <plugin-uri> [RUNS [PERIODS]]\n", argv[0]);
        return 1;
    }
    const int runs = argc > 3 ? atoi(argv[3]) : 5;
    const int periods = argc > 4 ? atoi(argv[4]) : 20000;
    /* atoi gives 0 for text that is not a number, which this range check rejects. */
    if (runs < 1 || runs > 100 || periods < 1 || periods > 10000000)
    {
        fprintf(stderr, "RUNS must be 1 to 100 and PERIODS 1 to 10000000\n");
        return 1;
    }

    /* The cleanup path calls qvtLv2Close whether or not opening succeeded. */
    static QvtLv2Host host;
    int result = 1;
    char error[512];
    if (!qvtLv2Open(&host, argv[1], argv[2], "qvt-lv2-bench", sampleRate, period, error, sizeof error))
    {
        fprintf(stderr, "%s\n", error);
        goto cleanup;
    }
    LilvInstance* instance = host.instance;
    uint64_t* inBuffer = host.inBuffer;
    uint64_t* outBuffer = host.outBuffer;
    const size_t bufferBytes = sizeof host.inBuffer;

    const LV2_URID position = qvtLv2Map(LV2_TIME__Position), frame = qvtLv2Map(LV2_TIME__frame),
                   speed = qvtLv2Map(LV2_TIME__speed), bar = qvtLv2Map(LV2_TIME__bar),
                   barBeat = qvtLv2Map(LV2_TIME__barBeat), beat = qvtLv2Map(LV2_TIME__beat),
                   beatUnit = qvtLv2Map(LV2_TIME__beatUnit), beatsPerBar = qvtLv2Map(LV2_TIME__beatsPerBar),
                   beatsPerMinute = qvtLv2Map(LV2_TIME__beatsPerMinute), chunk = qvtLv2Map(LV2_ATOM__Chunk),
                   midiEvent = qvtLv2Map(LV2_MIDI__MidiEvent);

    LV2_Atom_Forge forge;
    lv2_atom_forge_init(&forge, &host.map);
    lilv_instance_activate(instance);

    double* times = malloc(sizeof(double) * (size_t)periods);
    double* medians = malloc(sizeof(double) * (size_t)runs);
    long notes = 0;
    /* hostFrame is never reset between runs, so the transport keeps rolling from one run into the
       next. */
    int64_t hostFrame = 0;
    const double bpm = 120.0;

    for (int r = 0; r < runs; ++r)
    {
        for (int p = 0; p < periods; ++p)
        {
            /* Beats since frame 0 at 120 bpm: frame 44100 is 1 s, giving ppq 2, bar 0, barBeat 2;
               frame 88200 gives ppq 4, bar 1, barBeat 0. */
            const double ppq = (double)hostFrame / sampleRate * bpm / 60.0;
            const double barIndex = floor(ppq / 4.0);

            /* The input is rewritten every period: the forge restarts at the buffer's start and
               writes a sequence holding one time:Position object at frame 0, with speed 1 meaning
               rolling. */
            lv2_atom_forge_set_buffer(&forge, (uint8_t*)inBuffer, bufferBytes);
            LV2_Atom_Forge_Frame sequence, object;
            lv2_atom_forge_sequence_head(&forge, &sequence, 0);
            lv2_atom_forge_frame_time(&forge, 0);
            lv2_atom_forge_object(&forge, &object, 0, position);
            lv2_atom_forge_key(&forge, frame);
            lv2_atom_forge_long(&forge, hostFrame);
            lv2_atom_forge_key(&forge, speed);
            lv2_atom_forge_float(&forge, 1.0f);
            lv2_atom_forge_key(&forge, bar);
            lv2_atom_forge_long(&forge, (int64_t)barIndex);
            lv2_atom_forge_key(&forge, barBeat);
            lv2_atom_forge_float(&forge, (float)(ppq - barIndex * 4.0));
            lv2_atom_forge_key(&forge, beat);
            lv2_atom_forge_double(&forge, ppq);
            lv2_atom_forge_key(&forge, beatUnit);
            lv2_atom_forge_int(&forge, 4);
            lv2_atom_forge_key(&forge, beatsPerBar);
            lv2_atom_forge_float(&forge, 4.0f);
            lv2_atom_forge_key(&forge, beatsPerMinute);
            lv2_atom_forge_float(&forge, (float)bpm);
            lv2_atom_forge_pop(&forge, &object);
            lv2_atom_forge_pop(&forge, &sequence);

            /* The output port is reset before each period to an empty Chunk whose size, excluding
               the atom header, tells the plug-in how much room it may write. */
            LV2_Atom_Sequence* out = (LV2_Atom_Sequence*)outBuffer;
            out->atom.type = chunk;
            out->atom.size = (uint32_t)(bufferBytes - sizeof(LV2_Atom));

            /* Only run() falls inside the timed span; forging the input and scanning the output
               are left out. */
            const double start = now();
            lilv_instance_run(instance, period);
            times[p] = now() - start;

            LV2_ATOM_SEQUENCE_FOREACH(out, ev)
            {
                const uint8_t* msg = (const uint8_t*)LV2_ATOM_BODY_CONST(&ev->body);
                /* Counts note-ons (status 0x9n) with non-zero velocity, since a note-on with
                   velocity 0 acts as a note-off; the total shows the plug-in really played. */
                notes += ev->body.type == midiEvent && (msg[0] & 0xf0) == 0x90 && msg[2] > 0;
            }
            hostFrame += period;
        }
        /* times is reused by every run, so each median covers only this run's periods. */
        medians[r] = median(times, periods);
        printf("run %d: median %.0f ns per %d-frame period over %d periods\n", r + 1, medians[r] * 1e9, period,
               periods);
    }
    /* The percentage is the median in seconds over 512/44100 s: 20000 ns gives about 0.172 %. */
    printf("median of %d runs: %.0f ns per period (%.4f %% of the real-time budget); %ld note-ons played\n",
           runs, median(medians, runs) * 1e9, median(medians, runs) / ((double)period / sampleRate) * 100.0,
           notes);
    free(times);
    free(medians);
    lilv_instance_deactivate(instance);
    result = 0;

/* Reached with result 1 after a failed open and 0 after a full set of runs. */
cleanup:
    qvtLv2Close(&host);
    return result;
}
