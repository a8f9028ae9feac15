/*
 * Builds a flat list of controls from a component tree. walk visits children depth first and
 * classifies each by its dynamic type. It keeps buttons, sliders, combo boxes and any component
 * with an ID or an attached parameter. The filters and describe then work on that list only. Each
 * row keeps a raw pointer to its component, which is valid only while the tree lives.
 */
#include "support/ControlInventory.h"
#include "gui/QvParamAttach.h"

namespace
{
bool showingWithin(const juce::Component& c, const juce::Component& root)
{
    // Climbs from the component up to root but stops before root, so root's own visibility never
    // counts.
    for (auto* p = &c; p != nullptr && p != &root; p = p->getParentComponent())
        if (!p->isVisible())
            return false;
    return true;
}

void walk(const juce::Component& root, const juce::Component& parent,
          std::vector<ControlInventory::Row>& rows)
{
    for (auto* child : parent.getChildren())
    {
        ControlInventory::Row row;
        row.componentID = child->getComponentID();
        // Read before the kind is known, because a plain component whose only mark is an attached
        // parameter still becomes a row.
        row.parameterID = QvParamAttach::getAttachedParameter(*child);
        row.text = child->getName();
        if (auto* button = dynamic_cast<const juce::Button*>(child))
        {
            row.kind = "button";
            row.text = button->getButtonText();
        }
        else if (dynamic_cast<const juce::Slider*>(child) != nullptr)
            row.kind = "slider";
        else if (dynamic_cast<const juce::ComboBox*>(child) != nullptr)
            row.kind = "combo";
        else if (row.componentID.isNotEmpty() || row.parameterID.isNotEmpty())
            row.kind = "component";

        // An empty kind means a plain container: it gets no row, but its children are still walked
        // below.
        if (row.kind.isNotEmpty())
        {
            if (auto* client = dynamic_cast<const juce::TooltipClient*>(child))
                row.tooltip = const_cast<juce::TooltipClient*>(client)->getTooltip();
            // Maps the child's own bounds through every parent in between into root's coordinates,
            // so rows from different depths can be compared.
            row.boundsInRoot = root.getLocalArea(child, child->getLocalBounds());
            row.visible = showingWithin(*child, root);
            row.component = child;
            rows.push_back(row);
        }
        // A slider's or combo box's own children (text box, label, arrows) are part of it.
        if (row.kind != "combo" && row.kind != "slider")
            walk(root, *child, rows);
    }
}
} // namespace

juce::String ControlInventory::Row::describe() const
{
    return kind + " \"" + text + "\" id=" + componentID + " param=" + parameterID + " tip=\"" + tooltip +
           "\" " + boundsInRoot.toString() + (visible ? "" : " hidden");
}

std::vector<ControlInventory::Row> ControlInventory::collect(const juce::Component& root)
{
    std::vector<Row> rows;
    walk(root, root, rows);
    return rows;
}

std::vector<ControlInventory::Row> ControlInventory::withComponentID(const std::vector<Row>& rows,
                                                                     const juce::String& id)
{
    std::vector<Row> found;
    for (const auto& row : rows)
        if (row.componentID == id)
            found.push_back(row);
    return found;
}

std::vector<ControlInventory::Row> ControlInventory::withParameter(const std::vector<Row>& rows,
                                                                   const juce::String& parameterID)
{
    std::vector<Row> found;
    for (const auto& row : rows)
        if (row.parameterID == parameterID)
            found.push_back(row);
    return found;
}

juce::String ControlInventory::describe(const std::vector<Row>& rows)
{
    juce::String text;
    for (const auto& row : rows)
        text << row.describe() << "\n";
    return text;
}
