/*
 * Owns a processor, a headless host and the editor, all driven on the test's thread. runFor
 * alternates audio blocks with message-loop time. The editor opens and closes the way a host
 * handles it.
 */
#include "support/EditorSession.h"

EditorSession::EditorSession(bool openNow)
{
    host.prepare(512);
    if (openNow)
        openEditor();
}

EditorSession::~EditorSession()
{
    closeEditor();
}

void EditorSession::openEditor()
{
    if (editor != nullptr)
        return;
    // createEditorIfNeeded returns a base-class pointer; the cast gives null if the processor made
    // an editor of another type.
    editor.reset(dynamic_cast<QvtarvexAudioProcessorEditor*>(processor.createEditorIfNeeded()));
    jassert(editor != nullptr);
    // A host shows the editor in its window.
    editor->setVisible(true);
}

void EditorSession::closeEditor()
{
    if (editor == nullptr)
        return;
    // The processor is told before the editor is destroyed, so it drops its pointer to the editor
    // first.
    processor.editorBeingDeleted(editor.get());
    editor.reset();
}

void EditorSession::pump(int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(ms);
}

void EditorSession::play(double bpm)
{
    host.setTempo(bpm);
    host.setPlaying(true);
}

void EditorSession::stop()
{
    host.setPlaying(false);
}

void EditorSession::runFor(int ms, int blockSize)
{
    const auto total = (juce::int64)(host.getSampleRate() * ms / 1000.0);
    // Example: 512 samples at 44100 Hz is 11.6 ms, rounded to 12 ms of pumping per block; never
    // less than 1 ms.
    const int blockMs = juce::jmax(1, juce::roundToInt(1000.0 * blockSize / host.getSampleRate()));
    for (juce::int64 done = 0; done < total; done += blockSize)
    {
        // The last block is cut short, so exactly total samples are played.
        host.runBlock((int)juce::jmin((juce::int64)blockSize, total - done));
        pump(blockMs);
    }
}

void EditorSession::setParameter(const juce::String& id, float value)
{
    auto* parameter = getState().getParameter(id);
    jassert(parameter != nullptr);
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
    parameter->endChangeGesture();
}

float EditorSession::getParameter(const juce::String& id)
{
    auto* parameter = getState().getParameter(id);
    jassert(parameter != nullptr);
    return parameter->convertFrom0to1(parameter->getValue());
}
