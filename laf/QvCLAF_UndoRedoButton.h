#pragma once

#include "laf/QvCLAF_HeaderButtonBase.h"

/** The header's undo and redo buttons: the shaded button shape and the redo icon, mirrored for the button
   whose component ID is "undo". */
class QvCLAF_UndoRedoButton : public QvCLAF_HeaderButtonBase
{
public:
    QvCLAF_UndoRedoButton();
    ~QvCLAF_UndoRedoButton() override;

    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isMouseOverButton,
                        bool isButtonDown) override;

    /** The icon as drawn on this button: mirrored for "undo", fitted into the button's icon area. */
    static juce::Path iconFor(const juce::Button&);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_UndoRedoButton)
};
