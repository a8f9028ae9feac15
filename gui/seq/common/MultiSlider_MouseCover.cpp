/*
 * Defines the default wheel handler, which ignores every wheel event.
 */
#include "gui/seq/common/MultiSlider_MouseCover.h"

void MultiSlider_MouseCover::handleMouseWheel(const juce::MouseEvent&, const juce::MouseWheelDetails&) {}
