/*
 * Checks how the popup slider turns a value into display text for each display mode and sync flag.
 * It also checks that the free-running rate text never claims a faster rate than the generator's
 * own rate function returns for the same value.
 */
#include <gtest/gtest.h>
#include "engine/QvLfoUnit.h"
#include "gui/QvPopupSlider.h"

TEST(QvPopupSlider, ValueTextByModeAndSync)
{
    const struct
    {
        int mode;
        bool synced;
        double value;
        const char* text;
    } cases[] = {
        {QvPopupSlider::percentage, false, 0.5, "50 %"},
        {QvPopupSlider::percentage, false, 1.0, "100 %"},
        {QvPopupSlider::percentage, false, 0.999, "99 %"},
        {QvPopupSlider::percentage, false, 0.0, "0 %"},
        {QvPopupSlider::lfoRate, true, 0.0, "8Bar"},
        {QvPopupSlider::lfoRate, true, 0.5, "1/4D"},
        {QvPopupSlider::lfoRate, true, 0.999, "1/32"},
        {QvPopupSlider::lfoRate, true, 1.0, "1/32T"},
        {QvPopupSlider::lfoRate, true, 1.5, "none"},
        // The generator's own rate, 0.1 x 200^v Hz, floored to three decimals (0.49, not 0.211, at 0.3).
        {QvPopupSlider::lfoRate, false, 0.0, "0.1 Hz"},
        {QvPopupSlider::lfoRate, false, 0.3, "0.49 Hz"},
        {QvPopupSlider::lfoRate, false, 0.5, "1.414 Hz"},
        {QvPopupSlider::lfoRate, false, 1.0, "20 Hz"},
        {QvPopupSlider::noText, false, 0.5, ""},
        {7, true, 0.5, ""},
    };
    // Each row builds a fresh slider, so no mode or sync flag carries over from the previous row.
    // For example, 0.3 gives 0.1 x 200^0.3 = 0.4902 Hz, shown as 0.49 once floored.
    for (const auto& c : cases)
    {
        QvPopupSlider slider;
        slider.displayMode = c.mode;
        slider.synced = c.synced;
        EXPECT_EQ(slider.getTextFromValue(c.value), c.text) << c.mode << " " << c.synced << " " << c.value;
    }
}

TEST(QvPopupSlider, FreeRateTextNeverShowsMoreThanTheLfoPlays)
{
    for (int i = 0; i <= 100; ++i)
    {
        const double v = i / 100.0;
        // The text before the first space is the number, so the unit is dropped before parsing.
        const double shown =
            QvPopupSlider::getLfoRateDisp(v).upToFirstOccurrenceOf(" ", false, false).getDoubleValue();
        const double plays = QvLfoUnit::getFreeRate((float)v);
        EXPECT_LE(shown, plays + 1.0e-9) << v;
        // Flooring to three decimals can put the shown rate at most 0.001 below the played one, so
        // the lower bound allows 0.0011. The 1e-9 on the upper bound only absorbs parse rounding.
        EXPECT_GT(shown, plays - 0.0011) << v;
    }
}
