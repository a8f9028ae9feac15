#pragma once

// Editor test kit: open the editor on a processor in the test process, headless.
//
//     EditorSession session;                      // own HOME, processor, headless host, editor at 900x468
//     auto& editor = session.getEditor();
//     ComponentRender::savePng(editor, ComponentRender::outputFile("editor.png"));   // (a) render
//     for (auto& row : ControlInventory::collect(editor)) ...  // (b) component ID, parameter, tooltip
//     session.play(); session.runFor(300);         // (c) the host plays while the message loop runs
//     session.setParameter("seqtype", 2);          // as host automation would
//     MouseDriver::click(editor, {x, y});          // a click routed to the control under the point
//
// Everything runs on the test's thread, which is the message thread; the host's blocks run there too.

#include "TestHome.h"
#include "core/PluginProcessor.h"
#include "gui/PluginEditor.h"
#include "host/QvHeadlessHost.h"

class EditorSession
{
public:
    /** A processor in a fresh HOME and the headless host prepared on it; the editor opens at once unless
        openNow is false (set up the processor or the settings first, then call openEditor). */
    explicit EditorSession(bool openNow = true);
    ~EditorSession();

    void openEditor();
    /** Closes the editor the way a host does: the processor is told first. */
    void closeEditor();
    bool isEditorOpen() const { return editor != nullptr; }

    QvtarvexAudioProcessorEditor& getEditor() { return *editor; }
    QvTarvex_GuiMain& getGuiMain() { return editor->getGuiMain(); }
    QvtarvexAudioProcessor& getProcessor() { return processor; }
    QvHeadlessHost& getHost() { return host; }
    juce::AudioProcessorValueTreeState& getState() { return *processor.getValueTreeState(); }
    const TestHome& getHome() const { return home; }

    /** Runs the message loop for ms milliseconds: timers, asynchronous updates and attachments act. */
    void pump(int ms = 20);

    void play(double bpm = 120.0);
    void stop();
    /** Plays blocks of blockSize for ms milliseconds of audio, running the message loop for each block's
        duration in between, so published Values and timers keep pace with the audio. */
    void runFor(int ms, int blockSize = 512);

    /** A host automation change of a parameter, in the parameter's own range (a gesture of its own). */
    void setParameter(const juce::String& id, float value);
    /** The parameter's current value in its own range. */
    float getParameter(const juce::String& id);

private:
    TestHome home;
    QvtarvexAudioProcessor processor;
    QvHeadlessHost host{processor, 44100.0, 512};
    std::unique_ptr<QvtarvexAudioProcessorEditor> editor;

    JUCE_DECLARE_NON_COPYABLE(EditorSession)
};
