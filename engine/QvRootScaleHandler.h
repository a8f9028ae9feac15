#pragma once

#include "engine/QvRootScaleBase.h"
#include <atomic>
#include <cstdint>

/** Root, scale, root transpose and the custom 12-key scale, and the quantising of a pitch onto them.

    Threads: setRoot and setScale run on the thread that quantises (the render thread in the engine);
    setCustomKeyState, setCustomScaleOn and setRootTranspFlag may run on any thread. The custom map and
    its key mask travel in one atomic word, so a lookup never takes a lock and never sees half a map.
*/
class QvRootScaleHandler : public QvRootScaleBase
{
public:
    QvRootScaleHandler();
    ~QvRootScaleHandler() override = default;

    /** Root pitch class 0..11 (0 = C); clamped. Rebuilds the scale maps. */
    void setRoot(int root) noexcept;
    /** Scale index 0..23; clamped. Rebuilds the scale maps. */
    void setScale(int scale) noexcept;
    int getRoot() const noexcept { return curRoot; }
    int getScale() const noexcept { return curScale; }

    /** "roottransp_onoff": on when value > 0. */
    void setRootTranspFlag(float value) noexcept;
    /** "customscale_onoff": on when value > 0. While on, the custom scale replaces root, scale and root
        transpose. */
    void setCustomScaleOn(float value) noexcept;
    bool isCustomScaleOn() const noexcept { return customScaleOn.load(std::memory_order_relaxed); }

    /** id is one of "customscale_button1" .. "customscale_button12" (key n is pitch class n - 1); the key
        is on when value > 0. Other ids are ignored. */
    void setCustomKeyState(const juce::String& id, float value) noexcept;
    /** Key 0..11 of the custom scale on or off. */
    void setCustomKey(int pitchClass, bool on) noexcept;

    /** The quantised pitch: onto the custom scale when it is on, else onto root and scale (raised by the
        root first when root transpose is on). Works for any int pitch. */
    int getScaledPitchForEngine(int pitch) const noexcept;

    /** The scale-table text: 12 pairs "k_v" joined by "_" for k = 0..11, v the pitch class k is
        quantised to; of the custom map when custom is non-zero, else of the absolute map. */
    juce::String getCurScaleTableString(int custom) const;

    /** The pitch class that key 0..11 of the custom scale maps to. */
    int getCustomScaleTarget(int pitchClass) const noexcept;

private:
    void updateCurScaleFilter() noexcept;
    /** Nearest key that is on in mask, searching up first at each distance; 0 when none is on. */
    static int getNearestActiveKeyPos(int key, std::uint32_t mask) noexcept;
    static std::uint64_t packCustomScale(std::uint32_t mask) noexcept;

    int curRoot = 0, curScale = 0;
    std::atomic<bool> customScaleOn{false}, rootTranspOn{false};
    std::array<int, 12> absScaleFilter{}, relScaleFilter{};
    /** Bits 0..47: the custom map, 4 bits per pitch class; bits 48..59: the key mask. */
    std::atomic<std::uint64_t> customScale{0};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QvRootScaleHandler)
};
