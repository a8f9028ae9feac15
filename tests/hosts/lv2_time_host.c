/* A small LV2 host on lilv that plays the plug-in through a scripted transport and checks when its
 * sixteenths come. It sends time:Position the way one of four kinds of LV2 host does:
 *   carla   every run() call: bar, barBeat, beat as the whole beat within the bar, beatsPerBar,
 *           beatUnit, beatsPerMinute, frame, speed;
 *   jalv    only when the transport changes (start, stop, relocation, tempo): frame, speed, barBeat,
 *           bar, beatUnit, beatsPerBar, beatsPerMinute, and no beat;
 *   ardour  every run() call: frame, speed, bar, barBeat, beat as the running beat, beatUnit,
 *           beatsPerBar, beatsPerMinute;
 *   ardour7 every run() call, as Ardour 7.3 does: the fields jalv sends, with no beat.
 *   ardour7-ahead
 *           Ardour 7.3's start in a session whose outputs have latency: Ardour runs the track ahead of
 *           its timeline by the session's worst output latency (here a period and 16 frames, as with
 *           synchronous JACK's playback ports), so while stopped it names frame 528; the period before
 *           the roll runs as a stopped call of 496 frames at frame -496 and a rolling call of 16 frames
 *           at frame 0; the next period comes with no position, and each one after it with the frame
 *           the transport has reached (528, 1040, ...). Every note-on, the first included, must lie
 *           within a sample of frame 0 plus k sixteenths.
 * Before the song's start hosts name its first bar and beat (bar 0, barBeat 0).
 * The transport (44100 Hz, 512-frame periods, 4/4) plays at 120 bpm, loops back, jumps forward into a
 * sixteenth, stops, moves while stopped, restarts, changes to 90 bpm and jumps forward again. A change
 * may fall inside a period, as Ardour and Carla start, stop and relocate: the period then runs as two
 * run() calls (496 and 16 frames, say), the first before the change and the second after it, each
 * with its own position. Every sixteenth the transport passes while rolling must bring one note-on
 * within a sample of its time on the host's own timeline (the roll frame plus k sixteenths, from the
 * positions the host sent), and no note-on may come at any other time but one: the step a start or a
 * relocation lands in may sound at the start of the call it lands in.
 *
 * Usage: qvt_lv2_time_host <bundle.lv2> <plugin-uri> carla|jalv|ardour|ardour7|ardour7-ahead
 * Exit 0 pass, 1 fail. The plug-in gets a HOME of its own, removed at the end.
 */
#define _XOPEN_SOURCE 700
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "lv2_lilv_host.h"

#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/midi/midi.h>
#include <lv2/time/time.h>

enum
{
    sampleRate = 44100,
    period = 512,
    maxEvents = 4096,
    numPeriods = 880
};

typedef enum
{
    carla,
    jalv,
    ardour,
    ardour7,
    ardour7Ahead
} HostKind;

/* ---- The host's transport: a tempo map, run period by period ---------------------------------- */
typedef struct
{
    int64_t frame;
    double ppq, bpm;
} Segment;

typedef struct
{
    Segment map[8];
    int segments;
    int64_t frame;
    int rolling;
} Transport;

static const Segment* segmentAt(const Transport* t, int64_t frame)
{
    int i = t->segments - 1;
    while (i > 0 && t->map[i].frame > frame)
        --i;
    return &t->map[i];
}

static double ppqAt(const Transport* t, int64_t frame)
{
    const Segment* s = segmentAt(t, frame);
    return s->ppq + (double)(frame - s->frame) / sampleRate * s->bpm / 60.0;
}

static double bpmAt(const Transport* t, int64_t frame)
{
    return segmentAt(t, frame)->bpm;
}

/* ---- time:Position as each kind of host forges it --------------------------------------------- */
typedef struct
{
    LV2_URID position, frame, speed, bar, barBeat, beat, beatUnit, beatsPerBar, beatsPerMinute;
    LV2_URID midiEvent, chunk;
} Urids;

static void forgePosition(LV2_Atom_Forge* forge, const Urids* u, HostKind kind, const Transport* t)
{
    const double ppq = fmax(0.0, ppqAt(t, t->frame));
    const double bar = floor(ppq / 4.0);
    const double barBeat = ppq - bar * 4.0;
    LV2_Atom_Forge_Frame object;

    lv2_atom_forge_frame_time(forge, 0);
    lv2_atom_forge_object(forge, &object, 0, u->position);
    if (kind == carla)
    {
        lv2_atom_forge_key(forge, u->bar);
        lv2_atom_forge_long(forge, (int64_t)bar);
        lv2_atom_forge_key(forge, u->barBeat);
        lv2_atom_forge_float(forge, (float)barBeat);
        lv2_atom_forge_key(forge, u->beat);
        lv2_atom_forge_double(forge, floor(barBeat));
        lv2_atom_forge_key(forge, u->beatsPerBar);
        lv2_atom_forge_float(forge, 4.0f);
        lv2_atom_forge_key(forge, u->beatUnit);
        lv2_atom_forge_int(forge, 4);
        lv2_atom_forge_key(forge, u->beatsPerMinute);
        lv2_atom_forge_float(forge, (float)bpmAt(t, t->frame));
        lv2_atom_forge_key(forge, u->frame);
        lv2_atom_forge_long(forge, t->frame);
        lv2_atom_forge_key(forge, u->speed);
        lv2_atom_forge_float(forge, t->rolling ? 1.0f : 0.0f);
    }
    else
    {
        lv2_atom_forge_key(forge, u->frame);
        lv2_atom_forge_long(forge, t->frame);
        lv2_atom_forge_key(forge, u->speed);
        lv2_atom_forge_float(forge, t->rolling ? 1.0f : 0.0f);
        lv2_atom_forge_key(forge, u->barBeat);
        lv2_atom_forge_float(forge, (float)barBeat);
        lv2_atom_forge_key(forge, u->bar);
        lv2_atom_forge_long(forge, (int64_t)bar);
        if (kind == ardour)
        {
            lv2_atom_forge_key(forge, u->beat);
            lv2_atom_forge_double(forge, ppq);
        }
        lv2_atom_forge_key(forge, u->beatUnit);
        lv2_atom_forge_int(forge, 4);
        lv2_atom_forge_key(forge, u->beatsPerBar);
        lv2_atom_forge_float(forge, 4.0f);
        lv2_atom_forge_key(forge, u->beatsPerMinute);
        lv2_atom_forge_float(forge, (float)bpmAt(t, t->frame));
    }
    lv2_atom_forge_pop(forge, &object);
}

/* ---- A HOME of the plug-in's own -------------------------------------------------------------- */
/* The sixteenths a rolling call of length frames from the transport's frame passes, at their samples. */
static int addExpected(double* expected, int count, int64_t callStart, int length, const Transport* t)
{
    const double ppq = ppqAt(t, t->frame);
    const double bpm = bpmAt(t, t->frame);
    const double samplesPerQuarter = sampleRate * 60.0 / bpm;
    for (long k = (long)ceil(ppq * 4.0 - 1e-9); count < maxEvents; ++k)
    {
        const double offset = (k / 4.0 - ppq) * samplesPerQuarter;
        if (offset >= length - 1e-9)
            break;
        expected[count++] = (double)callStart + (offset > 0.0 ? offset : 0.0);
    }
    return count;
}

/* What the transport does in a period: roll or stop (rolling 1 or 0), move to a frame or by a number of
 * frames, change the tempo (the frame runs on), at frame `at` of the period (0: before it). */
static const struct
{
    int period, rolling;
    int64_t moveTo, moveBy;
    double bpm;
    int at;
} script[] = {
    {2, 1, -1, 0, 0.0, 496},       /* starts at frame 0, 16 frames before the period ends */
    {100, 0, -1, 0, 0.0, 16},      /* stops 16 frames into a period */
    {110, 1, -1, 0, 0.0, 300},     /* starts again inside a period */
    {200, -1, 0, 0, 0.0, 0},       /* loops back */
    {250, -1, 0, 0, 0.0, 200},     /* loops back inside a period */
    {300, -1, 600001, 0, 0.0, 0},  /* jumps forward into a sixteenth */
    {400, 0, -1, 0, 0.0, 0},       /* stops */
    {420, -1, 123457, 0, 0.0, 0},  /* moves while stopped */
    {430, 1, -1, 0, 0.0, 0},       /* starts there */
    {520, -1, -1, 0, 90.0, 0},     /* changes the tempo */
    {660, -1, -1, 200003, 0.0, 0}, /* jumps forward at the new tempo */
    {760, 0, -1, 0, 0.0, 496},     /* stops 16 frames before a period ends */
    {770, 1, -1, 0, 0.0, 16},      /* starts again 16 frames into a period */
    {840, 0, -1, 0, 0.0, 0},       /* stops */
};

/* Ardour 7.3 ahead of its timeline by an output latency of a period and 16 frames: stopped at frame 528
 * until the roll's period, which runs as a stopped call at frame -496 and a rolling one at frame 0; the
 * period after it brings no position. */
enum
{
    ardourLatencyPastPeriod = 16,
    ardourRollPeriod = 4
};

static void ardourAheadCall(Transport* t, int p, int call, int* changed, int* sendsPosition)
{
    if (p < ardourRollPeriod)
        t->frame = period + ardourLatencyPastPeriod;
    else if (p == ardourRollPeriod)
    {
        *changed = 1;
        t->rolling = call == 1;
        t->frame = call == 0 ? ardourLatencyPastPeriod - period : 0;
    }
    else if (p == ardourRollPeriod + 1)
        *sendsPosition = 0;
}

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        fprintf(stderr, "usage: %s <bundle.lv2> <plugin-uri> carla|jalv|ardour|ardour7|ardour7-ahead\n",
                argv[0]);
        return 1;
    }
    const HostKind kind = strcmp(argv[3], "carla") == 0           ? carla
                          : strcmp(argv[3], "jalv") == 0          ? jalv
                          : strcmp(argv[3], "ardour7") == 0       ? ardour7
                          : strcmp(argv[3], "ardour7-ahead") == 0 ? ardour7Ahead
                                                                  : ardour;
    if (kind == ardour && strcmp(argv[3], "ardour") != 0)
    {
        fprintf(stderr, "unknown kind of host: %s\n", argv[3]);
        return 1;
    }

    static QvtLv2Host host;
    int result = 1;
    char error[512];
    if (!qvtLv2Open(&host, argv[1], argv[2], "qvt-lv2-time-host", sampleRate, period, error, sizeof error))
    {
        printf("FAIL: %s\n", error);
        goto cleanup;
    }
    LilvInstance* instance = host.instance;
    uint64_t* inBuffer = host.inBuffer;
    uint64_t* outBuffer = host.outBuffer;
    const size_t bufferBytes = sizeof host.inBuffer;

    const Urids u = {
        qvtLv2Map(LV2_TIME__Position),  qvtLv2Map(LV2_TIME__frame),       qvtLv2Map(LV2_TIME__speed),
        qvtLv2Map(LV2_TIME__bar),       qvtLv2Map(LV2_TIME__barBeat),     qvtLv2Map(LV2_TIME__beat),
        qvtLv2Map(LV2_TIME__beatUnit),  qvtLv2Map(LV2_TIME__beatsPerBar), qvtLv2Map(LV2_TIME__beatsPerMinute),
        qvtLv2Map(LV2_MIDI__MidiEvent), qvtLv2Map(LV2_ATOM__Chunk)};

    LV2_Atom_Forge forge;
    lv2_atom_forge_init(&forge, &host.map);
    lilv_instance_activate(instance);

    static double expected[maxEvents];
    static int64_t noteOns[maxEvents], landings[maxEvents];
    int numExpected = 0, numNoteOns = 0, numLandings = 0;
    Transport t = {{{0, 0.0, 120.0}}, 1, 0, 0};
    int64_t hostSamples = 0;

    for (int p = 0; p < numPeriods; ++p)
    {
        /* A period with a change inside it runs as two calls, the change between them. */
        int at = 0;
        for (size_t c = 0; kind != ardour7Ahead && c < sizeof script / sizeof script[0]; ++c)
            if (script[c].period == p)
                at = script[c].at;
        if (kind == ardour7Ahead && p == ardourRollPeriod)
            at = period - ardourLatencyPastPeriod;
        const int calls[2] = {at, period - at};

        for (int call = 0; call < 2; ++call)
        {
            const int length = calls[call];
            if (length == 0)
                continue;
            int changed = p == 0 && call == 0;
            int sendsPosition = 1;
            if (kind == ardour7Ahead)
                ardourAheadCall(&t, p, call, &changed, &sendsPosition);
            else if (call == 1)
                for (size_t c = 0; c < sizeof script / sizeof script[0]; ++c)
                {
                    if (script[c].period != p)
                        continue;
                    changed = 1;
                    if (script[c].rolling >= 0)
                        t.rolling = script[c].rolling;
                    if (script[c].moveBy != 0 || script[c].moveTo >= 0)
                        t.frame = script[c].moveTo >= 0 ? script[c].moveTo : t.frame + script[c].moveBy;
                    if (script[c].bpm > 0.0)
                    {
                        t.map[t.segments] = (Segment){t.frame, ppqAt(&t, t.frame), script[c].bpm};
                        ++t.segments;
                    }
                }

            lv2_atom_forge_set_buffer(&forge, (uint8_t*)inBuffer, bufferBytes);
            LV2_Atom_Forge_Frame sequence;
            lv2_atom_forge_sequence_head(&forge, &sequence, 0);
            if (sendsPosition && (kind != jalv || changed))
                forgePosition(&forge, &u, kind, &t);
            lv2_atom_forge_pop(&forge, &sequence);

            LV2_Atom_Sequence* out = (LV2_Atom_Sequence*)outBuffer;
            out->atom.type = u.chunk;
            out->atom.size = (uint32_t)(bufferBytes - sizeof(LV2_Atom));

            lilv_instance_run(instance, (uint32_t)length);

            LV2_ATOM_SEQUENCE_FOREACH(out, ev)
            {
                const uint8_t* msg = (const uint8_t*)LV2_ATOM_BODY_CONST(&ev->body);
                if (ev->body.type == u.midiEvent && ev->body.size == 3 && (msg[0] & 0xf0) == 0x90 &&
                    msg[2] > 0 && numNoteOns < maxEvents)
                    noteOns[numNoteOns++] = hostSamples + ev->time.frames;
            }

            if (t.rolling)
            {
                if (changed && numLandings < maxEvents)
                    landings[numLandings++] = hostSamples;
                numExpected = addExpected(expected, numExpected, hostSamples, length, &t);
                t.frame += length;
            }
            hostSamples += length;
        }
    }
    lilv_instance_deactivate(instance);

    int failures = 0;
    /* Both lists are in time order: walk them side by side. */
    for (int i = 0, j = 0; i < numExpected || j < numNoteOns;)
    {
        if (i < numExpected && j < numNoteOns && fabs((double)noteOns[j] - expected[i]) <= 1.0 + 1e-6) /* a sample, less rounding */
        {
            ++i;
            ++j;
            continue;
        }
        const int missing = j >= numNoteOns || (i < numExpected && expected[i] < (double)noteOns[j]);
        int landing = 0;
        for (int k = 0; !missing && k < numLandings; ++k)
            landing |= noteOns[j] == landings[k];
        if (landing)
        {
            ++j;
            continue;
        }
        if (++failures <= 10)
        {
            if (missing)
                printf("missing note-on at sample %.1f (period %d)\n", expected[i],
                       (int)(expected[i] / period));
            else
                printf("unexpected note-on at sample %lld (period %d)\n", (long long)noteOns[j],
                       (int)(noteOns[j] / period));
        }
        if (missing)
            ++i;
        else
            ++j;
    }

    if (failures == 0 && numExpected > 0)
    {
        printf("PASS (%s): %d note-ons, each within a sample of its sixteenth%s\n", argv[3], numNoteOns,
               kind == ardour7Ahead ? " from frame 0, after a start from a stopped call at frame -496"
                                    : " at 120 and 90 bpm, through loops, jumps, stops and starts, at period "
                                      "boundaries and inside periods");
        result = 0;
    }
    else
        printf("FAIL (%s): %d of %d expected note-ons wrong or missing, %d note-ons in all\n", argv[3],
               failures, numExpected, numNoteOns);

cleanup:
    qvtLv2Close(&host);
    return result;
}
