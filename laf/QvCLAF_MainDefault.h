#pragma once

#include "laf/QvCLAF_Main.h"

/** The one process-wide default look-and-feel: a QvCLAF_Main that is the framework's default for as long as
    this object lives. Every editor holds it through a juce::SharedResourcePointer, so it lives until the last
    editor of the process closes, whichever instance opened first; alert windows, menus and the typeface
    aliases keep the plug-in's style meanwhile. Message thread only. */
class QvCLAF_MainDefault
{
public:
    QvCLAF_MainDefault();
    ~QvCLAF_MainDefault();

    /** Gives every alert window, text button and popup menu without colours of its own the editor's
        default colours. */
    void setDefaultColours();

    /** The shared main look; its owner-set colours are shared by every editor. */
    QvCLAF_Main& getLookAndFeel() noexcept { return main; }

private:
    QvCLAF_Main main;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvCLAF_MainDefault)
};
