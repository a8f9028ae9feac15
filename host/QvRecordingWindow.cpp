/*
 * Stands in for a desktop window where there is no display. Its Peer keeps the window bounds in
 * memory and, instead of asking a system to repaint, adds each requested area, clipped to the
 * window, to the window's pending list and then calls onRepaintAsked. Painting happens only on
 * demand: paintPending takes the pending areas and renders them through the peer into a software
 * image, while paintAll renders the whole bounds. resized keeps the content filling the window and
 * makes a fresh, cleared image whenever the size is nonzero.
 */
#include "host/QvRecordingWindow.h"

/** A peer with no native window: it keeps the asked areas for the window to paint. */
class QvRecordingWindow::Peer : public juce::ComponentPeer
{
public:
    Peer(QvRecordingWindow& w, int styleFlags)
        : juce::ComponentPeer(w, styleFlags)
        , window(w)
    {
    }

    void* getNativeHandle() const override { return nullptr; }
    void setVisible(bool) override {}
    void setTitle(const juce::String&) override {}
    // Stores the new bounds and notifies the component, so the window's own resized runs just as
    // it would for a native window.
    void setBounds(const juce::Rectangle<int>& newBounds, bool) override
    {
        bounds = newBounds;
        handleMovedOrResized();
    }
    juce::Rectangle<int> getBounds() const override { return bounds; }
    // Global coordinates are the local ones offset by the window position, since there is no frame
    // between them.
    juce::Point<float> localToGlobal(juce::Point<float> p) override
    {
        return p + bounds.getPosition().toFloat();
    }
    juce::Point<float> globalToLocal(juce::Point<float> p) override
    {
        return p - bounds.getPosition().toFloat();
    }
    void setMinimised(bool) override {}
    bool isMinimised() const override { return false; }
    void setFullScreen(bool) override {}
    bool isFullScreen() const override { return false; }
    void setIcon(const juce::Image&) override {}
    bool contains(juce::Point<int> p, bool) const override { return bounds.withZeroOrigin().contains(p); }
    OptionalBorderSize getFrameSizeIfPresent() const override
    {
        return OptionalBorderSize{juce::BorderSize<int>()};
    }
    juce::BorderSize<int> getFrameSize() const override { return {}; }
    bool setAlwaysOnTop(bool) override { return false; }
    void toFront(bool) override {}
    void toBehind(juce::ComponentPeer*) override {}
    bool isFocused() const override { return true; }
    void grabFocus() override {}
    // A component's area is clipped to the window's own area before it is recorded, so nothing
    // outside the image is ever asked to paint.
    void repaint(const juce::Rectangle<int>& area) override
    {
        window.pending.add(area.getIntersection(bounds.withZeroOrigin()));
        if (window.onRepaintAsked != nullptr)
            window.onRepaintAsked();
    }
    // A forced repaint paints whatever is pending straight away.
    void performAnyPendingRepaintsNow() override { window.paintPending(); }
    void setAlpha(float) override {}
    juce::StringArray getAvailableRenderingEngines() override { return {"Software Renderer"}; }
    void textInputRequired(juce::Point<int>, juce::TextInputTarget&) override {}

private:
    QvRecordingWindow& window;
    juce::Rectangle<int> bounds;
};

//==============================================================================
QvRecordingWindow::QvRecordingWindow(juce::Component& c)
    : content(c)
{
    setOpaque(true);
    addAndMakeVisible(content);
    // Sized to the content at origin 0 before addToDesktop, so the peer is created with those
    // bounds and resized gives the content the same size.
    setBounds(content.getBounds().withZeroOrigin());
    addToDesktop(0);
    setVisible(true);
    // Drops the areas asked for while the window was being built, so the first takeRepaints
    // reports only requests made afterward.
    takeRepaints();
}

QvRecordingWindow::~QvRecordingWindow()
{
    removeFromDesktop();
    removeChildComponent(&content);
}

void QvRecordingWindow::resized()
{
    content.setBounds(getLocalBounds());
    // A window with zero width or height keeps its previous image. Each new image starts cleared,
    // so the first paint draws over transparent pixels.
    if (getWidth() > 0 && getHeight() > 0)
        image = juce::Image(juce::Image::ARGB, getWidth(), getHeight(), true, juce::SoftwareImageType());
}

juce::ComponentPeer* QvRecordingWindow::createNewPeer(int styleFlags, void*)
{
    return new Peer(*this, styleFlags);
}

juce::RectangleList<int> QvRecordingWindow::takeRepaints()
{
    auto taken = pending;
    pending.clear();
    return taken;
}

// Returns the pixel area that was asked for, even when paintArea drew nothing because there was no
// peer or no image.
juce::int64 QvRecordingWindow::paintPending()
{
    const auto area = takeRepaints();
    paintArea(area);
    return areaOf(area);
}

void QvRecordingWindow::paintAll()
{
    // Pending areas are discarded because the full paint covers them.
    takeRepaints();
    paintArea(juce::RectangleList<int>(getLocalBounds()));
}

// Summed in 64 bits so that large windows cannot overflow an int; a list of 100x50 and 10x10 gives
// 5100.
juce::int64 QvRecordingWindow::areaOf(const juce::RectangleList<int>& list)
{
    juce::int64 total = 0;
    for (const auto& r : list)
        total += (juce::int64)r.getWidth() * r.getHeight();
    return total;
}

void QvRecordingWindow::paintArea(const juce::RectangleList<int>& area)
{
    // The renderer draws into image, clipped to the given areas, and handlePaint paints the
    // component tree through that clip. If there is nothing to paint, no peer or no image, nothing
    // is drawn.
    auto* peer = getPeer();
    if (area.isEmpty() || peer == nullptr || !image.isValid())
        return;
    juce::LowLevelGraphicsSoftwareRenderer context(image);
    context.clipToRectangleList(area);
    peer->handlePaint(context);
}
