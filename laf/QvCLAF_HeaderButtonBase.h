#pragma once

#include "laf/QvCLAF_Base.h"

/** The shared part of the header's shaded buttons (menu, undo/redo, MIDI mute/learn): the rounded body drawn
    with drawButtonShape in a shaded colour. The shape and text area are rebuilt only when a button of another
    width paints; a change of height alone keeps them. */
class QvCLAF_HeaderButtonBase : public QvCLAF_Base
{
public:
    QvCLAF_HeaderButtonBase();
    ~QvCLAF_HeaderButtonBase() override;

    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isMouseOverButton, bool isButtonDown) override;

    /** The text area of the width last painted. */
    juce::Rectangle<int> getTextArea() const noexcept { return textArea; }

protected:
    /** Rebuilds the cached geometry when `button` has another width than the one last painted. */
    void updateGeometry(const juce::Button& button);

    /** Called after the shared geometry has been rebuilt, for a look's own size-dependent paths. */
    virtual void rebuildGeometry(int width, int height);

    int cachedWidth = 0;
    int shapeHeight = 0;
    juce::Rectangle<int> textArea;
    juce::Path shape;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_HeaderButtonBase)
};
