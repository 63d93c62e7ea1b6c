/*
 * Checks that values written by EmitYaml come back from ParseYaml with the same kind, text and
 * quoting, and that broken, too deeply nested or too strongly expanding text gives an error
 * instead of a value. Tests that expect success go through Parse, which records a parse error as a
 * test failure and hands back the value. Tests that expect failure call ParseYaml or ParseYamlFile
 * themselves and look at the result's value, error and errorLine. Numbers and booleans are read
 * back with ReadInt, ReadFloat and ReadBool, which share one ReadContext.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/FieldCodec.h"
#include "engine/core/ReadContext.h"
#include "engine/scene/Yaml.h"

namespace {

using engine::EmitYaml;
using engine::ParseYaml;
using engine::Value;

// Uses EXPECT because gtest's ASSERT macros need a function returning void. After a failed parse
// the caller therefore goes on with a default Value instead of reading an empty optional.
Value Parse(const std::string& text) {
    const engine::YamlResult r = ParseYaml(text);
    EXPECT_TRUE(r.value.has_value()) << r.error << " in:\n" << text;
    return r.value.value_or(Value());
}

TEST(YamlTest, TextSurvivesEmitAndParse) {
    // Each text is a trap for an emitter that writes it plain: indicator characters at the start,
    // a colon and space inside, outer spaces, control characters, or a word that reads as a
    // number, boolean or null.
    const std::string texts[] = {"",
                                 "plain",
                                 "with: colon",
                                 "#not a comment",
                                 "- not an item",
                                 "quote\"s and 'apostrophes'",
                                 "back\\slash",
                                 "line\nbreak",
                                 "  leading and trailing  ",
                                 "true",
                                 "null",
                                 "~",
                                 "123",
                                 "1e5",
                                 "[not, a, list]",
                                 "{not: a map}",
                                 "tab\there",
                                 "ünïcødé 🌿",
                                 "*alias",
                                 "&anchor",
                                 "!tag",
                                 "%directive",
                                 "@at",
                                 "`tick",
                                 "a: b: c"};
    for (const std::string& text : texts) {
        const std::string yaml = EmitYaml(Value::String(text));
        const Value back = Parse(yaml);
        // The kind is checked as well as the text, since an unquoted null or ~ would come back as
        // a null rather than a scalar.
        EXPECT_EQ(back.GetKind(), Value::Kind::Scalar) << yaml;
        EXPECT_EQ(back.Text(), text) << yaml;
    }
    // Text that reads as a number or a keyword when plain must stay text.
    for (const char* text : {"", "true", "false", "null", "~", "123", "-4", "1e5", "0.5"}) {
        const std::string yaml = EmitYaml(Value::String(text));
        // Text() alone would not show the difference: 123 has the same text whether plain or
        // quoted, so only the quoting tells a string from a number.
        EXPECT_TRUE(Parse(yaml).Quoted()) << yaml;
    }
}

TEST(YamlTest, NumbersAndBooleansSurviveEmitAndParse) {
    engine::ReadContext ctx;
    for (int64_t i : {int64_t{0}, int64_t{-5}, std::numeric_limits<int64_t>::max(),
                      std::numeric_limits<int64_t>::min()}) {
        // The full int64_t range is passed so that both extremes are within the limits. For the
        // value 0 only the returned true proves the read, because back already holds 0.
        int64_t back = 0;
        EXPECT_TRUE(engine::ReadInt(back, Parse(EmitYaml(Value::Int(i))), ctx,
                                    std::numeric_limits<int64_t>::min(),
                                    std::numeric_limits<int64_t>::max()));
        EXPECT_EQ(back, i);
    }
    // Compared exactly, so the emitted text must carry enough digits to restore the same double.
    // 0.05f widened to double is about 0.05000000075, and writing it as 0.05 would fail here.
    for (double f : {0.0, 0.1, -2.5e-8, 1e30, static_cast<double>(std::numeric_limits<float>::max()),
                     static_cast<double>(0.05f), 1.0 / 3.0, 60.0}) {
        double back = 0;
        const std::string yaml = EmitYaml(Value::Float(f));
        EXPECT_TRUE(engine::ReadFloat(back, Parse(yaml), ctx)) << yaml;
        EXPECT_EQ(back, f) << yaml;
    }
    for (bool b : {true, false}) {
        // Starts as the opposite value, so a read that leaves it untouched is noticed.
        bool back = !b;
        EXPECT_TRUE(engine::ReadBool(back, Parse(EmitYaml(Value::Bool(b))), ctx));
        EXPECT_EQ(back, b);
    }
    EXPECT_TRUE(Parse(EmitYaml(Value())).IsNull());
    EXPECT_TRUE(ctx.problems.empty());
}

TEST(YamlTest, NestedStructuresSurviveEmitAndParse) {
    // The keys are as awkward as the values: one contains a colon and space, one is empty and one
    // looks like a number. The empty list and the empty map have no children to tell them apart,
    // so their kinds must survive in the text itself.
    Value inner = Value::Map();
    inner.Set("with: colon", Value::String("x"));
    inner.Set("", Value::Int(1));
    inner.Set("123", Value::List({Value::String("a"), Value()}));
    inner.Set("empty list", Value::List());
    inner.Set("empty map", Value::Map());
    Value list = Value::List({inner, Value::List({Value::List({Value::Int(2)})}), Value::Map()});
    Value root = Value::Map();
    root.Set("list", list);
    root.Set("flat", Value::List({Value::Float(1.5), Value::Bool(false)}));

    const std::string yaml = EmitYaml(root);
    const Value back = Parse(yaml);
    // ASSERT rather than EXPECT, because the lines below dereference what Find returns and index
    // into Items().
    ASSERT_TRUE(back.IsMap()) << yaml;
    const Value& backList = *back.Find("list");
    ASSERT_EQ(backList.Items().size(), 3u) << yaml;
    const Value& backInner = backList.Items()[0];
    ASSERT_TRUE(backInner.IsMap()) << yaml;
    EXPECT_EQ(backInner.Find("with: colon")->Text(), "x") << yaml;
    EXPECT_EQ(backInner.Find("")->Text(), "1") << yaml;
    EXPECT_EQ(backInner.Find("123")->Items().size(), 2u) << yaml;
    EXPECT_TRUE(backInner.Find("123")->Items()[1].IsNull()) << yaml;
    EXPECT_TRUE(backInner.Find("empty list")->IsList()) << yaml;
    EXPECT_TRUE(backInner.Find("empty list")->Items().empty()) << yaml;
    EXPECT_TRUE(backInner.Find("empty map")->IsMap()) << yaml;
    // The second item is [[2]], so three index steps lead to the number: the outer list, the list
    // inside it, then the scalar.
    EXPECT_EQ(backList.Items()[1].Items()[0].Items()[0].Text(), "2") << yaml;
    EXPECT_TRUE(backList.Items()[2].IsMap()) << yaml;
    EXPECT_EQ(back.Find("flat")->Items()[1].Text(), "false") << yaml;
}

TEST(YamlTest, ParseKeepsLinesAndQuoting) {
    const Value v = Parse(R"(# a comment
name: Player
list:
  - 1
  - 'single'
  - "double"
  - ~
  - null
  - "null"
  -
map: {a: 1,
  b: [x, y]}
)");
    ASSERT_TRUE(v.IsMap());
    EXPECT_EQ(v.Find("name")->line, 2);
    const auto& items = v.Find("list")->Items();
    // The bare dash at the end of the list counts as an item too, and reads as null just as ~ and
    // null do.
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].line, 4);
    EXPECT_FALSE(items[0].Quoted());
    EXPECT_TRUE(items[1].Quoted());
    EXPECT_EQ(items[1].Text(), "single");
    EXPECT_TRUE(items[2].Quoted());
    EXPECT_TRUE(items[3].IsNull());
    EXPECT_TRUE(items[4].IsNull());
    EXPECT_EQ(items[5].GetKind(), Value::Kind::Scalar);
    EXPECT_EQ(items[5].Text(), "null");
    EXPECT_TRUE(items[6].IsNull());
    EXPECT_EQ(v.Find("map")->Find("b")->line, 12);
    EXPECT_EQ(v.Find("map")->Find("b")->Items()[1].Text(), "y");
}

TEST(YamlTest, BrokenTextIsAnErrorWithItsLine) {
    struct Case {
        const char* text;
        int line;
        const char* error;
    };
    // A line of 0 means that the exact line is left open and only has to be above 0. The texts are
    // a flow list that is not closed, a repeated key, an item indented less than its sibling, an
    // unclosed quote and a list used as a key.
    const Case cases[] = {
        {"a: 1\nb: [1, 2\n", 0, ""},  {"a: 1\nb: 2\na: 3\n", 3, "duplicate key \"a\""},
        {"a:\n  - 1\n - 2\n", 0, ""}, {"a: \"unterminated\n", 0, ""},
        {"[1, 2]: x\n", 1, ""},
    };
    for (const Case& c : cases) {
        const engine::YamlResult r = ParseYaml(c.text);
        EXPECT_FALSE(r.value.has_value()) << c.text;
        EXPECT_FALSE(r.error.empty()) << c.text;
        EXPECT_GT(r.errorLine, 0) << c.text;
        if (c.line > 0) {
            EXPECT_EQ(r.errorLine, c.line) << c.text;
        }
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

TEST(YamlTest, DeepNestingIsRefusedNotACrash) {
    // The brackets balance, so depth is the only thing wrong with the text. A parser that recursed
    // once per level without a limit could run out of stack here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const engine::YamlResult r = ParseYaml(deep);
    EXPECT_FALSE(r.value.has_value());
    EXPECT_FALSE(r.error.empty());
}

// An alias copies its anchor's value; nesting them would make a small file ask for gigabytes, so copying
// is bounded and such a file is an error on the line where the allowance ran out.
TEST(YamlTest, AliasesCopyTheirAnchorsWithinABound) {
    // Comparing the emitted text of both values compares the whole copied subtree at once.
    const Value v = Parse("a: &x [1, {b: 2}]\nc: *x\n");
    EXPECT_EQ(EmitYaml(*v.Find("c")), EmitYaml(*v.Find("a")));

    std::string bomb = "a: &a [lol, lol, lol, lol, lol, lol, lol, lol, lol]\n";
    for (char level = 'b'; level <= 'i'; ++level) {
        bomb += std::string(1, level) + ": &" + level + " [";
        // level - 1 is an int after promotion, so it is cast back to char to append the letter of
        // the previous anchor.
        for (int i = 0; i < 9; ++i) bomb += std::string(i ? ", *" : "*") + static_cast<char>(level - 1);
        bomb += "]\n";
    }
    const engine::YamlResult r = ParseYaml(bomb);
    EXPECT_FALSE(r.value.has_value());
    EXPECT_EQ(r.error, "anchors and aliases copy more than 1048576 nodes and characters");
    EXPECT_EQ(r.errorLine, 6);

    // The anchor is a single character, so 10001 copies stay far below the size limit and only the
    // limit on the number of aliases can be what refuses the text.
    std::string many = "a: &a 1\nb: [";
    for (int i = 0; i < 10001; ++i) many += i ? ", *a" : "*a";
    EXPECT_EQ(ParseYaml(many + "]\n").error, "more than 10000 aliases");
}

// A failed parse would also leave Parse with a default Value, so the check inside Parse is what
// proves that empty text is accepted.
TEST(YamlTest, EmptyTextIsNull) {
    EXPECT_TRUE(Parse("").IsNull());
    EXPECT_TRUE(Parse("# only a comment\n").IsNull());
}

TEST(YamlTest, MissingFileIsAnError) {
    // The part after the colon is the system's own wording for a missing file, so this check
    // depends on the platform's message text.
    const engine::YamlResult r = engine::ParseYamlFile("/no/such/file.yaml");
    EXPECT_FALSE(r.value.has_value());
    EXPECT_EQ(r.error, "cannot read the file: No such file or directory");
}

}  // namespace
