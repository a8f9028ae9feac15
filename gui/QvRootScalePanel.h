#pragma once

#include "gui/QvRootScalePanel_custom.h"
#include "gui/QvRootScalePanel_normal.h"
#include "laf/QvCLAF_FlatButton.h"

/** The root-and-scale block: the switches "Custom", "Root Transp" and "Lock" across the top and, below
    them, the root and scale menus with the key display while the custom scale is off, or the twelve custom
    keys while it is on. The swap follows "customscale_onoff" by every path (click, automation, undo,
    preset). Message thread only. */
class QvRootScalePanel : public QvTarvex_GuiCommon
{
public:
    explicit QvRootScalePanel(juce::Value scaleTable);
    ~QvRootScalePanel() override;

    /** Binds the menus, the custom keys and the three switches. */
    void setAttachment(juce::AudioProcessorValueTreeState& state);
    void setCurScaleTable(const juce::String& text);

    QvRootScalePanel_normal& getNormalPanel() { return normalPanel; }
    QvRootScalePanel_custom& getCustomPanel() { return customPanel; }
    juce::TextButton& getCustomSwitch() { return customSwitch; }
    juce::TextButton& getRootTranspSwitch() { return rootTranspSwitch; }
    juce::TextButton& getLockSwitch() { return lockSwitch; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

private:
    void showSubPanelFor(bool customOn);

    QvCLAF_FlatButton switchLook;
    QvRootScalePanel_normal normalPanel;
    QvRootScalePanel_custom customPanel;
    juce::TextButton customSwitch{"Custom"}, rootTranspSwitch{"Root Transp"}, lockSwitch{"Lock"};
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> customAttachment,
        rootTranspAttachment, lockAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvRootScalePanel)
};
