#include "core/PluginSettingState.h"

PluginSettingState::PluginSettingState()
{
    presetName = "Preset";
}

void PluginSettingState::getSettingFile() {}

void PluginSettingState::updateSettingFile() {}

juce::Point<int> PluginSettingState::getLastWidthHeight() const
{
    return lastWidthHeight.x >= 1 ? lastWidthHeight : defaultWidthHeight;
}
