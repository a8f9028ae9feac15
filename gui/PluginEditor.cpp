#include "gui/PluginEditor.h"
#include "core/PluginProcessor.h"

namespace
{
const juce::Colour editorBackground{0xff111111};
const juce::String stepRecPrefix{"steprec_step"};

} // namespace

QvtarvexAudioProcessorEditor::QvtarvexAudioProcessorEditor(QvtarvexAudioProcessor& p)
    : QvStepRecPanel(p.keyboardBridge.getState())
    , juce::AudioProcessorEditor(p)
    , processor(p)
{
    mainLookAndFeel->setDefaultColours();

    auto& state = *processor.getValueTreeState();
    QvTarvex_GuiMain::LiveValues values;
    values.runningStep.referTo(processor.getMasterClockSource());
    values.chainerSlot.referTo(processor.getChainerClockSource());
    for (int i = 0; i < 2; ++i)
    {
        values.lfoPhase[i].referTo(processor.getLfoPhaseInfoValue(i));
        values.lfoOutput[i].referTo(processor.getLfoOutValInfoValue(i));
        values.stepSeqPos[i].referTo(processor.getStepSeqPosSource(i));
        values.gridSeqPos[i].referTo(processor.getGridSeqPosSource(i));
    }
    values.scaleTableText.referTo(processor.curScaleTableString);
    values.rootTranspSource.referTo(processor.rootAndRootTranspSource);
    values.darkKnobRange.referTo(processor.darkKnobRange);
    values.presetName.referTo(processor.presetName);

    guiMain = std::make_unique<QvTarvex_GuiMain>(state, this, this, this, values);
    addAndMakeVisible(*guiMain);
    guiMain->setCurScaleString(processor.getCurScaleString());
    guiMain->setTooltipLabelSource(tooltipComponent.getTextValue());

    addChildComponent(blankPanel);
    addChildComponent(keyboard);
    styleStepRecArea();
    // Every opening starts recording at step 1, without an undo step of its own; before the buttons are
    // attached, so their radio group finds no second lit step to switch off through its parameter.
    restartAtStepOne(state, stepRecPrefix);
    setAttachment(state, stepRecPrefix);

    // Above everything but the corner handle: while learn is on it takes right- and control-clicks.
    addAndMakeVisible(learnGuard);
    learnGuard.setLearnClickHandler([this](const juce::MouseEvent& e)
                                    { processor.handleRightClick(e, getLocalBounds()); });

    resizer = std::make_unique<juce::ResizableCornerComponent>(this, &constrainer);
    addAndMakeVisible(*resizer);
    // Its press and release, after its own handling: a drag lays out once a frame.
    resizer->addMouseListener(this, false);
    constrainer.setSizeLimits(minWidth, minHeight, maxWidth, maxHeight);
    constrainer.setFixedAspectRatio((double)aspectRatio);

    // Whatever changes these (a click, undo, a preset or state load, automation), the editor follows on
    // the message thread.
    const auto follow = [this](float) { triggerAsyncUpdate(); };
    stepRecWatch = std::make_unique<juce::ParameterAttachment>(*state.getParameter("midi_steprec"), follow);
    learnWatch = std::make_unique<juce::ParameterAttachment>(*state.getParameter("midi_learn"), follow);
    applyLearnState();

    const auto size = clampStoredSize(processor.getLastWidthHeight());
    setSize(size.x, size.y);
    layoutChildren();
    // Opening is not resizing: the first layout must not rewrite the settings file.
    stopTimer(sizeSaveTimerId);
}

QvtarvexAudioProcessorEditor::~QvtarvexAudioProcessorEditor()
{
    learnWatch.reset();
    stepRecWatch.reset();
    dragFrames.reset();
    if (resizer != nullptr)
        resizer->removeMouseListener(this);
    cancelPendingUpdate();
    // A window closed within the delay keeps the size it was given.
    if (isTimerRunning(sizeSaveTimerId))
        processor.setLastWidthHeight({getWidth(), getHeight()});
    stopTimer(sizeSaveTimerId);
    for (auto& button : stepButtons)
        button.setLookAndFeel(nullptr);
    resizer.reset();
    guiMain.reset();
}

void QvtarvexAudioProcessorEditor::styleStepRecArea()
{
    for (auto& button : stepButtons)
    {
        addChildComponent(button);
        button.setLookAndFeel(&stepRecButtonLookAndFeel);
        button.setClickingTogglesState(true);
        button.setRadioGroupId(123456, juce::sendNotification);
        button.setMouseCursor(juce::MouseCursor::PointingHandCursor);
        button.setColour(juce::TextButton::buttonColourId, stepColour.withAlpha(0.27f));
        button.setColour(juce::TextButton::buttonOnColourId, stepColour);
        button.setColour(juce::TextButton::textColourOffId, stepColour.withAlpha(0.3f));
        button.setColour(juce::TextButton::textColourOnId, stepColour.brighter(0.2f));
    }

    addChildComponent(infoLabel);
    infoLabel.setText("Currently Step Rec is available for Acid, M5816 and Step16 Seq Mode.",
                      juce::dontSendNotification);
    infoLabel.setInterceptsMouseClicks(false, false);
    infoLabel.setJustificationType(juce::Justification::centred);
    infoLabel.setColour(juce::Label::textColourId, stepColour);
}

void QvtarvexAudioProcessorEditor::setLearnClickHandler(QvLearnClickGuard::LearnClick handler)
{
    learnGuard.setLearnClickHandler(std::move(handler));
}

juce::Point<int> QvtarvexAudioProcessorEditor::clampStoredSize(juce::Point<int> size)
{
    if (size.x >= minWidth && size.x <= maxWidth && size.y >= minHeight && size.y <= maxHeight)
        return size;
    // The width decides; the height follows at the ratio and the pair stays within both limits.
    int w = juce::jlimit(minWidth, maxWidth, size.x);
    int h = juce::roundToInt((float)w / aspectRatio);
    if (h < minHeight || h > maxHeight)
    {
        h = juce::jlimit(minHeight, maxHeight, h);
        w = juce::roundToInt((float)h * aspectRatio);
    }
    return {w, h};
}

void QvtarvexAudioProcessorEditor::paint(juce::Graphics& g)
{
    g.fillAll(editorBackground);
}

void QvtarvexAudioProcessorEditor::resized()
{
    // A fast drag brings a size with every pointer move; laying out hundreds of components for each
    // kept the contents behind the pointer for up to a second. The handle moves at once.
    if (cornerHeld && dragFrames != nullptr && getPeer() != nullptr)
    {
        sizePending = true;
        placeResizer();
    }
    else
        layoutChildren();
    startTimer(sizeSaveTimerId, sizeSaveDelayMs);
}

void QvtarvexAudioProcessorEditor::mouseDown(const juce::MouseEvent& e)
{
    if (e.eventComponent != resizer.get())
        return;
    cornerHeld = true;
    dragStartBounds = getBounds();
    dragFrames = std::make_unique<juce::VBlankAttachment>(this, [this] { layoutPendingSize(); });
}

void QvtarvexAudioProcessorEditor::mouseUp(const juce::MouseEvent& e)
{
    if (e.eventComponent != resizer.get())
        return;
    cornerHeld = false;
    dragFrames.reset();
    // The release is where the pointer ended: under load a grow has been seen to stop short of it, so the
    // editor is sized there once more, as the handle sizes it.
    const auto end = dragStartBounds.withSize(dragStartBounds.getWidth() + e.getDistanceFromDragStartX(),
                                              dragStartBounds.getHeight() + e.getDistanceFromDragStartY());
    constrainer.setBoundsForComponent(this, end, false, false, true, true);
    layoutPendingSize();
}

void QvtarvexAudioProcessorEditor::layoutPendingSize()
{
    if (!sizePending)
        return;
    sizePending = false;
    layoutChildren();
}

void QvtarvexAudioProcessorEditor::layoutChildren()
{
    if (guiMain == nullptr || resizer == nullptr)
        return;

    const int w = getWidth(), h = getHeight();
    const auto atLeast2 = [](int v) { return v <= 1 ? 2 : v; };
    const int mx = atLeast2(proportionOfWidth(0.0022f));
    const int my = atLeast2(proportionOfHeight(0.0088f));
    guiMain->setBounds(mx, my, juce::jmax(0, w - 2 * mx), juce::jmax(0, h - 2 * my));

    const bool stepRec = processor.stepRecOn.load();
    if (stepRec)
    {
        const int top = proportionOfHeight(0.545f);
        blankPanel.setBounds(0, top, w, juce::jmax(0, h - top));
        area = getLocalBounds();
        backdrop = blankPanel.getBounds();
        calcKeyboardBounds();
        calcStepButtonBounds();
        keyboard.setBounds(keyboardRect);
        infoLabel.setBounds(labelRect);
        for (int i = 0; i < numSteps; ++i)
            stepButtons[i].setBounds(stepButtonRects[i]);
    }
    for (juce::Component* c :
         {(juce::Component*)&blankPanel, (juce::Component*)&keyboard, (juce::Component*)&infoLabel})
    {
        c->setEnabled(stepRec);
        c->setVisible(stepRec);
    }
    for (auto& button : stepButtons)
    {
        button.setEnabled(stepRec);
        button.setVisible(stepRec);
    }

    learnGuard.setBounds(getLocalBounds());
    placeResizer();
}

void QvtarvexAudioProcessorEditor::placeResizer()
{
    const int b = proportionOfWidth(0.0223f);
    resizer->setBounds(getWidth() - b, getHeight() - b, b, b);
}

void QvtarvexAudioProcessorEditor::applyLearnState()
{
    const bool on = processor.learnMode.load();
    learnGuard.setLearnMode(on);
    if (on != learnStateShown)
    {
        learnStateShown = on;
        guiMain->setMidiLearnState(on);
    }
}

void QvtarvexAudioProcessorEditor::timerCallback(int timerID)
{
    if (timerID != sizeSaveTimerId)
        return;
    stopTimer(sizeSaveTimerId);
    processor.setLastWidthHeight({getWidth(), getHeight()});
}

void QvtarvexAudioProcessorEditor::handleAsyncUpdate()
{
    applyLearnState();
    layoutChildren();
}

void QvtarvexAudioProcessorEditor::buttonClicked(juce::Button* button)
{
    if (button != nullptr)
        commands.buttonClicked(*button);
}
