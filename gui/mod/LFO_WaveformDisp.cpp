/*
 * Draws an LFO's wave as a stroked line, with a dot and a 2.5 times larger glow around it. Changes
 * to the phase Value schedule handleAsyncUpdate, which places the dot. For the five table waves it
 * looks the dot up in 2048-point tables of fractions; for the random wave it places the dot from
 * the phase and the output Value and rebuilds the line each time. calcWaveformPath builds the line
 * in pixels on resize and on a wave change, and fullRepaintDue chooses between a whole repaint and
 * a repaint of only the glow's old and new area.
 */
#include "gui/mod/LFO_WaveformDisp.h"

namespace
{
/** The quadratic Bezier with control values a, b, c at t. */
float bezier(float a, float b, float c, float t)
{
    // The standard quadratic Bezier: t = 0 gives a, t = 1 gives c.
    const float u = 1.0f - t;
    return a * u * u + b * 2.0f * t * u + c * t * t;
}
} // namespace

LFO_WaveformDisp::LFO_WaveformDisp()
{
    makeLfoTable();
    setOpaque(true);
    triggerAsyncUpdate();
}

LFO_WaveformDisp::~LFO_WaveformDisp()
{
    cancelPendingUpdate();
    phaseValue.removeListener(this);
}

void LFO_WaveformDisp::makeLfoTable()
{
    // Drawing shapes of the display alone, in fractions of its size; the engine's tables differ.
    constexpr float k1 = 0.86f / 1024.0f, k2 = 0.86f / 2048.0f;
    for (int i = 0; i < numPoints; ++i)
    {
        // t runs from 0 at i = 0 to exactly 1 at i = 2047.
        const float t = (float)i / (float)(numPoints - 1);
        const auto at = (size_t)i;
        // The middle control value lies halfway between the ends, so x grows linearly from 0.03 to
        // 0.97, matching the path's left and right edges.
        xTable[at] = bezier(0.03f, 0.5f, 0.97f, t);
        // The same curve as the drawn sine: at t = 0.5 it gives 0.93 * 0.25 - 0.75 * 0.5 + 0.93 *
        // 0.25 = 0.09.
        yTables[0][at] = bezier(0.93f, -0.75f, 0.93f, t);
        // The triangle rises from 0.93 to about 0.071 at i = 1023, then falls from 0.07 at i =
        // 1024 back to about 0.929.
        yTables[1][at] = i < 1024 ? 0.93f - (float)i * k1 : 0.07f + (float)(i - 1024) * k1;
        // Up runs from 0.93 at i = 0 to about 0.070 at i = 2047; Down is its mirror.
        yTables[2][at] = 0.93f - (float)i * k2;
        yTables[3][at] = 0.07f + (float)i * k2;
        // The square sits at the top for the first half and at the bottom for the second, as its
        // drawn path does.
        yTables[4][at] = i < 1024 ? 0.07f : 0.93f;
    }
}

void LFO_WaveformDisp::setPhaseSource(const juce::Value& source)
{
    phaseValue.removeListener(this);
    phaseValue.referTo(source);
    phaseValue.addListener(this);
}

void LFO_WaveformDisp::setCurOutValSource(const juce::Value& source)
{
    outputValue.referTo(source);
}

void LFO_WaveformDisp::setWaveformIndex(int index)
{
    if (index == waveIndex)
        return;
    waveIndex = index;
    calcWaveformPath();
    // The line has changed, so the dot update must repaint everything and also place the dot on
    // the new wave.
    fullRepaintDue = true;
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void LFO_WaveformDisp::calcWaveformPath()
{
    // These are the same fractions as the tables, so the dot lands on the drawn line.
    const float left = getPropWidthFloat(0.03f), centre = getPropWidthFloat(0.5f);
    const float right = getPropWidthFloat(1.0f) - getPropWidthFloat(0.03f);
    const float top = getPropHeightFloat(0.07f), bottom = getPropHeightFloat(0.93f);

    if (juce::isPositiveAndBelow(waveIndex, randomWave + 1))
        wavePath.clear();
    switch (waveIndex)
    {
        case 0:
            wavePath.startNewSubPath(left, bottom);
            wavePath.quadraticTo(centre, getPropHeightFloat(-0.75f), right, bottom);
            break;
        case 1:
            wavePath.startNewSubPath(left, bottom);
            wavePath.lineTo(centre, top);
            wavePath.lineTo(right, bottom);
            break;
        case 2:
            wavePath.startNewSubPath(left, bottom);
            wavePath.lineTo(right, top);
            break;
        case 3:
            wavePath.startNewSubPath(left, top);
            wavePath.lineTo(right, bottom);
            break;
        case 4:
            wavePath.startNewSubPath(left, top);
            wavePath.lineTo(centre, top);
            wavePath.lineTo(centre, bottom);
            wavePath.lineTo(right, bottom);
            break;
        default:
            break; // the random wave draws its level at the dot update; other indices keep the old line
    }
    // The stroke never gets thinner than 0.6 px.
    strokeWidth = juce::jmax(0.6f, getPropWidthFloat(0.025f));
}

void LFO_WaveformDisp::resized()
{
    calcWaveformPath();
    width = getPropWidthFloat(1.0f);
    height = getPropHeightFloat(1.0f);
    dotRadius = juce::jmax(1.0f, getPropWidthFloat(0.04f));
    fullRepaintDue = true;
}

void LFO_WaveformDisp::valueChanged(juce::Value&)
{
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void LFO_WaveformDisp::handleAsyncUpdate()
{
    // The phase arrives as text; a non-finite value puts the dot at the wave's start.
    float phase = phaseValue.toString().getFloatValue();
    if (!std::isfinite(phase))
        phase = 0.0f;
    // The old glow area is kept so a partial repaint can cover both where the dot was and where it
    // is now.
    const auto oldGlow = glowPath.getBounds();
    dotPath.clear();
    glowPath.clear();
    dotCentre.reset();

    if (juce::isPositiveAndBelow(waveIndex, numTableWaves))
    {
        // A phase outside 0..1 would index past the tables: it is held at their ends.
        const int j = juce::jlimit(0, numPoints - 1, (int)((float)(numPoints - 1) * phase));
        dotCentre =
            juce::Point<float>{xTable[(size_t)j] * width, yTables[(size_t)waveIndex][(size_t)j] * height};
    }
    else if (waveIndex == randomWave)
    {
        // The random output lies in 0.5..1: the level runs from the bottom edge to the top edge.
        const float output = outputValue.toString().getFloatValue();
        // For example, an output of 0.75 gives cy = 0.5 * height, 1 gives the top edge and 0.5
        // gives the bottom edge.
        const float cy = 2.0f * (1.0f - output) * height;
        dotCentre = juce::Point<float>{phase * width, cy};
        wavePath.clear();
        wavePath.startNewSubPath(0.0f, cy);
        wavePath.lineTo(width, cy);
        // The level line has moved, so the dot's area alone is not enough to repaint.
        fullRepaintDue = true;
    }

    if (dotCentre.hasValue())
    {
        const auto c = *dotCentre;
        // A full turn from 0 to 2 pi makes a circle of dotRadius.
        dotPath.addCentredArc(c.x, c.y, dotRadius, dotRadius, 0.0f, 0.0f, juce::MathConstants<float>::twoPi,
                              true);
        dotPath.closeSubPath();
        glowPath = dotPath;
        // Scaling about the centre keeps the glow concentric with the dot, at 2.5 times its
        // radius.
        glowPath.applyTransform(juce::AffineTransform::scale(2.5f, 2.5f, c.x, c.y));
    }

    if (fullRepaintDue)
        repaint();
    else if (glowPath.getBounds() != oldGlow)
        repaint(oldGlow.getUnion(glowPath.getBounds()).getSmallestIntegerContainer().expanded(1));
    fullRepaintDue = false;
}

void LFO_WaveformDisp::paint(juce::Graphics& g)
{
    // Layers from back to front: background, tinted panel, wave line, glow, and dot, so the dot is
    // drawn on top.
    g.fillAll(mainBgColor_);
    g.setColour(baseColour.withAlpha(0.135f));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 4.0f);
    g.setColour(baseColour.withAlpha(0.7f));
    g.strokePath(wavePath, juce::PathStrokeType(strokeWidth));
    g.setColour(baseColour.withAlpha(0.18f).brighter(0.6f));
    g.fillPath(glowPath);
    g.setColour(baseColour.brighter(0.5f));
    g.fillPath(dotPath);
}
