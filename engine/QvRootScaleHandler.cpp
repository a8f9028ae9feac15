/*
 * Quantises pitches onto either a root-and-scale pair or a user-chosen set of keys. Root and scale
 * changes rebuild two 12-entry maps, one indexed by absolute pitch class and one by interval above
 * the root, so each lookup is one array read plus octave arithmetic. The custom keys share one
 * 64-bit atomic with their precomputed nearest-key map, and each key change swaps in a whole new
 * word.
 */
#include "engine/QvRootScaleHandler.h"
#include "engine/QvAtomicParam.h"

namespace
{
constexpr int maskShift = 48;
constexpr std::uint32_t allKeys = 0xfff;
} // namespace

QvRootScaleHandler::QvRootScaleHandler()
{
    // With all 12 keys on, the custom map is the identity, as it is with no key on; a pitch moves
    // only when some but not all keys are on.
    customScale.store(packCustomScale(allKeys));
    updateCurScaleFilter();
}

void QvRootScaleHandler::setRoot(int root) noexcept
{
    curRoot = juce::jlimit(0, 11, root);
    updateCurScaleFilter();
}

void QvRootScaleHandler::setScale(int scale) noexcept
{
    curScale = juce::jlimit(0, numScales - 1, scale);
    updateCurScaleFilter();
}

void QvRootScaleHandler::setRootTranspFlag(float value) noexcept
{
    rootTranspOn.store(value > 0.0f, std::memory_order_relaxed);
}

void QvRootScaleHandler::setCustomScaleOn(float value) noexcept
{
    customScaleOn.store(value > 0.0f, std::memory_order_relaxed);
}

void QvRootScaleHandler::setCustomKeyState(const juce::String& id, float value) noexcept
{
    static const juce::String prefix("customscale_button");
    if (!id.startsWith(prefix))
        return;
    const auto number = id.substring(prefix.length());
    // Example: "customscale_button12" leaves "12" and key 11; a suffix of 0 or 13, one with a sign
    // or letter, or none at all is dropped.
    if (!number.containsOnly("0123456789") || number.isEmpty())
        return;
    const int key = number.getIntValue() - 1;
    if (key >= 0 && key < 12)
        setCustomKey(key, value > 0.0f);
}

void QvRootScaleHandler::setCustomKey(int pitchClass, bool on) noexcept
{
    jassert(pitchClass >= 0 && pitchClass < 12);
    auto word = customScale.load(std::memory_order_relaxed);
    // When another thread changed the word in between, compare_exchange_weak reloads it into word
    // and the mask is rebuilt from that, so concurrent key changes never drop each other's keys.
    for (;;)
    {
        auto mask = (std::uint32_t)(word >> maskShift) & allKeys;
        mask = on ? (mask | (1u << pitchClass)) : (mask & ~(1u << pitchClass));
        if (customScale.compare_exchange_weak(word, packCustomScale(mask), std::memory_order_relaxed))
            return;
    }
}

int QvRootScaleHandler::getNearestActiveKeyPos(int key, std::uint32_t mask) noexcept
{
    // Distance 6 reaches every pitch class around the circle, so any non-empty mask is found; at
    // equal distance the key above wins. Example: with keys 0 and 7 on, key 3 gets 0 and key 4
    // gets 7.
    for (int d = 1; d <= 6; ++d)
    {
        const int above = (key + d) % 12;
        if ((mask >> above) & 1u)
            return above;
        const int below = qvPositiveMod(key - d, 12);
        if ((mask >> below) & 1u)
            return below;
    }
    return 0;
}

std::uint64_t QvRootScaleHandler::packCustomScale(std::uint32_t mask) noexcept
{
    std::uint64_t word = (std::uint64_t)mask << maskShift;
    for (int k = 0; k < 12; ++k)
    {
        // No key on leaves the map the identity: nothing is quantised.
        const int target = (mask == 0 || ((mask >> k) & 1u)) ? k : getNearestActiveKeyPos(k, mask);
        word |= (std::uint64_t)target << (4 * k);
    }
    return word;
}

int QvRootScaleHandler::getCustomScaleTarget(int pitchClass) const noexcept
{
    const auto word = customScale.load(std::memory_order_relaxed);
    return (int)((word >> (4 * qvPositiveMod(pitchClass, 12))) & 0xf);
}

void QvRootScaleHandler::updateCurScaleFilter() noexcept
{
    const auto& table = getScaleTable(curScale);
    for (int i = 0; i < 12; ++i)
    {
        // The interval table is rotated by the root: with root 2, if entry 1 of the table is 0,
        // pitch class 3 maps to 2.
        absScaleFilter[(size_t)((curRoot + i) % 12)] = (curRoot + table[(size_t)i]) % 12;
        relScaleFilter[(size_t)i] = table[(size_t)i];
    }
}

int QvRootScaleHandler::getScaledPitchForEngine(int pitch) const noexcept
{
    if (customScaleOn.load(std::memory_order_relaxed))
        return 12 * qvFloorDiv(pitch, 12) + getCustomScaleTarget(pitch);

    if (rootTranspOn.load(std::memory_order_relaxed))
    {
        // With root transpose the root is added before the absolute map, so the pitch is raised by
        // the root, then snapped.
        const int d = pitch + curRoot;
        return 12 * qvFloorDiv(d, 12) + absScaleFilter[(size_t)qvPositiveMod(d, 12)];
    }

    // The pitch is measured from the root and snapped with the relative map, and the root is added
    // back.
    const int r = pitch - curRoot;
    return curRoot + 12 * qvFloorDiv(r, 12) + relScaleFilter[(size_t)qvPositiveMod(r, 12)];
}

juce::String QvRootScaleHandler::getCurScaleTableString(int custom) const
{
    juce::StringArray parts;
    for (int k = 0; k < 12; ++k)
    {
        parts.add(juce::String(k));
        parts.add(juce::String(custom != 0 ? getCustomScaleTarget(k) : absScaleFilter[(size_t)k]));
    }
    return parts.joinIntoString("_");
}
