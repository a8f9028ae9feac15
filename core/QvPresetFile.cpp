#include "core/QvPresetFile.h"

juce::File QvPresetFile::withPresetExtension(const juce::File& chosen)
{
    if (chosen.getFileExtension().equalsIgnoreCase(juce::String(extension)))
        return chosen;
    return juce::File(chosen.getFullPathName() + extension);
}

bool QvPresetFile::needsOverwriteQuestion(const juce::File& chosen)
{
    return withPresetExtension(chosen).exists();
}

bool QvPresetFile::write(const juce::XmlElement& preset, const juce::File& target)
{
    if (target == juce::File() || target.isDirectory() || !target.getParentDirectory().createDirectory())
        return false;

    // The temporary file is deleted with this object unless it replaced the target.
    juce::TemporaryFile temp(target);
    {
        juce::FileOutputStream out(temp.getFile());
        if (!out.openedOk())
            return false;
        preset.writeTo(out, juce::XmlElement::TextFormat{});
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    // A rename: the target is never missing or half written, whatever happens meanwhile.
    return temp.overwriteTargetFileWithTemporary();
}
