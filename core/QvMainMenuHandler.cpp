/*
 * Builds the plug-in and preset popup menus, shows them through one asynchronous path, and turns
 * chosen ids into actions on the audio processor, the file system and the system's link opener.
 * The preset menu comes from a walk of the preset folder: collectSubfolders gathers nested
 * folders, addFilesToMenu makes one submenu per folder, and addPresetItems numbers each preset
 * file and stores its full path in presetFilePaths, so id k names entry k - 1. Loading, arrow
 * stepping and the preset menu all read or rebuild that shared list, so an id only means something
 * against the list built last. Both menus end in show, which drops answers whose anchor has been
 * deleted.
 */
#include "core/QvMainMenuHandler.h"
#include "core/QvFileTags.h"
#include "core/QvPresetFile.h"
#include "core/QvStateFileReader.h"
#include "core/QvSystemOpener.h"
#include "core/PluginProcessor.h"
#include <algorithm>
#include <set>

namespace
{
// Matches preset files by their extension; the same pattern is used for the root folder and for
// every subfolder.
const juce::String presetWildcard{juce::String("*") + QvPresetFile::extension};
const juce::Colour menuBase{0xffa3d6cc};
const juce::Colour menuText{0xd0121212};

/** Path order ignoring case; names differing only in case (possible on Linux) keep a fixed order. */
bool pathLess(const juce::File& a, const juce::File& b)
{
    const auto& pa = a.getFullPathName();
    const auto& pb = b.getFullPathName();
    const int c = pa.compareIgnoreCase(pb);
    // Falls back to a case-sensitive compare only on a case-insensitive tie, so "Bass" and "bass"
    // never compare equal and std::sort gives the same order on every run.
    return c != 0 ? c < 0 : pa.compare(pb) < 0;
}

// Takes the array by value and returns the sorted copy, so the caller's array keeps its own order.
juce::Array<juce::File> sortedByPath(juce::Array<juce::File> files)
{
    std::sort(files.begin(), files.end(), pathLess);
    return files;
}

/** Collects folder's visible subfolders at every depth below it, in path order. A symbolic link is followed
    only to a folder not searched yet, so a link back up the tree cannot make the walk endless. */
void collectSubfolders(const juce::File& folder, int depth, std::set<juce::uint64>& searched,
                       juce::Array<juce::File>& found)
{
    // The walk starts at depth 1 for the preset folder's direct children, so subfolders down to 16
    // levels below it are listed and deeper ones are never read.
    if (depth > QvMainMenuHandler::maxFolderDepth)
        return;

    for (const auto& child :
         sortedByPath(folder.findChildFiles(juce::File::findDirectories | juce::File::ignoreHiddenFiles,
                                            false, "*", juce::File::FollowSymlinks::yes)))
    {
        const auto id = child.getFileIdentifier();
        // insert reports whether this identifier is new; recording it even for a plain folder lets
        // a later link to that folder be recognised as already searched.
        const bool isNew = searched.insert(id).second;
        // A folder whose identifier reads as 0 cannot be told apart from others and is skipped; a
        // plain folder is listed even if seen before, a symbolic link only when it leads somewhere
        // not yet searched.
        if (id == 0 || (child.isSymbolicLink() && !isNew))
            continue;
        found.add(child);
        // Each child is added before its own subtree is walked, so the result is depth-first:
        // every folder is directly followed by its descendants.
        collectSubfolders(child, depth + 1, searched, found);
    }
}
} // namespace

QvMainMenuHandler::QvMainMenuHandler()
    : siteLinkButton("QV-Plugins", juce::URL("https://qv-plugins.example/"))
    , manualLinkButton("Manual", juce::URL("https://qv-plugins.example/qv-tarvex/manual"))
    , bugReportLinkButton("Bug Report", juce::URL("https://qv-plugins.example/contact"))
{
    // The menu colours derive from the two constants above, with translucent backgrounds;
    // highlighted items keep the normal text colour.
    menuLookAndFeel.setColour(juce::PopupMenu::backgroundColourId, menuBase.withAlpha(0.93f));
    menuLookAndFeel.setColour(juce::PopupMenu::textColourId, menuText);
    menuLookAndFeel.setColour(juce::PopupMenu::highlightedBackgroundColourId,
                              menuBase.darker(0.55f).withAlpha(0.8f));
    menuLookAndFeel.setColour(juce::PopupMenu::highlightedTextColourId, menuText);
    menuLookAndFeel.setColour(juce::PopupMenu::headerTextColourId, juce::Colour(0xff121212));
}

QvMainMenuHandler::~QvMainMenuHandler() = default;

//==============================================================================
juce::PopupMenu QvMainMenuHandler::getMyPluginPopupMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel(&menuLookAndFeel);
    menu.addItem(saveId, "Save");
    menu.addItem(saveAsId, "Save as...");
    menu.addSeparator();
    menu.addItem(initializeAllId, "Initialize All Param Values");
    menu.addSeparator();
    menu.addItem(setPresetFolderId, "Set Preset Folder Location");
    menu.addItem(openPresetFolderId, "Open Preset Folder");
    menu.addSeparator();
    menu.addItem(resetWindowSizeId, "Reset Window Size");
    menu.addSeparator();
    menu.addItem(visitSiteId, "Visit QV-Plugins");
    menu.addItem(manualPageId, "Go to Manual Page");
    menu.addItem(bugReportId, "Bug Report");
    menu.addSeparator();
    menu.addItem(aboutId, "About");
    return menu;
}

juce::PopupMenu::Options QvMainMenuHandler::getPluginMenuOptions(const juce::Rectangle<int>& bounds,
                                                                 juce::Button* anchor)
{
    // Sizes scale with the editor: bounds of 800 by 600 give a minimum width of 184 and an item
    // height of 30 pixels.
    return juce::PopupMenu::Options()
        .withTargetComponent(anchor)
        .withMinimumWidth((int)(bounds.getWidth() * 0.23))
        .withStandardItemHeight((int)(bounds.getHeight() * 0.05))
        .withMaximumNumColumns(16);
}

void QvMainMenuHandler::openMyPluginMenu(const juce::Rectangle<int>& bounds, juce::Button* anchor,
                                         MenuResult onResult)
{
    show(getMyPluginPopupMenu(), getPluginMenuOptions(bounds, anchor), std::move(onResult));
}

//==============================================================================
juce::PopupMenu QvMainMenuHandler::getMyPresetPopupMenu(const juce::String& folder)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel(&menuLookAndFeel);
    // Clearing first restarts ids at 1, so an id taken from an earlier menu may now name a
    // different file or none.
    presetFilePaths.clear();
    addFilesToMenu(menu, folder);
    return menu;
}

juce::PopupMenu::Options QvMainMenuHandler::getPresetMenuOptions(int width, int height, juce::Button* anchor)
{
    // A width of 1000 and height of 600 give a menu at least 170 wide with items 24 high; up to 8
    // columns let a long list wrap.
    return juce::PopupMenu::Options()
        .withTargetComponent(anchor)
        .withMinimumWidth((int)(width * 0.17))
        .withStandardItemHeight((int)(height * 0.04))
        .withMaximumNumColumns(8);
}

void QvMainMenuHandler::openMyPresetMenu(int width, int height, juce::Button* anchor,
                                         const juce::String& folder, MenuResult onResult)
{
    // No menu is built here, so the existing list is untouched and the caller still gets its
    // answer of 0.
    if (folder.isEmpty())
    {
        if (onResult)
            onResult(0);
        return;
    }
    show(getMyPresetPopupMenu(folder), getPresetMenuOptions(width, height, anchor), std::move(onResult));
}

void QvMainMenuHandler::addFilesToMenu(juce::PopupMenu& menu, const juce::String& folder)
{
    // An empty setting would otherwise name the file system's root, and a relative one the working folder.
    if (!juce::File::isAbsolutePath(folder))
        return;
    const juce::File root(folder);
    if (!root.isDirectory())
        return;

    // Seeding the set with the root's identifier keeps a link that points back at the preset
    // folder from being listed as its own subfolder.
    std::set<juce::uint64> searched{root.getFileIdentifier()};
    juce::Array<juce::File> subfolders;
    collectSubfolders(root, 1, searched, subfolders);
    // Re-sorting the depth-first list puts all subfolders into one flat path order; each submenu
    // is named only by its last path component.
    std::sort(subfolders.begin(), subfolders.end(), pathLess);

    for (const auto& sub : subfolders)
    {
        juce::PopupMenu subMenu;
        addPresetItems(subMenu, sub.findChildFiles(juce::File::findFiles, false, presetWildcard));
        // The submenu is added even when it holds no presets; the true flag keeps it enabled.
        menu.addSubMenu(sub.getFileName(), subMenu, true);
    }

    // The root's own presets are added last, so their ids follow every subfolder's ids.
    addPresetItems(menu, root.findChildFiles(juce::File::findFiles | juce::File::ignoreHiddenFiles, false,
                                             presetWildcard));
}

void QvMainMenuHandler::addPresetItems(juce::PopupMenu& menu, const juce::Array<juce::File>& files)
{
    for (const auto& file : sortedByPath(files))
    {
        // The id is taken before the path is appended: with two files already listed the next one
        // gets id 3 and is stored at index 2.
        menu.addItem(presetFilePaths.size() + 1, file.getFileNameWithoutExtension());
        presetFilePaths.add(file.getFullPathName());
    }
}

//==============================================================================
juce::File QvMainMenuHandler::getFileForLoadingPreset(int id, juce::String& path) const
{
    // Ids outside 1..size, such as 0 from a dismissed menu, a plug-in command id or an id from a
    // longer earlier list, give an empty file.
    if (id < 1 || id > presetFilePaths.size())
        return {};
    const juce::File file(presetFilePaths.getReference(id - 1));
    // A file deleted since the list was built also gives an empty file, which loadPresetFromList
    // reports as missing.
    if (!file.existsAsFile())
        return {};
    path = file.getFullPathName();
    return file;
}

int QvMainMenuHandler::presetSelectArrow(bool next, const juce::String& current, const juce::String& folder)
{
    // Only the rebuilt list is wanted; the menu built alongside it is discarded.
    getMyPresetPopupMenu(folder);
    const int n = presetFilePaths.size();
    if (n == 0)
        return 0;
    if (current.isEmpty())
        return next ? 1 : n;

    // indexOf compares full paths exactly, so a current path spelled differently, for example by
    // case, counts as not in the list and steps to id 1.
    const int i = presetFilePaths.indexOf(current);
    if (i < 0)
        return 1;
    if (next)
        return i < n - 1 ? i + 2 : 1;
    return i > 0 ? i : n;
}

QvMainMenuHandler::LoadResult QvMainMenuHandler::loadPresetFromList(int id, QvtarvexAudioProcessor& processor)
{
    juce::String path;
    const auto file = getFileForLoadingPreset(id, path);
    const auto preset = QvStateFileReader::readFile(file);
    if (!preset.wasLoaded())
    {
        // Still through the loader, which applies nothing here: every load ends the initialising second.
        processor.loadStateFromXML(nullptr);
        // Comparing with the empty file separates getFileForLoadingPreset's failure from a file
        // that exists but whose contents were rejected.
        if (file == juce::File())
        {
            processor.currentPresetPath = {};
            return LoadResult::fileMissing;
        }
        return LoadResult::notAPreset;
    }

    {
        // The command lives only for this block, so the loaded state forms one transaction that
        // closes before currentPresetPath is set.
        const QvParamBase::ScopedUndoCommand command(processor);
        processor.loadStateFromXML(preset.getState());
    }
    processor.currentPresetPath = path;
    return LoadResult::loaded;
}

bool QvMainMenuHandler::savePreset(const juce::File& file, QvtarvexAudioProcessor& processor, bool saveAs)
{
    // The stored preset name is the file name without its extension, put into the state before
    // writing so the file and the processor agree.
    const auto name = file.getFileNameWithoutExtension();
    auto preset = processor.getXmlStateForSaveingPreset();
    preset.setAttribute(QvFileTags::presetName, name);
    // Nothing on the processor has changed before this check, so a failed write leaves the current
    // preset as it was.
    if (!QvPresetFile::write(preset, file))
        return false;

    processor.currentPresetPath = file.getFullPathName();
    processor.setPresetName(name);
    if (saveAs)
        processor.lastSaveAsPath = file.getParentDirectory().getFullPathName();
    return true;
}

QvMainMenuHandler::FolderResult QvMainMenuHandler::openPresetFolder(const juce::String& folderText)
{
    if (folderText.isEmpty())
        return FolderResult::noFolderSet;
    // A relative path is refused before a File is made from it, the same rule addFilesToMenu
    // applies.
    if (!juce::File::isAbsolutePath(folderText) || !juce::File(folderText).isDirectory())
        return FolderResult::notFound;
    return QvSystemOpener::openFolder(juce::File(folderText)) ? FolderResult::opened
                                                              : FolderResult::notOpened;
}

bool QvMainMenuHandler::openLink(int menuId)
{
    auto* button = getLinkButton(menuId);
    // Ids without a link button return false without starting the opener.
    return button != nullptr && QvSystemOpener::openLink(button->getURL());
}

void QvMainMenuHandler::LinkButton::clicked()
{
    // Overrides the button's own click action so the link goes through QvSystemOpener like the
    // menu's link items.
    QvSystemOpener::openLink(getURL());
}

juce::HyperlinkButton* QvMainMenuHandler::getLinkButton(int menuId)
{
    switch (menuId)
    {
        case visitSiteId:
            return &siteLinkButton;
        case manualPageId:
            return &manualLinkButton;
        case bugReportId:
            return &bugReportLinkButton;
        default:
            return nullptr;
    }
}

//==============================================================================
void QvMainMenuHandler::show(juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                             MenuResult onResult)
{
    // The framework opens no window for a menu with nothing in it and then never answers.
    if (menu.getNumItems() == 0)
    {
        if (onResult)
            onResult(0);
        return;
    }

    // The anchor belongs to the editor, which the host may close while the menu is open.
    const juce::Component::SafePointer<juce::Component> anchor(options.getTargetComponent());
    // Recorded now because an unanchored menu has a null pointer from the start, which must not be
    // mistaken for a deleted anchor.
    const bool anchored = anchor != nullptr;
    auto answer = [anchor, anchored, onResult = std::move(onResult)](int result)
    {
        // The callback is skipped once a given anchor has been deleted, and a negative result is
        // passed on as 0.
        if ((anchored && anchor == nullptr) || !onResult)
            return;
        onResult(juce::jmax(0, result));
    };

    // An injected shower replaces the framework's asynchronous display and receives the same
    // guarded answer.
    if (menuShower)
        menuShower(menu, options, std::move(answer));
    else
        menu.showMenuAsync(options, std::move(answer));
}
