/* A small LV2 host on lilv that plays the plug-in through a scripted transport and checks when its
 * sixteenths come. It sends time:Position the way one of three kinds of LV2 host does:
 *   carla   every period: bar, barBeat, beat as the whole beat within the bar, beatsPerBar, beatUnit,
 *           beatsPerMinute, frame, speed;
 *   jalv    only when the transport changes (start, stop, relocation, tempo): frame, speed, barBeat,
 *           bar, beatUnit, beatsPerBar, beatsPerMinute, and no beat;
 *   ardour  every period: frame, speed, bar, barBeat, beat as the running beat, beatUnit, beatsPerBar,
 *           beatsPerMinute.
 * The transport (44100 Hz, 512-frame periods, 4/4) plays at 120 bpm, loops back, jumps forward into a
 * sixteenth, stops, moves while stopped, restarts, changes to 90 bpm and jumps forward again. Every
 * sixteenth the transport passes while rolling must bring one note-on within a sample of its exact
 * time, from the period of each change on, and no note-on may come at any other time but one: the step
 * a start or a relocation lands in may sound at the start of that period.
 *
 * Usage: qvt_lv2_time_host <bundle.lv2> <plugin-uri> carla|jalv|ardour
 * Exit 0 pass, 1 fail. The plug-in gets a HOME of its own, removed at the end.
 */
#define _XOPEN_SOURCE 700
#include <ftw.h>
#include <limits.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <lilv/lilv.h>
#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/midi/midi.h>
#include <lv2/options/options.h>
#include <lv2/parameters/parameters.h>
#include <lv2/time/time.h>
#include <lv2/urid/urid.h>

enum
{
    sampleRate = 44100,
    period = 512,
    atomCapacity = 1 << 16,
    maxUrids = 1024,
    maxEvents = 4096,
    maxPorts = 16,
    numPeriods = 880
};

typedef enum
{
    carla,
    jalv,
    ardour
} HostKind;

/* ---- URID map ------------------------------------------------------------------------------- */
static char* uris[maxUrids];
static uint32_t numUris = 0;

static LV2_URID mapUri(LV2_URID_Map_Handle handle, const char* uri)
{
    (void)handle;
    for (uint32_t i = 0; i < numUris; ++i)
        if (strcmp(uris[i], uri) == 0)
            return i + 1;
    if (numUris == maxUrids)
        return 0;
    uris[numUris] = strdup(uri);
    return ++numUris;
}

static const char* unmapUri(LV2_URID_Unmap_Handle handle, LV2_URID urid)
{
    (void)handle;
    return urid >= 1 && urid <= numUris ? uris[urid - 1] : NULL;
}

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
    const double ppq = ppqAt(t, t->frame);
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
static int removeEntry(const char* path, const struct stat* st, int flag, struct FTW* ftw)
{
    (void)st;
    (void)flag;
    (void)ftw;
    return remove(path);
}

/* ---- Expected note-ons ------------------------------------------------------------------------ */
/* Appends the exact times (host samples) of the sixteenths the rolling transport passes in a period. */
static int addExpected(double* expected, int count, int64_t periodStart, const Transport* t)
{
    const double ppq = ppqAt(t, t->frame);
    const double bpm = bpmAt(t, t->frame);
    const double samplesPerQuarter = sampleRate * 60.0 / bpm;
    for (long k = (long)ceil(ppq * 4.0 - 1e-9); count < maxEvents; ++k)
    {
        const double offset = (k / 4.0 - ppq) * samplesPerQuarter;
        if (offset >= period - 1e-9)
            break;
        expected[count++] = (double)periodStart + (offset > 0.0 ? offset : 0.0);
    }
    return count;
}

/* What the transport does before a period: roll or stop (rolling 1 or 0), move to a frame or by a number
 * of frames, change the tempo (the frame runs on). */
static const struct
{
    int period, rolling;
    int64_t moveTo, moveBy;
    double bpm;
} script[] = {
    {2, 1, -1, 0, 0.0},         /* starts at frame 0 */
    {200, -1, 0, 0, 0.0},       /* loops back */
    {300, -1, 600001, 0, 0.0},  /* jumps forward into a sixteenth */
    {400, 0, -1, 0, 0.0},       /* stops */
    {420, -1, 123457, 0, 0.0},  /* moves while stopped */
    {430, 1, -1, 0, 0.0},       /* starts there */
    {520, -1, -1, 0, 90.0},     /* changes the tempo */
    {660, -1, -1, 200003, 0.0}, /* jumps forward at the new tempo */
    {840, 0, -1, 0, 0.0},       /* stops */
};

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        fprintf(stderr, "usage: %s <bundle.lv2> <plugin-uri> carla|jalv|ardour\n", argv[0]);
        return 1;
    }
    const HostKind kind = strcmp(argv[3], "carla") == 0  ? carla
                          : strcmp(argv[3], "jalv") == 0 ? jalv
                                                         : ardour;
    if (kind == ardour && strcmp(argv[3], "ardour") != 0)
    {
        fprintf(stderr, "unknown kind of host: %s\n", argv[3]);
        return 1;
    }

    /* A bundle is a folder, named with a trailing slash. */
    char bundlePath[PATH_MAX + 1];
    if (realpath(argv[1], bundlePath) == NULL)
    {
        printf("FAIL: no bundle at %s\n", argv[1]);
        return 1;
    }
    strcat(bundlePath, "/");

    const char* tmp = getenv("TMPDIR");
    char homePath[4096];
    snprintf(homePath, sizeof homePath, "%s/qvt-lv2-time-host.XXXXXX",
             tmp != NULL && *tmp != '\0' ? tmp : "/tmp");
    char* madeHome = mkdtemp(homePath);
    if (madeHome == NULL)
    {
        perror("mkdtemp");
        return 1;
    }
    setenv("HOME", madeHome, 1);

    int result = 1;
    LilvWorld* world = lilv_world_new();
    LilvNode* bundle = lilv_new_file_uri(world, NULL, bundlePath);
    lilv_world_load_bundle(world, bundle);
    LilvNode* pluginUri = lilv_new_uri(world, argv[2]);
    const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), pluginUri);

    LV2_URID_Map map = {NULL, mapUri};
    LV2_URID_Unmap unmap = {NULL, unmapUri};
    const int32_t blockLength = period;
    const float rate = (float)sampleRate;
    const LV2_Options_Option options[] = {
        {LV2_OPTIONS_INSTANCE, 0, mapUri(NULL, LV2_BUF_SIZE__maxBlockLength), sizeof(int32_t),
         mapUri(NULL, LV2_ATOM__Int), &blockLength},
        {LV2_OPTIONS_INSTANCE, 0, mapUri(NULL, LV2_BUF_SIZE__minBlockLength), sizeof(int32_t),
         mapUri(NULL, LV2_ATOM__Int), &blockLength},
        {LV2_OPTIONS_INSTANCE, 0, mapUri(NULL, LV2_PARAMETERS__sampleRate), sizeof(float),
         mapUri(NULL, LV2_ATOM__Float), &rate},
        {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, NULL}};
    const LV2_Feature mapFeature = {LV2_URID__map, &map};
    const LV2_Feature unmapFeature = {LV2_URID__unmap, &unmap};
    const LV2_Feature optionsFeature = {LV2_OPTIONS__options, (void*)options};
    const LV2_Feature boundedFeature = {LV2_BUF_SIZE__boundedBlockLength, NULL};
    const LV2_Feature* features[] = {&mapFeature, &unmapFeature, &optionsFeature, &boundedFeature, NULL};

    LilvInstance* instance = plugin != NULL ? lilv_plugin_instantiate(plugin, sampleRate, features) : NULL;
    if (instance == NULL)
    {
        printf("FAIL: %s cannot be loaded from %s\n", argv[2], argv[1]);
        goto cleanup_world;
    }

    const Urids u = {mapUri(NULL, LV2_TIME__Position),       mapUri(NULL, LV2_TIME__frame),
                     mapUri(NULL, LV2_TIME__speed),          mapUri(NULL, LV2_TIME__bar),
                     mapUri(NULL, LV2_TIME__barBeat),        mapUri(NULL, LV2_TIME__beat),
                     mapUri(NULL, LV2_TIME__beatUnit),       mapUri(NULL, LV2_TIME__beatsPerBar),
                     mapUri(NULL, LV2_TIME__beatsPerMinute), mapUri(NULL, LV2_MIDI__MidiEvent),
                     mapUri(NULL, LV2_ATOM__Chunk)};

    /* Atom buffers 8-byte aligned, as LV2 asks. */
    static uint64_t inBuffer[atomCapacity / 8], outBuffer[atomCapacity / 8];
    static float controls[maxPorts];
    LilvNode* inputClass = lilv_new_uri(world, LV2_CORE__InputPort);
    LilvNode* atomClass = lilv_new_uri(world, LV2_ATOM__AtomPort);
    LilvNode* controlClass = lilv_new_uri(world, LV2_CORE__ControlPort);
    const uint32_t numPorts = lilv_plugin_get_num_ports(plugin);
    int ok = numPorts <= maxPorts;
    for (uint32_t i = 0; ok && i < numPorts; ++i)
    {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
        if (lilv_port_is_a(plugin, port, atomClass))
            lilv_instance_connect_port(instance, i,
                                       lilv_port_is_a(plugin, port, inputClass) ? inBuffer : outBuffer);
        else if (lilv_port_is_a(plugin, port, controlClass))
        {
            LilvNode* def = NULL;
            lilv_port_get_range(plugin, port, &def, NULL, NULL);
            controls[i] = def != NULL ? lilv_node_as_float(def) : 0.0f;
            lilv_node_free(def);
            lilv_instance_connect_port(instance, i, &controls[i]);
        }
        else
            ok = 0; /* a MIDI effect has no audio or CV ports */
    }
    lilv_node_free(inputClass);
    lilv_node_free(atomClass);
    lilv_node_free(controlClass);
    if (!ok)
    {
        printf("FAIL: the plug-in has ports this host does not serve\n");
        goto cleanup_instance;
    }

    LV2_Atom_Forge forge;
    lv2_atom_forge_init(&forge, &map);
    lilv_instance_activate(instance);

    static double expected[maxEvents];
    static int64_t noteOns[maxEvents], landings[maxEvents];
    int numExpected = 0, numNoteOns = 0, numLandings = 0;
    Transport t = {{{0, 0.0, 120.0}}, 1, 0, 0};
    int64_t hostSamples = 0;

    for (int p = 0; p < numPeriods; ++p)
    {
        int changed = p == 0;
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

        lv2_atom_forge_set_buffer(&forge, (uint8_t*)inBuffer, sizeof inBuffer);
        LV2_Atom_Forge_Frame sequence;
        lv2_atom_forge_sequence_head(&forge, &sequence, 0);
        if (kind != jalv || changed)
            forgePosition(&forge, &u, kind, &t);
        lv2_atom_forge_pop(&forge, &sequence);

        LV2_Atom_Sequence* out = (LV2_Atom_Sequence*)outBuffer;
        out->atom.type = u.chunk;
        out->atom.size = sizeof outBuffer - sizeof(LV2_Atom);

        lilv_instance_run(instance, period);

        LV2_ATOM_SEQUENCE_FOREACH(out, ev)
        {
            const uint8_t* msg = (const uint8_t*)LV2_ATOM_BODY_CONST(&ev->body);
            if (ev->body.type == u.midiEvent && ev->body.size == 3 && (msg[0] & 0xf0) == 0x90 && msg[2] > 0 &&
                numNoteOns < maxEvents)
                noteOns[numNoteOns++] = hostSamples + ev->time.frames;
        }

        if (t.rolling)
        {
            if (changed && numLandings < maxEvents)
                landings[numLandings++] = hostSamples;
            numExpected = addExpected(expected, numExpected, hostSamples, &t);
            t.frame += period;
        }
        hostSamples += period;
    }
    lilv_instance_deactivate(instance);

    int failures = 0;
    /* Both lists are in time order: walk them side by side. */
    for (int i = 0, j = 0; i < numExpected || j < numNoteOns;)
    {
        if (i < numExpected && j < numNoteOns && fabs((double)noteOns[j] - expected[i]) <= 1.0)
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
        printf("PASS (%s): %d note-ons, each within a sample of its sixteenth at 120 and 90 bpm, through "
               "a loop, jumps, a stop and a restart elsewhere\n",
               argv[3], numNoteOns);
        result = 0;
    }
    else
        printf("FAIL (%s): %d of %d expected note-ons wrong or missing, %d note-ons in all\n", argv[3],
               failures, numExpected, numNoteOns);

cleanup_instance:
    lilv_instance_free(instance);
cleanup_world:
    lilv_node_free(pluginUri);
    lilv_node_free(bundle);
    lilv_world_free(world);
    for (uint32_t i = 0; i < numUris; ++i)
        free(uris[i]);
    nftw(madeHome, removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    return result;
}
