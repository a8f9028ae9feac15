#pragma once

#include <JuceHeader.h>

/** Preset files on disk: the extension, the completion of a name chosen for "Save as...", and the safe
    write of a preset element.

    Message thread (the files are the user's; no other thread writes them).
*/
class QvPresetFile
{
public:
    /** The extension of preset files, with its dot. */
    static constexpr const char* extension = ".qvpreset";

    /** chosen, with ".qvpreset" appended to its full path unless its extension already is that one,
        compared without case. */
    static juce::File withPresetExtension(const juce::File& chosen);

    /** Whether the editor must ask "Overwrite existing file?" before saving to chosen's completed name: the
        completed name exists. The editor asks rather than the file chooser, since the framework's own
        chooser leaves its question on screen, answering nothing, when the editor closes under it. */
    static bool needsOverwriteQuestion(const juce::File& chosen);

    /** Writes preset as XML text in the framework's default text format (an XML declaration, then the
        element) to a temporary file beside target, then renames that over target, so target holds either
        its old content or the whole new one, never a part. Creates target's missing folders. Returns false
        when anything fails; the old file is then untouched and no temporary file is left behind. */
    static bool write(const juce::XmlElement& preset, const juce::File& target);
};
