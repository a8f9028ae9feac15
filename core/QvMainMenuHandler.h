#pragma once

#include <JuceHeader.h>
#include <functional>
#include "laf/QvCLAF_Main.h"

class QvtarvexAudioProcessor;

/** Builds the plug-in menu and the preset menu, keeps the list of preset files behind the preset menu and
    steps through it. The editor derives from it: it shows the menus, performs the chosen commands and keeps
    the current preset path.

    Menus are shown asynchronously; the answer arrives through a callback on the message thread. Preset ids
    are positions in presetFilePaths plus 1 and stay valid until the next build of the list.

    Message thread only.
*/
class QvMainMenuHandler
{
public:
    /** Item ids of the plug-in menu. Preset ids count from 1 and never reach them. */
    enum PluginMenuId
    {
        saveId = 100000001,
        saveAsId = 100000002,
        initializeAllId = 100000003,
        setPresetFolderId = 100000006,
        openPresetFolderId = 100000007,
        visitSiteId = 100000008,
        manualPageId = 100000009,
        bugReportId = 100000010,
        aboutId = 100000013,
        resetWindowSizeId = 100000014
    };

    /** Subfolders deeper than this below the preset folder are not searched. */
    static constexpr int maxFolderDepth = 16;

    /** Receives the chosen item id, or 0 when the menu was dismissed or nothing could be shown. */
    using MenuResult = std::function<void(int)>;
    /** Shows a menu and answers through the callback; replaces juce::PopupMenu::showMenuAsync (tests). */
    using MenuShower = std::function<void(const juce::PopupMenu&, const juce::PopupMenu::Options&,
                                          std::function<void(int)>)>;

    QvMainMenuHandler();
    virtual ~QvMainMenuHandler();

    /** Shows the plug-in menu at anchor, sized from bounds (the editor's local bounds). onResult gets the
        chosen id or 0; it is not called once anchor has been deleted. */
    void openMyPluginMenu(const juce::Rectangle<int>& bounds, juce::Button* anchor, MenuResult onResult);
    /** The plug-in menu, drawn with menuLookAndFeel. */
    juce::PopupMenu getMyPluginPopupMenu();
    /** Where and how large the plug-in menu is shown. */
    static juce::PopupMenu::Options getPluginMenuOptions(const juce::Rectangle<int>& bounds,
                                                         juce::Button* anchor);

    /** Rebuilds the preset list for folder and shows the preset menu at anchor, sized from the editor's
        width and height. onResult gets the chosen preset id or 0: at once, without touching the list, for
        an empty folder text, and at once for a menu with nothing in it. It is not called once anchor has
        been deleted. */
    void openMyPresetMenu(int width, int height, juce::Button* anchor, const juce::String& folder,
                          MenuResult onResult);
    /** Empties the preset list and builds the preset menu for folder, drawn with menuLookAndFeel. */
    juce::PopupMenu getMyPresetPopupMenu(const juce::String& folder);
    /** Where and how large the preset menu is shown. */
    static juce::PopupMenu::Options getPresetMenuOptions(int width, int height, juce::Button* anchor);

    /** Adds folder's presets to menu and to the list: one submenu per subfolder at any depth (in path order,
        ignoring case, hidden folders left out, each holding the presets lying directly in it), then the
        presets lying directly in folder. An empty, relative or missing folder adds nothing; symbolic links
        are followed, but never into a folder already searched, and no deeper than maxFolderDepth. */
    void addFilesToMenu(juce::PopupMenu& menu, const juce::String& folder);

    /** For a preset id of the current list whose file exists: sets path to its full path and returns the
        file. Otherwise returns juce::File() and leaves path unchanged. */
    juce::File getFileForLoadingPreset(int id, juce::String& path) const;

    /** Rebuilds the list for folder and answers the preset id to step to from current (a full path):
        0 for an empty list; with no current preset the first (next) or last (previous); 1 for a current
        preset that is not in the list; otherwise the neighbour, wrapping around at both ends. */
    int presetSelectArrow(bool next, const juce::String& current, const juce::String& folder);

    /** What became of a preset load. */
    enum class LoadResult
    {
        loaded,
        fileMissing, ///< the id names no file of the list, or the file vanished
        notAPreset   ///< unreadable, refused by the XML check, or another root element
    };

    /** Reads the preset with this id of the current list (QvStateFileReader) and loads it into processor
        through its state loader, as one undo transaction of its own, and makes it the current preset (its
        path; the name stored in it). A vanished file loads nothing and leaves no current preset path; a
        file that is not a preset loads nothing and keeps the current preset name and path, so a later Save
        cannot overwrite it with unrelated state. The caller tells the user about a failure. */
    LoadResult loadPresetFromList(int id, QvtarvexAudioProcessor& processor);

    /** Writes processor's preset into file (QvPresetFile::write) under the file's name without extension.
        Only after a successful write does the file become the current preset: its path, the preset name,
        and, for saveAs, its folder as the start of the next "Save as...". A failed write changes nothing
        and leaves any earlier file at that path as it was. */
    static bool savePreset(const juce::File& file, QvtarvexAudioProcessor& processor, bool saveAs);

    /** What became of "Open Preset Folder". */
    enum class FolderResult
    {
        noFolderSet,
        notFound, ///< not an existing folder (a relative path included)
        opened,
        notOpened ///< the system's opener could not be started
    };
    /** Opens the preset folder folderText in the system's file browser, without a shell (QvSystemOpener). */
    static FolderResult openPresetFolder(const juce::String& folderText);
    /** Opens the link of visitSiteId, manualPageId or bugReportId without a shell; false for other ids. */
    bool openLink(int menuId);

    /** The link button activated for visitSiteId, manualPageId or bugReportId; null for any other id. */
    juce::HyperlinkButton* getLinkButton(int menuId);

    int getNumPresets() const { return presetFilePaths.size(); }
    const juce::Array<juce::String>& getPresetFilePaths() const { return presetFilePaths; }

    void setMenuShower(MenuShower shower) { menuShower = std::move(shower); }

protected:
    /** A link button whose click opens its fixed https link without a shell. */
    class LinkButton : public juce::HyperlinkButton
    {
    public:
        using juce::HyperlinkButton::HyperlinkButton;
        void clicked() override;
    };

    /** Full paths of the preset files; the preset with id k is entry k - 1. */
    juce::Array<juce::String> presetFilePaths;

    LinkButton siteLinkButton, manualLinkButton, bugReportLinkButton;
    QvCLAF_Main menuLookAndFeel;

private:
    void show(juce::PopupMenu menu, const juce::PopupMenu::Options& options, MenuResult onResult);
    void addPresetItems(juce::PopupMenu& menu, const juce::Array<juce::File>& files);

    MenuShower menuShower;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvMainMenuHandler)
};
