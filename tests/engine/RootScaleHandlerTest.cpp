/*
 * Tests the root/scale quantiser that getScaledPitchForEngine applies. scaleCases lists each of
 * the 24 scale indices with its name and a 12-entry table of where each interval above the root
 * goes; parseTable turns that space-separated text into ints. setKeys clears all twelve
 * custom-scale buttons and then switches on the listed pitch classes. The tests cover the built-in
 * tables, root transposition, the underscore-joined table text, the custom scale's nearest-key
 * search and override, and clamping.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>
#include "engine/QvRootScaleHandler.h"

namespace
{
struct ScaleCase
{
    int index;
    const char* name;
    const char* table; // where each interval above the root goes
};

// Indices run 0..23 in order, so the last entry is also the value setScale clamps large input to.
const ScaleCase scaleCases[] = {
    {0, "Chromatic", "0 1 2 3 4 5 6 7 8 9 10 11"},
    {1, "Major", "0 0 2 2 4 5 5 7 7 9 9 11"},
    {2, "Double Major", "0 0 1 1 4 5 5 7 7 8 8 11"},
    {3, "Natural Minor", "0 0 2 3 3 5 5 7 8 8 10 10"},
    {4, "Harmonic Minor", "0 0 2 3 3 5 5 7 8 8 11 11"},
    {5, "Melodic Minor", "0 0 2 3 3 5 5 7 7 9 11 11"},
    {6, "Dorian", "0 0 2 3 3 5 5 7 7 9 10 10"},
    {7, "Phrygian", "0 1 1 3 3 5 5 7 8 8 10 10"},
    {8, "Lydian", "0 0 2 2 4 4 6 7 7 9 9 11"},
    {9, "Mixolydian", "0 0 2 2 4 5 5 7 7 9 10 10"},
    {10, "Major Pentatonic", "0 0 2 2 4 4 4 7 7 9 9 9"},
    {11, "Minor Pentatonic", "0 0 0 3 3 5 5 7 7 7 10 10"},
    {12, "Wholetone", "0 0 2 2 4 4 6 6 8 8 10 10"},
    {13, "Altered", "0 1 1 3 3 4 6 6 8 8 10 10"},
    {14, "Blues", "0 0 0 3 3 5 6 7 7 7 10 10"},
    {15, "Flamenco", "0 1 1 4 4 5 5 7 8 8 11 11"},
    {16, "Tritone", "0 1 1 1 4 4 6 6 7 7 10 10"},
    {17, "Gipsy", "0 0 2 3 3 6 6 7 8 8 10 10"},
    {18, "Insen", "0 1 1 5 5 5 7 7 8 8 10 10"},
    {19, "Iwato", "0 1 1 1 5 5 6 6 6 10 10 10"},
    {20, "Ryukyu", "0 0 4 4 4 5 5 7 7 7 11 11"},
    {21, "Octatonic w-h", "0 0 2 3 3 5 6 6 8 9 9 11"},
    {22, "Octatonic h-w", "0 1 3 3 4 6 6 7 7 9 10 10"},
    {23, "Ichikosucho", "0 0 2 2 4 5 6 7 7 9 9 11"},
};

std::vector<int> parseTable(const char* text)
{
    std::vector<int> values;
    for (const auto& token : juce::StringArray::fromTokens(text, " ", ""))
        values.push_back(token.getIntValue());
    return values;
}

void setKeys(QvRootScaleHandler& h, std::initializer_list<int> onKeys)
{
    for (int k = 1; k <= 12; ++k)
        h.setCustomKeyState("customscale_button" + juce::String(k), 0.0f);
    // Key k is button k+1, so pitch class 0 is customscale_button1 and 11 is customscale_button12.
    for (int k : onKeys)
        h.setCustomKeyState("customscale_button" + juce::String(k + 1), 1.0f);
}
} // namespace

TEST(RootScaleHandler, EveryScaleTableQuantisesIntervalsAboveTheRootInEveryOctave)
{
    for (const auto& c : scaleCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QvRootScaleBase::getScaleName(c.index), c.name);
        const auto table = parseTable(c.table);
        ASSERT_EQ(table.size(), 12u);

        for (int root : {0, 5, 11})
        {
            QvRootScaleHandler h;
            h.setRoot(root);
            h.setScale(c.index);
            for (int octaveBase : {36, 48, 72})
                for (int i = 0; i < 12; ++i)
                    EXPECT_EQ(h.getScaledPitchForEngine(octaveBase + root + i),
                              octaveBase + root + table[(size_t)i])
                        << "root " << root << " interval " << i;
        }
    }
}

TEST(RootScaleHandler, DefaultsQuantiseNothingAndPrintTheIdentityText)
{
    QvRootScaleHandler h;
    for (int p = 0; p < 128; ++p)
        EXPECT_EQ(h.getScaledPitchForEngine(p), p);
    // The text pairs each pitch class with its target; with the defaults, every class pairs with
    // itself for both arguments.
    EXPECT_EQ(h.getCurScaleTableString(0), "0_0_1_1_2_2_3_3_4_4_5_5_6_6_7_7_8_8_9_9_10_10_11_11");
    EXPECT_EQ(h.getCurScaleTableString(1), "0_0_1_1_2_2_3_3_4_4_5_5_6_6_7_7_8_8_9_9_10_10_11_11");
}

TEST(RootScaleHandler, RootAndRootTransposeMoveTheInputAsSpecified)
{
    struct Case
    {
        int root, scale;
        bool rootTransp;
        int in, out;
    };
    const Case cases[] = {
        {2, 1, false, 48, 47}, {2, 1, false, 50, 50}, {2, 1, false, 49, 49}, // D major, relative
        {2, 1, true, 48, 50},  {2, 1, true, 49, 50},                         // D major, transposed
        {11, 1, true, 48, 59}, {11, 1, true, 49, 71}, {11, 1, true, 50, 61}, // B major: octave jump
    };
    for (const auto& c : cases)
    {
        QvRootScaleHandler h;
        h.setRoot(c.root);
        h.setScale(c.scale);
        h.setRootTranspFlag(c.rootTransp ? 1.0f : 0.0f);
        EXPECT_EQ(h.getScaledPitchForEngine(c.in), c.out)
            << "root " << c.root << " transp " << c.rootTransp << " in " << c.in;
    }
}

TEST(RootScaleHandler, ScaleTableTextFollowsRootAndScaleButNotRootTranspose)
{
    QvRootScaleHandler h;
    h.setRoot(2);
    h.setScale(1);
    // C is interval 10 above D and goes to 9 above D, which is pitch class 11, so the text starts
    // 0_11.
    const juce::String dMajor = "0_11_1_1_2_2_3_2_4_4_5_4_6_6_7_7_8_7_9_9_10_9_11_11";
    EXPECT_EQ(h.getCurScaleTableString(0), dMajor);
    h.setRootTranspFlag(1.0f);
    EXPECT_EQ(h.getCurScaleTableString(0), dMajor);
}

TEST(RootScaleHandler, CustomScaleSearchesTheNearestKeyAboveFirst)
{
    struct Case
    {
        std::initializer_list<int> keysOn;
        const char* targets; // pitch class 0..11 maps to
    };
    const Case cases[] = {
        {{0}, "0 0 0 0 0 0 0 0 0 0 0 0"},
        {{0, 2}, "0 2 2 2 2 2 2 0 0 0 0 0"}, // F# finds D below at 4 before C above at 6; G finds C above
        {{}, "0 1 2 3 4 5 6 7 8 9 10 11"},   // nothing on: identity
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "0 1 2 3 4 5 6 7 8 9 10 11"},
        {{6}, "6 6 6 6 6 6 6 6 6 6 6 6"},
        {{4, 7}, "4 4 4 4 4 4 7 7 7 7 7 7"}, // 0 finds 4 above at 4; 11 finds 7 below at 4 first
    };
    for (const auto& c : cases)
    {
        QvRootScaleHandler h;
        setKeys(h, c.keysOn);
        const auto expected = parseTable(c.targets);
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(h.getCustomScaleTarget(k), expected[(size_t)k]) << c.targets << " key " << k;
    }
}

TEST(RootScaleHandler, CustomScaleReplacesRootScaleAndTransposeAndKeepsTheOctave)
{
    QvRootScaleHandler h;
    h.setRoot(7);
    h.setScale(3);
    h.setRootTranspFlag(1.0f);
    setKeys(h, {0});
    h.setCustomScaleOn(1.0f);

    // With only key 0 on, 59 (class 11) goes to 48, not 60, so the octave stays the input's. The
    // root of 7, scale 3 and transpose set above have no effect.
    EXPECT_EQ(h.getScaledPitchForEngine(59), 48); // B lands on C of its own octave
    EXPECT_EQ(h.getScaledPitchForEngine(60), 60);
    EXPECT_EQ(h.getCurScaleTableString(1), "0_0_1_0_2_0_3_0_4_0_5_0_6_0_7_0_8_0_9_0_10_0_11_0");

    h.setCustomScaleOn(0.0f);
    EXPECT_NE(h.getScaledPitchForEngine(59), 48);
}

TEST(RootScaleHandler, OutOfRangeInputNeverIndexesOutsideTheMaps)
{
    QvRootScaleHandler h;
    h.setRoot(40);  // clamped to 11
    h.setScale(-3); // clamped to 0
    EXPECT_EQ(h.getRoot(), 11);
    EXPECT_EQ(h.getScale(), 0);
    h.setScale(99);
    EXPECT_EQ(h.getScale(), 23);

    // A negative pitch quantises with a non-negative pitch class in every mode.
    EXPECT_EQ(h.getScaledPitchForEngine(-1), -1);
    h.setRootTranspFlag(1.0f);
    // -13 plus the root 11 is -2, and the chromatic scale leaves it there.
    EXPECT_EQ(h.getScaledPitchForEngine(-13), -2); // raised by the root B first
    setKeys(h, {0});
    h.setCustomScaleOn(1.0f);
    // -1 counts as class 11 in the octave starting at -12, so the single key C sends it down to
    // -12.
    EXPECT_EQ(h.getScaledPitchForEngine(-1), -12);

    h.setCustomKeyState("customscale_button13", 1.0f); // not a key
    h.setCustomKeyState("customscale_buttonx", 1.0f);
    // Neither name is one of the twelve buttons, so only key 0 stays on and class 5 still maps to
    // 0.
    EXPECT_EQ(h.getCustomScaleTarget(5), 0);
}
