/* Times the LV2 build's run() in a small lilv host, as a plug-in host would call it: 44100 Hz, 512-frame
 * periods, 120 bpm, the transport rolling with a time:Position every period (as Carla and Ardour send
 * it), the plug-in in its default state. Prints the median time per period of each of RUNS runs of
 * PERIODS periods, then the median of those medians.
 *
 * Usage: qvt_lv2_block_bench <bundle.lv2> <plugin-uri> [RUNS [PERIODS]]   (defaults 5 and 20000)
 * The plug-in gets a HOME of its own, removed at the end.
 */
#define _XOPEN_SOURCE 700
#include <ftw.h>
#include <limits.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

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
    maxPorts = 16
};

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

static int removeEntry(const char* path, const struct stat* st, int flag, struct FTW* ftw)
{
    (void)st;
    (void)flag;
    (void)ftw;
    return remove(path);
}

static int compareDoubles(const void* a, const void* b)
{
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

static double median(double* values, int count)
{
    qsort(values, (size_t)count, sizeof(double), compareDoubles);
    return count % 2 != 0 ? values[count / 2] : 0.5 * (values[count / 2 - 1] + values[count / 2]);
}

static double now(void)
{
    struct timespec ts;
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
    if (runs < 1 || runs > 100 || periods < 1 || periods > 10000000)
    {
        fprintf(stderr, "RUNS must be 1 to 100 and PERIODS 1 to 10000000\n");
        return 1;
    }

    char bundlePath[PATH_MAX + 1];
    if (realpath(argv[1], bundlePath) == NULL)
    {
        fprintf(stderr, "no bundle at %s\n", argv[1]);
        return 1;
    }
    strcat(bundlePath, "/");

    const char* tmp = getenv("TMPDIR");
    char homePath[4096];
    snprintf(homePath, sizeof homePath, "%s/qvt-lv2-bench.XXXXXX", tmp != NULL && *tmp != '\0' ? tmp : "/tmp");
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
        fprintf(stderr, "%s cannot be loaded from %s\n", argv[2], argv[1]);
        goto cleanup_world;
    }

    const LV2_URID position = mapUri(NULL, LV2_TIME__Position), frame = mapUri(NULL, LV2_TIME__frame),
                   speed = mapUri(NULL, LV2_TIME__speed), bar = mapUri(NULL, LV2_TIME__bar),
                   barBeat = mapUri(NULL, LV2_TIME__barBeat), beat = mapUri(NULL, LV2_TIME__beat),
                   beatUnit = mapUri(NULL, LV2_TIME__beatUnit), beatsPerBar = mapUri(NULL, LV2_TIME__beatsPerBar),
                   beatsPerMinute = mapUri(NULL, LV2_TIME__beatsPerMinute), chunk = mapUri(NULL, LV2_ATOM__Chunk),
                   midiEvent = mapUri(NULL, LV2_MIDI__MidiEvent);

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
            ok = 0;
    }
    lilv_node_free(inputClass);
    lilv_node_free(atomClass);
    lilv_node_free(controlClass);
    if (!ok)
    {
        fprintf(stderr, "the plug-in has ports this host does not serve\n");
        goto cleanup_instance;
    }

    LV2_Atom_Forge forge;
    lv2_atom_forge_init(&forge, &map);
    lilv_instance_activate(instance);

    double* times = malloc(sizeof(double) * (size_t)periods);
    double* medians = malloc(sizeof(double) * (size_t)runs);
    long notes = 0;
    int64_t hostFrame = 0;
    const double bpm = 120.0;

    for (int r = 0; r < runs; ++r)
    {
        for (int p = 0; p < periods; ++p)
        {
            const double ppq = (double)hostFrame / sampleRate * bpm / 60.0;
            const double barIndex = floor(ppq / 4.0);

            lv2_atom_forge_set_buffer(&forge, (uint8_t*)inBuffer, sizeof inBuffer);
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

            LV2_Atom_Sequence* out = (LV2_Atom_Sequence*)outBuffer;
            out->atom.type = chunk;
            out->atom.size = sizeof outBuffer - sizeof(LV2_Atom);

            const double start = now();
            lilv_instance_run(instance, period);
            times[p] = now() - start;

            LV2_ATOM_SEQUENCE_FOREACH(out, ev)
            {
                const uint8_t* msg = (const uint8_t*)LV2_ATOM_BODY_CONST(&ev->body);
                notes += ev->body.type == midiEvent && (msg[0] & 0xf0) == 0x90 && msg[2] > 0;
            }
            hostFrame += period;
        }
        medians[r] = median(times, periods);
        printf("run %d: median %.0f ns per %d-frame period over %d periods\n", r + 1, medians[r] * 1e9, period,
               periods);
    }
    printf("median of %d runs: %.0f ns per period (%.4f %% of the real-time budget); %ld note-ons played\n",
           runs, median(medians, runs) * 1e9, median(medians, runs) / ((double)period / sampleRate) * 100.0,
           notes);
    free(times);
    free(medians);
    lilv_instance_deactivate(instance);
    result = 0;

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
