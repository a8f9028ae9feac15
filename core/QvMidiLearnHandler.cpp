/*
 * Keeps one 128-slot table of parameter IDs per learn group, indexed by controller number, and
 * carries a learned controller from the render thread into those tables. A right click finds the
 * learnable parameter and shows the learn menu; choosing learn arms a flag and starts a 5000 ms
 * timer, the render thread records the first controller through assignMidiCcToParam, and
 * completePendingLearn on the message thread binds it and rewrites the table file. Unlearning, the
 * timer's end and completion all disarm. The file is one XML element whose attributes are named by
 * parameter IDs and hold their controller numbers.
 */
#include "core/QvMidiLearnHandler.h"
#include "core/QvFileTags.h"
#include "core/QvXmlText.h"
#include "core/PluginSettingState.h"

namespace
{
const juce::String tableTag{QvFileTags::midiTable};
const juce::String tableFileName{"QV-Tarvex.miditable"};

/** A controller number as the file writes it: a whole decimal number 0..127, or -1 for anything else. */
int parseControllerNumber(const juce::String& text)
{
    // Trimming and the limit of three digits keep getIntValue from overflowing: " 64 " gives 64,
    // while "200", "-5" and an empty attribute for an unbound parameter give -1.
    const auto digits = text.trim();
    if (digits.isEmpty() || digits.length() > 3 || !digits.containsOnly("0123456789"))
        return -1;
    const int cc = digits.getIntValue();
    return cc < QvMidiLearnHandler::numControllers ? cc : -1;
}
} // namespace

QvMidiLearnHandler::QvMidiLearnHandler()
{
    // Each table gets 128 empty entries up front, so getReference(cc) and indexing by any
    // controller 0..127 find a slot.
    for (auto& table : controllerTables)
        for (int c = 0; c < numControllers; ++c)
            table.add({});
}

QvMidiLearnHandler::~QvMidiLearnHandler()
{
    // Stops the learn window so its callback cannot run while this object is being destroyed.
    learnWindow.stopTimer();
}

juce::File QvMidiLearnHandler::getMidiTableFile()
{
    return PluginSettingState::getSettingsFolder().getChildFile(tableFileName);
}

juce::String QvMidiLearnHandler::getLearnTargetFor(const juce::Component& component) const
{
    const auto id = component.getComponentID();
    const auto* parent = component.getParentComponent();
    const auto parentID = parent != nullptr ? parent->getComponentID() : juce::String();

    // Within each group both the control's own ID and its parent's are tried before the next
    // group, so a parent ID in an earlier group wins over the control's own ID in a later one.
    for (const auto& group : learnGroups)
    {
        if (id.isNotEmpty() && group.contains(id))
            return id;
        if (parentID.isNotEmpty() && group.contains(parentID))
            return parentID;
    }
    return {};
}

void QvMidiLearnHandler::handleRightClick(const juce::MouseEvent& e, juce::Rectangle<int> area)
{
    if (e.eventComponent == nullptr)
        return;
    const auto id = getLearnTargetFor(*e.eventComponent);
    if (id.isNotEmpty())
        handleMidiLearnMenu(e, area, id);
}

void QvMidiLearnHandler::handleMidiLearnMenu(const juce::MouseEvent& e, juce::Rectangle<int> area,
                                             const juce::String& id)
{
    // With an area of 1000 by 600 the minimum width is 17 and items are 24 high.
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth((int)(area.getWidth() * 0.017))
                             .withStandardItemHeight((int)(area.getHeight() * 0.04))
                             .withMaximumNumColumns(4)
                             .withTargetComponent(e.eventComponent);

    // The editor, and with it the clicked control, may close while the menu is open; the handler outlives
    // the editor, so a surviving control means a surviving handler.
    juce::Component::SafePointer<juce::Component> clicked(e.eventComponent);
    getMyMidiLearnMenu(id).showMenuAsync(options,
                                         [this, clicked, id](int result)
                                         {
                                             if (clicked != nullptr)
                                                 handleMidiLearnMenuResult(result, id);
                                         });
}

juce::PopupMenu QvMidiLearnHandler::getMyMidiLearnMenu(const juce::String& id) const
{
    const int cc = getAssignedCc(id);
    juce::PopupMenu menu;
    menu.addItem(learnItem, "Midi Learn", true);
    menu.addItem(unLearnItem, "Midi UnLearn", true);
    menu.addSeparator();
    // The disabled third item shows the bound controller, or dashes when getAssignedCc finds none.
    menu.addItem(assignedCcItem, "Assigned CC: " + (cc >= 0 ? juce::String(cc) : juce::String("---")), false);
    return menu;
}

void QvMidiLearnHandler::handleMidiLearnMenuResult(int result, const juce::String& id)
{
    // Unlearn for an unbound id does nothing, so it neither disarms a running learn nor rewrites
    // the file.
    if (result == learnItem)
        armLearning(id);
    else if (result == unLearnItem && getAssignedCc(id) >= 0)
        midiUnLearn(id);
}

void QvMidiLearnHandler::armLearning(const juce::String& paramID)
{
    learnTargetID = paramID;
    // Target and pending value are reset before the release store that arms, so a thread reading
    // learnArmed with acquire sees them reset; any earlier recorded controller is discarded.
    pendingLearnedCc.store(-1, std::memory_order_relaxed);
    learnArmed.store(true, std::memory_order_release);
    learnWindow.startTimer(learnWindowMs);
}

void QvMidiLearnHandler::assignMidiCcToParam(int cc) noexcept
{
    // The number is written before learnArmed is cleared with release, so a reader that sees
    // learning disarmed by this call can also read the recorded number.
    pendingLearnedCc.store(cc, std::memory_order_relaxed);
    learnArmed.store(false, std::memory_order_release);
}

void QvMidiLearnHandler::completePendingLearn()
{
    // The exchange takes the value and resets it in one step, so a recorded controller is bound
    // once; -1 means nothing was recorded.
    const int cc = pendingLearnedCc.exchange(-1, std::memory_order_acq_rel);
    if (cc < 0)
        return;
    learnWindow.stopTimer();
    learnArmed.store(false, std::memory_order_release);
    // An out-of-range number such as 200, or a cleared target, binds nothing, yet the target is
    // still cleared and the file rewritten.
    if (juce::isPositiveAndBelow(cc, numControllers) && learnTargetID.isNotEmpty())
        bind(cc, learnTargetID);
    learnTargetID.clear();
    saveMidiTableSetting();
}

void QvMidiLearnHandler::learnWindowEnded()
{
    learnWindow.stopTimer();
    learnArmed.store(false, std::memory_order_release);
}

void QvMidiLearnHandler::midiUnLearn(const juce::String& id)
{
    for (auto& table : controllerTables)
    {
        // A table's index of id is its controller number; every table is searched, and each match
        // is emptied.
        const int cc = table.indexOf(id);
        if (cc >= 0)
            table.getReference(cc).clear();
    }
    // Disarmed: a controller the render thread records at this very moment must bind nothing.
    learnArmed.store(false, std::memory_order_release);
    learnTargetID.clear();
    pendingLearnedCc.store(-1, std::memory_order_relaxed);
    learnWindow.stopTimer();
    saveMidiTableSetting();
}

void QvMidiLearnHandler::clearTables()
{
    for (auto& table : controllerTables)
        for (auto& entry : table)
            entry.clear();
}

void QvMidiLearnHandler::getMidiTableSetting()
{
    // Clearing first means bindings absent from the file do not survive a reload.
    clearTables();

    const auto file = getMidiTableFile();
    if (!file.getParentDirectory().isDirectory())
        file.getParentDirectory().createDirectory();

    if (!file.existsAsFile())
    {
        // Writes the empty tables, which creates the file.
        saveMidiTableSetting();
        return;
    }

    const auto xml = QvXmlText::parseFile(file);
    if (xml == nullptr)
        return;

    // Only IDs of the learn groups are looked up, so attributes naming anything else are ignored;
    // when two IDs of one group carry the same number, the later one in the group keeps the slot.
    for (int g = 0; g < numGroups; ++g)
        for (const auto& id : learnGroups[g])
        {
            const int cc = parseControllerNumber(xml->getStringAttribute(id));
            if (cc >= 0)
                controllerTables[g].getReference(cc) = id;
        }
}

bool QvMidiLearnHandler::saveMidiTableSetting() const
{
    const auto file = getMidiTableFile();
    if (!file.getParentDirectory().isDirectory())
        file.getParentDirectory().createDirectory();

    juce::XmlElement xml(tableTag);
    // Each non-empty slot becomes an attribute named by its parameter ID with the controller as
    // value, so an ID in slot 74 is written with the value 74.
    for (const auto& table : controllerTables)
        for (int cc = 0; cc < numControllers; ++cc)
            if (table[cc].isNotEmpty())
                xml.setAttribute(table[cc], cc);

    return xml.writeTo(file, {});
}

void QvMidiLearnHandler::addToLearnGroup(int group, const juce::String& paramID)
{
    // An out-of-range group is ignored, leaving that parameter unlearnable: getLearnGroupOf
    // returns -1 for it.
    if (juce::isPositiveAndBelow(group, numGroups))
        learnGroups[group].add(paramID);
}

int QvMidiLearnHandler::getLearnGroupOf(const juce::String& paramID) const
{
    for (int g = 0; g < numGroups; ++g)
        if (learnGroups[g].contains(paramID))
            return g;
    return -1;
}

juce::String QvMidiLearnHandler::getBoundParam(int group, int cc) const
{
    if (!juce::isPositiveAndBelow(group, numGroups) || !juce::isPositiveAndBelow(cc, numControllers))
        return {};
    return controllerTables[group][cc];
}

int QvMidiLearnHandler::getAssignedCc(const juce::String& id) const
{
    if (id.isEmpty())
        return -1;
    for (const auto& table : controllerTables)
    {
        const int cc = table.indexOf(id);
        if (cc >= 0)
            return cc;
    }
    return -1;
}

void QvMidiLearnHandler::bind(int cc, const juce::String& paramID)
{
    // The target table is the parameter's own group. Binding 74 to a parameter of group 2 empties
    // its former slot in group 2, empties slot 74 of the common table, then writes slot 74 of
    // group 2 over whatever parameter held it; in the common group, slot 74 is emptied in groups
    // 0..4 instead.
    const int group = getLearnGroupOf(paramID);
    // An unlearnable parameter or a number outside 0..127 leaves every table unchanged.
    if (group < 0 || !juce::isPositiveAndBelow(cc, numControllers))
        return;

    // A parameter has at most one controller.
    for (auto& entry : controllerTables[group])
        if (entry == paramID)
            entry.clear();

    // A controller is bound either in the common table or in the engine tables, never both.
    if (group == commonGroup)
        for (int g = 0; g < commonGroup; ++g)
            controllerTables[g].getReference(cc).clear();
    else
        controllerTables[commonGroup].getReference(cc).clear();

    controllerTables[group].getReference(cc) = paramID;
}
