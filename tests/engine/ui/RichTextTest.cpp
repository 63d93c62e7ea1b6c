/*
 * Feeds marked-up strings through the rich text functions and compares the visible text, the
 * character count, the typed-out prefixes and the styled runs with expected values. The same tag
 * rules underlie them: a recognised tag takes no visible space, and anything else in angle
 * brackets stays as plain text. Nothing is shared between the tests, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace {

using engine::TypedPrefix;
using engine::VisibleLength;
using engine::VisibleText;

TEST(RichTextTest, TagsAreNotVisibleButOtherAngleBracketsAre) {
    struct Case {
        const char* text;
        const char* visible;
    };
    // Unknown names, a colour that is not hex, a zero size, a stray closing tag and an unfinished
    // "<b" all stay visible. An opening tag that is never closed is still hidden.
    const Case cases[] = {
        {"<b>Go</b> now", "Go now"},
        {"<color=#FF8800>Cash</color>: <size=30>$</size>", "Cash: $"},
        {"<color=\"#00FF0080\">x</color>", "x"},
        {"<i><b>both</b></i>", "both"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"<foo>bar</foo>", "<foo>bar</foo>"},
        {"<color=orange>x</color>", "<color=orange>x</color>"},
        {"<size=0>x</size>", "<size=0>x</size>"},
        {"</b>stray", "</b>stray"},
        {"<b>never closed", "never closed"},
        {"<b", "<b"},
    };
    for (const Case& c : cases) EXPECT_EQ(VisibleText(c.text), c.visible) << c.text;
}

TEST(RichTextTest, CharactersAreCountedAsCodePoints) {
    // The escaped pair C3 A9 is one character in UTF-8, so six bytes count as five and a prefix of
    // two is three bytes long.
    EXPECT_EQ(VisibleLength("h\xC3\xA9llo"), 5u);
    EXPECT_EQ(TypedPrefix("h\xC3\xA9llo", 2), "h\xC3\xA9");
}

TEST(RichTextTest, TypingKeepsTagsWholeAndClosesThoseStillOpen) {
    const char* text = "Find <color=#FF0000>the <b>red</b></color> key";
    struct Case {
        size_t count;
        const char* typed;
    };
    // The text shows 16 characters. Count 10 ends after the r of "red", inside both tags, so both
    // closers are added, innermost first. Counts past the end return the whole text.
    const Case cases[] = {
        {0, ""},
        {5, "Find "},
        {6, "Find <color=#FF0000>t</color>"},
        {10, "Find <color=#FF0000>the <b>r</b></color>"},
        {12, "Find <color=#FF0000>the <b>red</b></color>"},
        {13, "Find <color=#FF0000>the <b>red</b></color> "},
        {16, text},
        {100, text},
    };
    for (const Case& c : cases) EXPECT_EQ(TypedPrefix(text, c.count), c.typed) << c.count;
    EXPECT_EQ(VisibleLength(text), 16u);
}

TEST(RichTextTest, RunsCarryTheStylesInForce) {
    const auto runs = engine::ParseRichText("a<b>b<color=#00FF00>c</color></b><size=20>d</size>");
    // A new run starts wherever the style changes, and nested tags add up: "c" is bold and green,
    // while "d" has lost both and has just its size.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].bold);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_FALSE(runs[1].color.has_value());
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[2].color, engine::Color::Green());
    EXPECT_EQ(runs[3].text, "d");
    EXPECT_FALSE(runs[3].bold);
    EXPECT_EQ(runs[3].size, 20);
}

}  // namespace
