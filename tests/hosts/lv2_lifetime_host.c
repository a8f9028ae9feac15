/* A small LV2 host on lilv that makes, plays and frees instances of the plug-in the way hosts do when a
 * session's sample rate or block size changes or a plug-in is removed: round after round, an instance is
 * made on this thread at one rate and block length, played on an audio thread that automates its
 * parameters (pattern changes, restart buttons, scale) by patch:Set and sends it key-control notes and
 * controllers, then freed on this thread; the next is made at another rate and block length. The
 * instance's timers run on the plug-in's own message thread all the while, and every free lands while
 * they still have work queued. Another instance stays open for the whole run, as in a session.
 *
 * Usage: qvt_lv2_lifetime_host <bundle.lv2> <plugin-uri> <rounds>
 * Exit 0 pass, 1 fail (a crash or a sanitizer report ends the process sooner). The plug-in gets a HOME of
 * its own, removed at the end.
 */
#define _XOPEN_SOURCE 700
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "lv2_lilv_host.h"

#include <lv2/atom/forge.h>
#include <lv2/midi/midi.h>
#include <lv2/patch/patch.h>

enum
{
    blocksPerRound = 12,
    numAutomated = 6
};

/* Rates and block lengths a host moves between. */
static const struct
{
    int rate;
    int32_t block;
} settings[] = {{44100, 512}, {48000, 256}, {96000, 1024}, {44100, 64}};

/* The parameters the automation moves, and their largest value. */
static const struct
{
    const char* id;
    float max;
} automated[numAutomated] = {{"pattern_snapshot", 11.0f}, {"dark_restart", 1.0f},
                             {"step16_restart", 1.0f},    {"global_scale", 23.0f},
                             {"global_root", 11.0f},      {"customscale_onoff", 1.0f}};

typedef struct
{
    QvtLv2Host* host;
    LilvInstance* instance;
    int32_t block;
    unsigned seed;
    LV2_URID params[numAutomated], midiInput, patchSet, patchProperty, patchValue, midiEvent, chunk;
} Round;

static void sleepMicroseconds(long us)
{
    struct timespec t = {us / 1000000, (us % 1000000) * 1000};
    nanosleep(&t, NULL);
}

static void forgeSet(LV2_Atom_Forge* forge, const Round* r, LV2_URID property, float value)
{
    LV2_Atom_Forge_Frame object;
    lv2_atom_forge_frame_time(forge, 0);
    lv2_atom_forge_object(forge, &object, 0, r->patchSet);
    lv2_atom_forge_key(forge, r->patchProperty);
    lv2_atom_forge_urid(forge, property);
    lv2_atom_forge_key(forge, r->patchValue);
    lv2_atom_forge_float(forge, value);
    lv2_atom_forge_pop(forge, &object);
}

static void forgeMidi(LV2_Atom_Forge* forge, const Round* r, int64_t frame, uint8_t a, uint8_t b, uint8_t c)
{
    const uint8_t bytes[3] = {a, b, c};
    lv2_atom_forge_frame_time(forge, frame);
    lv2_atom_forge_atom(forge, 3, r->midiEvent);
    lv2_atom_forge_write(forge, bytes, 3);
}

/* The audio thread: blocks at about real-time pace, each with automation and MIDI input. */
static void* play(void* arg)
{
    Round* r = (Round*)arg;
    LV2_Atom_Forge forge;
    lv2_atom_forge_init(&forge, &r->host->map);
    const size_t bufferBytes = sizeof r->host->inBuffer;
    for (int b = 0; b < blocksPerRound; ++b)
    {
        lv2_atom_forge_set_buffer(&forge, (uint8_t*)r->host->inBuffer, bufferBytes);
        LV2_Atom_Forge_Frame sequence;
        lv2_atom_forge_sequence_head(&forge, &sequence, 0);
        if (b == 0)
            forgeSet(&forge, r, r->midiInput, 1.0f);
        /* The last block always changes the pattern: its recall is due as the instance is freed. */
        for (int k = 0; k < numAutomated; ++k)
            if (rand_r(&r->seed) % 2 == 0 || (k == 0 && b == blocksPerRound - 1))
                forgeSet(&forge, r, r->params[k], (float)(rand_r(&r->seed) % ((int)automated[k].max + 1)));
        /* A key-control note (a pattern), a controller and a note for the trigger. */
        forgeMidi(&forge, r, 1, 0x90, (uint8_t)(36 + rand_r(&r->seed) % 12), 100);
        forgeMidi(&forge, r, 2, 0xb0, (uint8_t)(rand_r(&r->seed) % 120), (uint8_t)(rand_r(&r->seed) % 128));
        forgeMidi(&forge, r, 3, 0x90, 48, 90);
        lv2_atom_forge_pop(&forge, &sequence);

        LV2_Atom_Sequence* out = (LV2_Atom_Sequence*)r->host->outBuffer;
        out->atom.type = r->chunk;
        out->atom.size = (uint32_t)(bufferBytes - sizeof(LV2_Atom));
        lilv_instance_run(r->instance, (uint32_t)r->block);
        if (b < blocksPerRound - 1)
            sleepMicroseconds(rand_r(&r->seed) % 1500);
    }
    return NULL;
}

int main(int argc, char** argv)
{
    if (argc != 4 || atoi(argv[3]) <= 0)
    {
        fprintf(stderr, "usage: %s <bundle.lv2> <plugin-uri> <rounds>\n", argv[0]);
        return 1;
    }
    const int rounds = atoi(argv[3]);

    static QvtLv2Host host;
    int result = 1;
    char error[512];
    if (!qvtLv2Open(&host, argv[1], argv[2], "qvt-lv2-lifetime-host", settings[0].rate, settings[0].block,
                    error, sizeof error))
    {
        printf("FAIL: %s\n", error);
        qvtLv2Close(&host);
        return 1;
    }

    Round r;
    memset(&r, 0, sizeof r);
    r.host = &host;
    r.seed = 20261213u;
    char uri[1024];
    for (int k = 0; k < numAutomated; ++k)
    {
        snprintf(uri, sizeof uri, "%s:%s", argv[2], automated[k].id);
        r.params[k] = qvtLv2Map(uri);
    }
    snprintf(uri, sizeof uri, "%s:%s", argv[2], "midiinput_input");
    r.midiInput = qvtLv2Map(uri);
    r.patchSet = qvtLv2Map(LV2_PATCH__Set);
    r.patchProperty = qvtLv2Map(LV2_PATCH__property);
    r.patchValue = qvtLv2Map(LV2_PATCH__value);
    r.midiEvent = qvtLv2Map(LV2_MIDI__MidiEvent);
    r.chunk = qvtLv2Map(LV2_ATOM__Chunk);

    int made = 0;
    for (int round = 0; round < rounds; ++round)
    {
        const int s = round % (int)(sizeof settings / sizeof settings[0]);
        r.block = settings[s].block;
        r.instance = qvtLv2Instantiate(&host, settings[s].rate, settings[s].block);
        if (r.instance == NULL)
        {
            printf("FAIL: round %d: no instance at %d Hz, %d frames\n", round, settings[s].rate,
                   settings[s].block);
            goto cleanup;
        }
        ++made;
        lilv_instance_activate(r.instance);
        pthread_t audio;
        if (pthread_create(&audio, NULL, play, &r) != 0)
        {
            printf("FAIL: no audio thread\n");
            lilv_instance_free(r.instance);
            goto cleanup;
        }
        pthread_join(audio, NULL);
        lilv_instance_deactivate(r.instance);
        /* Freed at once, or a little later, while the last block's reactions wait for or run on the
         * plug-in's message thread. */
        sleepMicroseconds(rand_r(&r.seed) % 2000);
        lilv_instance_free(r.instance);
    }
    printf("PASS: %d instances made, played with automation at four rates and block lengths, and freed\n",
           made);
    result = 0;

cleanup:
    qvtLv2Close(&host);
    return result;
}
