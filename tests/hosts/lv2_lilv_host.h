/* The part every small lilv host of ours shares: a URID map, a HOME of the plug-in's own (removed on
 * closing, so the user's files stay untouched), the bundle loaded and the plug-in instantiated with the
 * block-length and sample-rate options a real host gives, and its atom and control ports connected. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <lilv/lilv.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

enum
{
    qvtLv2AtomCapacity = 1 << 16,
    qvtLv2MaxPorts = 16
};

typedef struct
{
    LilvWorld* world;
    LilvNode* bundle;
    LilvNode* pluginUri;
    const LilvPlugin* plugin;
    LilvInstance* instance;
    LV2_URID_Map map;
    LV2_URID_Unmap unmap;
    int32_t blockLength;
    float rate;
    LV2_Options_Option options[4];
    char home[4096];
    int madeHome;
    /* Atom buffers 8-byte aligned, as LV2 asks. */
    uint64_t inBuffer[qvtLv2AtomCapacity / 8];
    uint64_t outBuffer[qvtLv2AtomCapacity / 8];
    float controls[qvtLv2MaxPorts];
} QvtLv2Host;

LV2_URID qvtLv2Map(const char* uri);

/* Returns 1 with the plug-in instantiated (not yet activated), or 0 with the reason in error. The host
 * is large: keep it static. Call qvtLv2Close in either case. */
int qvtLv2Open(QvtLv2Host* host, const char* bundlePath, const char* uri, const char* homePrefix,
               int sampleRate, int32_t blockLength, char* error, size_t errorSize);

/* Another instance of the opened plug-in at the given rate and block length (the host's options follow
 * them), its ports connected to the host's buffers and controls; NULL when it cannot be made. Free it
 * with lilv_instance_free. */
LilvInstance* qvtLv2Instantiate(QvtLv2Host* host, int sampleRate, int32_t blockLength);

void qvtLv2Close(QvtLv2Host* host);
