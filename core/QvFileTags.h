#pragma once

/** The tags and attribute names that the plug-in's files share. Stored projects, presets and settings
    carry them, so they never change. */
struct QvFileTags
{
    /** Root element of a host state blob, a preset file and the settings file. */
    static constexpr const char* root = "QVTARVEX";
    /** Root element of the MIDI-learn table file. */
    static constexpr const char* midiTable = "QVTARVEX_MIDITABLE";
    /** Attributes of the state element. */
    static constexpr const char* pluginVersion = "pluginVersion";
    static constexpr const char* presetName = "presetName";
};
