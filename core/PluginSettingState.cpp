/*
 * Keeps the per-user settings file and the core state that the editor shows through Values.
 * getPluginSettingFile creates the folder, and a default file when none exists. getSettingFile
 * reads that file into the members, and updateSettingFile rewrites only the four attributes of
 * this class, keeping any others on the element. The preset name lives twice: as the presetName
 * Value on the message thread, and as presetNameText under presetNameLock for other threads.
 * presetNamePending marks a name that the Value has not yet caught up with.
 */
#include "core/PluginSettingState.h"
#include "core/QvFileTags.h"
#include "core/QvUserFolders.h"
#include "core/QvXmlText.h"

namespace
{
const juce::String settingsTag{QvFileTags::root};
// The settings file's attributes.
constexpr const char* presetLocationAttr = "presetLocation";
constexpr const char* widthAttr = "window_width";
constexpr const char* heightAttr = "window_height";
constexpr const char* openGlAttr = "openglonoff";
const juce::String settingsFileName{"QV-Tarvex.settings"};
const juce::String chooserTitle{"Select Preset Folder of QV-Tarvex"};

bool isMessageThread()
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    // With no MessageManager created yet, every thread counts as the message thread, so
    // setPresetName then sets the Value directly.
    return mm == nullptr || mm->isThisTheMessageThread();
}
} // namespace

PluginSettingState::PluginSettingState()
{
    presetName = "Preset";
    presetName.addListener(this);

    for (int k = 0; k < 12; ++k)
        customKeyIds.set("customscale_button" + juce::String(k + 1), k);

    rootAndRootTranspSource = -1;
    // Also recomputes rootAndRootTranspSource, which stays -1 because rootTranspOn is still false.
    updateCurScaleTableString(0);
    darkKnobRange = 0;
    triggerEvents.clear();
}

PluginSettingState::~PluginSettingState()
{
    presetName.removeListener(this);
}

juce::File PluginSettingState::getSettingsFolder()
{
    return QvUserFolders::getSettingsFolder();
}

juce::File PluginSettingState::getDefaultPresetFolder()
{
    return QvUserFolders::getDefaultPresetFolder();
}

std::unique_ptr<juce::XmlElement> PluginSettingState::readSettingsElement(const juce::File& file)
{
    auto xml = QvXmlText::parseFile(file);
    // A parsed file whose root tag is not the settings tag is treated like an unreadable one.
    if (xml == nullptr || !xml->hasTagName(settingsTag))
        return nullptr;
    return xml;
}

void PluginSettingState::writeSettingsAttributes(juce::XmlElement& xml) const
{
    xml.setAttribute(presetLocationAttr, presetLocation.toString());
    xml.setAttribute(widthAttr, lastWidthHeight.x);
    xml.setAttribute(heightAttr, lastWidthHeight.y);
    xml.setAttribute(openGlAttr, openglonoff ? 1 : 0);
}

juce::File PluginSettingState::getPluginSettingFile()
{
    const auto folder = getSettingsFolder();
    if (!folder.isDirectory())
        folder.createDirectory();

    const auto file = folder.getChildFile(settingsFileName);
    // Only a missing file gets the defaults; an existing but unreadable file is left as it is
    // here.
    if (!file.existsAsFile())
    {
        const auto defaultLocation = getDefaultPresetFolder().getFullPathName();
        juce::XmlElement xml(settingsTag);
        xml.setAttribute(presetLocationAttr, defaultLocation);
        xml.setAttribute(widthAttr, defaultWidthHeight.x);
        xml.setAttribute(heightAttr, defaultWidthHeight.y);
        xml.setAttribute(openGlAttr, 0);
        xml.writeTo(file, {});
        presetLocation = defaultLocation;
    }
    return file;
}

void PluginSettingState::getSettingFile()
{
    const auto file = getPluginSettingFile();
    auto xml = readSettingsElement(file);
    if (xml == nullptr)
    {
        // Unreadable file: run on the defaults; the next rewrite replaces it with a sound element.
        if (presetLocation.toString().isEmpty())
            presetLocation = getDefaultPresetFolder().getFullPathName();
        lastWidthHeight = defaultWidthHeight;
        return;
    }

    // A missing attribute reads as an empty string, which becomes the preset location as it is.
    presetLocation = xml->getStringAttribute(presetLocationAttr);
    // Every first start of an earlier version stored its default, a folder users cannot write.
    if (QvUserFolders::isEarlierDefaultPresetFolder(presetLocation.toString()))
    {
        presetLocation = getDefaultPresetFolder().getFullPathName();
        xml->setAttribute(presetLocationAttr, presetLocation.toString());
        xml->writeTo(file, {});
    }
    openglonoff = xml->getBoolAttribute(openGlAttr, false);

    juce::Point<int> size = defaultWidthHeight;
    // Both sizes must be positive; a width of 0 or a missing height gives 900x468, which is also
    // written back.
    if (xml->getIntAttribute(widthAttr) > 0 && xml->getIntAttribute(heightAttr) > 0)
    {
        size = {xml->getIntAttribute(widthAttr), xml->getIntAttribute(heightAttr)};
    }
    else
    {
        xml->setAttribute(widthAttr, size.x);
        xml->setAttribute(heightAttr, size.y);
        xml->writeTo(file, {});
    }

    // As with setLastWidthHeight, only a new width counts.
    if (size.x != lastWidthHeight.x)
    {
        lastWidthHeight = size;
        updateSettingFile();
    }
}

void PluginSettingState::updateSettingFile()
{
    const auto file = getPluginSettingFile();
    auto xml = readSettingsElement(file);
    // With no readable element, the file is rewritten as a fresh root holding only these four
    // attributes.
    if (xml == nullptr)
        xml = std::make_unique<juce::XmlElement>(settingsTag);

    writeSettingsAttributes(*xml);
    xml->writeTo(file, {});
}

void PluginSettingState::setLastWidthHeight(juce::Point<int> size)
{
    if (size.x == lastWidthHeight.x)
        return;
    lastWidthHeight = size;
    updateSettingFile();
}

juce::Point<int> PluginSettingState::getLastWidthHeight() const
{
    // A width below 1 means no size was stored, so the default is returned.
    return lastWidthHeight.x >= 1 ? lastWidthHeight : defaultWidthHeight;
}

void PluginSettingState::selectPresetFolderLocation()
{
    // The chooser opens in the parent of the current preset folder, so that folder and its
    // siblings are visible.
    const auto start = juce::File(presetLocation.toString()).getParentDirectory();
    auto onChosen = [this](const juce::File& folder)
    {
        // An empty File is the cancel answer and leaves presetLocation and the file untouched.
        if (folder == juce::File())
            return;
        presetLocation = folder.getFullPathName();
        updateSettingFile();
    };

    if (folderChooser)
        folderChooser(start, std::move(onChosen));
    else
        launchSystemFolderChooser(start, std::move(onChosen));
}

void PluginSettingState::launchSystemFolderChooser(const juce::File& start,
                                                   std::function<void(const juce::File&)> onChosen)
{
    // Asynchronous: the host may close the editor while a modal loop would still be running.
    systemChooser = std::make_unique<juce::FileChooser>(chooserTitle, start, juce::String(), true);
    // The chooser stays owned by systemChooser until it answers; resetting it in
    // closePresetFolderChooser closes it.
    systemChooser->launchAsync(juce::FileBrowserComponent::openMode |
                                   juce::FileBrowserComponent::canSelectDirectories,
                               [onChosen = std::move(onChosen)](const juce::FileChooser& chooser)
                               { onChosen(chooser.getResult()); });
}

void PluginSettingState::updateCurScaleTableString(int which)
{
    const bool custom = scaleHandler.isCustomScaleOn();
    juce::String text;
    // With the custom scale on, which 0 leaves the text empty, and which 1 with it off does the
    // same; only 2 always produces a text.
    if (which == 2)
        text = scaleHandler.getCurScaleTableString(custom ? 1 : 0);
    else if (which == 1 && custom)
        text = scaleHandler.getCurScaleTableString(1);
    else if (which == 0 && !custom)
        text = scaleHandler.getCurScaleTableString(0);

    // An empty text keeps the previously published table instead of blanking it.
    if (text.isNotEmpty())
        curScaleTableString = text;

    updateRootAndRootTranspSource();
}

void PluginSettingState::updateRootAndRootTranspSource()
{
    // The engine adds the root only while root transpose is on and the custom scale is off.
    rootAndRootTranspSource = rootTranspOn && !scaleHandler.isCustomScaleOn() ? scaleHandler.getRoot() : -1;
}

juce::String PluginSettingState::getCurScaleString() const
{
    return scaleHandler.getCurScaleTableString(scaleHandler.isCustomScaleOn() ? 1 : 0);
}

void PluginSettingState::setPresetName(const juce::String& name)
{
    {
        const juce::ScopedLock sl(presetNameLock);
        // The locked copy is updated first, so a reader on any thread sees the new name before the
        // Value does.
        presetNameText = name;
    }
    // Off the message thread only the flag is raised; the Value follows in applyPendingPresetName.
    if (isMessageThread())
        presetName = name;
    else
        presetNamePending.store(true, std::memory_order_release);
}

juce::String PluginSettingState::getPresetNameText() const
{
    // While a name is pending the Value is stale, so the locked copy answers instead.
    if (isMessageThread() && !presetNamePending.load(std::memory_order_acquire))
        return presetName.toString();
    const juce::ScopedLock sl(presetNameLock);
    return presetNameText;
}

void PluginSettingState::applyPendingPresetName()
{
    // Testing and clearing the flag in one step means two calls apply a pending name only once.
    if (!presetNamePending.exchange(false, std::memory_order_acq_rel))
        return;
    juce::String name;
    {
        const juce::ScopedLock sl(presetNameLock);
        name = presetNameText;
    }
    // The flag is already clear, so the valueChanged this causes copies the same name back into
    // presetNameText.
    presetName = name;
}

void PluginSettingState::valueChanged(juce::Value& value)
{
    // The editor sets presetName directly; keep the copy that other threads read in step.
    if (value.refersToSameSourceAs(presetName) && !presetNamePending.load(std::memory_order_acquire))
    {
        // Skipped while a name is pending, so an older Value cannot overwrite a newer name set
        // from another thread.
        const juce::ScopedLock sl(presetNameLock);
        presetNameText = presetName.toString();
    }
}
