/* Gives the lilv test hosts their shared plumbing: a process-wide URID table, a private temporary
   HOME, plug-in loading, instantiation with block-length and sample-rate options, and port wiring.
   qvtLv2Open resolves the bundle, makes and exports the HOME, loads the plug-in and makes the
   first instance through qvtLv2Instantiate. qvtLv2Instantiate builds the options and features and
   then calls connectPorts. The options point at fields of the host struct, so the host must
   outlive its instances. qvtLv2Close undoes all of this, empties the URID table and deletes the
   HOME. */
#define _XOPEN_SOURCE 700
#include "lv2_lilv_host.h"

#include <ftw.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/parameters/parameters.h>

enum
{
    maxUrids = 1024
};

/* URID n lives at uris[n - 1], so 0 is left free to mean failure, as LV2 expects. */
static char* uris[maxUrids];
static uint32_t numUris = 0;

static LV2_URID mapUri(LV2_URID_Map_Handle handle, const char* uri)
{
    (void)handle;
    /* Linear search, so mapping a URI twice returns the same URID; the first URI ever mapped gets
       1. */
    for (uint32_t i = 0; i < numUris; ++i)
        if (strcmp(uris[i], uri) == 0)
            return i + 1;
    /* When all 1024 slots are used, new URIs get 0 and nothing is stored. */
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

LV2_URID qvtLv2Map(const char* uri)
{
    return mapUri(NULL, uri);
}

/* Called by nftw; with FTW_DEPTH a folder's entries are removed before the folder itself. */
static int removeEntry(const char* path, const struct stat* st, int flag, struct FTW* ftw)
{
    (void)st;
    (void)flag;
    (void)ftw;
    return remove(path);
}

/* Each input atom port shares inBuffer and each output atom port shares outBuffer. Control ports
   get their own float, set to the port's default. Any other port class, or more than
   qvtLv2MaxPorts ports, returns 0; the port limit keeps writes inside controls. */
static int connectPorts(QvtLv2Host* h, LilvInstance* instance)
{
    LilvNode* inputClass = lilv_new_uri(h->world, LV2_CORE__InputPort);
    LilvNode* atomClass = lilv_new_uri(h->world, LV2_ATOM__AtomPort);
    LilvNode* controlClass = lilv_new_uri(h->world, LV2_CORE__ControlPort);
    const uint32_t numPorts = lilv_plugin_get_num_ports(h->plugin);
    int ok = numPorts <= qvtLv2MaxPorts;
    for (uint32_t i = 0; ok && i < numPorts; ++i)
    {
        const LilvPort* port = lilv_plugin_get_port_by_index(h->plugin, i);
        if (lilv_port_is_a(h->plugin, port, atomClass))
            lilv_instance_connect_port(
                instance, i, lilv_port_is_a(h->plugin, port, inputClass) ? h->inBuffer : h->outBuffer);
        else if (lilv_port_is_a(h->plugin, port, controlClass))
        {
            LilvNode* def = NULL;
            lilv_port_get_range(h->plugin, port, &def, NULL, NULL);
            /* A control port with no default starts at 0. */
            h->controls[i] = def != NULL ? lilv_node_as_float(def) : 0.0f;
            lilv_node_free(def);
            lilv_instance_connect_port(instance, i, &h->controls[i]);
        }
        else
            ok = 0; /* a MIDI effect has no audio or CV ports */
    }
    lilv_node_free(inputClass);
    lilv_node_free(atomClass);
    lilv_node_free(controlClass);
    return ok;
}

int qvtLv2Open(QvtLv2Host* h, const char* bundlePath, const char* uri, const char* homePrefix, int sampleRate,
               int32_t blockLength, char* error, size_t errorSize)
{
    /* A bundle is a folder, named with a trailing slash. */
    char bundleFolder[PATH_MAX + 1];
    if (realpath(bundlePath, bundleFolder) == NULL)
    {
        snprintf(error, errorSize, "no bundle at %s", bundlePath);
        return 0;
    }
    /* realpath fills at most PATH_MAX bytes, so the extra byte leaves room for the slash. */
    strcat(bundleFolder, "/");

    const char* tmp = getenv("TMPDIR");
    /* An unset or empty TMPDIR falls back to /tmp; mkdtemp replaces the XXXXXX. */
    snprintf(h->home, sizeof h->home, "%s/%s.XXXXXX", tmp != NULL && *tmp != '\0' ? tmp : "/tmp", homePrefix);
    if (mkdtemp(h->home) == NULL)
    {
        snprintf(error, errorSize, "cannot make a HOME under %s", h->home);
        return 0;
    }
    /* Set straight away so qvtLv2Close removes the folder even when loading fails later. */
    h->madeHome = 1;
    /* Set before the plug-in is loaded, so it only ever sees the temporary HOME. */
    setenv("HOME", h->home, 1);

    h->world = lilv_world_new();
    h->bundle = lilv_new_file_uri(h->world, NULL, bundleFolder);
    lilv_world_load_bundle(h->world, h->bundle);
    h->pluginUri = lilv_new_uri(h->world, uri);
    h->plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(h->world), h->pluginUri);

    /* The handles are NULL because both callbacks use the global table. */
    h->map = (LV2_URID_Map){NULL, mapUri};
    h->unmap = (LV2_URID_Unmap){NULL, unmapUri};
    /* A plug-in missing from the bundle and a failed instantiation end in the same error. */
    h->instance = h->plugin != NULL ? qvtLv2Instantiate(h, sampleRate, blockLength) : NULL;
    if (h->instance == NULL)
    {
        snprintf(error, errorSize, "%s cannot be loaded from %s, or has ports this host does not serve", uri,
                 bundlePath);
        return 0;
    }
    return 1;
}

LilvInstance* qvtLv2Instantiate(QvtLv2Host* h, int sampleRate, int32_t blockLength)
{
    h->blockLength = blockLength;
    h->rate = (float)sampleRate;
    /* Minimum and maximum block length both point at the one value; the all-zero entry ends the
       list. */
    const LV2_Options_Option options[] = {
        {LV2_OPTIONS_INSTANCE, 0, mapUri(NULL, LV2_BUF_SIZE__maxBlockLength), sizeof(int32_t),
         mapUri(NULL, LV2_ATOM__Int), &h->blockLength},
        {LV2_OPTIONS_INSTANCE, 0, mapUri(NULL, LV2_BUF_SIZE__minBlockLength), sizeof(int32_t),
         mapUri(NULL, LV2_ATOM__Int), &h->blockLength},
        {LV2_OPTIONS_INSTANCE, 0, mapUri(NULL, LV2_PARAMETERS__sampleRate), sizeof(float),
         mapUri(NULL, LV2_ATOM__Float), &h->rate},
        {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, NULL}};
    /* Copied into the host because the plug-in may keep the options pointer after this call
       returns. */
    memcpy(h->options, options, sizeof options);
    const LV2_Feature mapFeature = {LV2_URID__map, &h->map};
    const LV2_Feature unmapFeature = {LV2_URID__unmap, &h->unmap};
    const LV2_Feature optionsFeature = {LV2_OPTIONS__options, (void*)h->options};
    const LV2_Feature boundedFeature = {LV2_BUF_SIZE__boundedBlockLength, NULL};
    const LV2_Feature* features[] = {&mapFeature, &unmapFeature, &optionsFeature, &boundedFeature, NULL};

    LilvInstance* instance = lilv_plugin_instantiate(h->plugin, sampleRate, features);
    /* A plug-in with unsupported ports is freed here, so the caller only sees NULL. */
    if (instance != NULL && !connectPorts(h, instance))
    {
        lilv_instance_free(instance);
        instance = NULL;
    }
    return instance;
}

void qvtLv2Close(QvtLv2Host* h)
{
    if (h->instance != NULL)
        lilv_instance_free(h->instance);
    lilv_node_free(h->pluginUri);
    lilv_node_free(h->bundle);
    if (h->world != NULL)
        lilv_world_free(h->world);
    /* Emptying the table means the next qvtLv2Open numbers URIs from 1 again. */
    for (uint32_t i = 0; i < numUris; ++i)
        free(uris[i]);
    numUris = 0;
    if (h->madeHome)
        nftw(h->home, removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    h->instance = NULL;
    h->pluginUri = h->bundle = NULL;
    h->world = NULL;
    h->madeHome = 0;
}
