/*
 * Pins down what the JSON reader accepts and how its nodes answer. `Parse` returns a result
 * holding either the root node or an error message, so each test checks the result before it
 * touches the node. From the root, look-ups by key or index lead to further nodes, and the `As`
 * methods turn these into values. Nothing is shared between the tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Game/JsonNode.h"

using Tollgrove::WordGame::JsonNode;

namespace {

// The text is a `std::string` so that the row with a code 0 keeps all of its 7 bytes.
struct ParseCase {
    std::string text;
    bool ok;
    const char* note;
};

TEST(JsonNode, AcceptsStandardJsonAndTheSaveDialectRefusesTheRest) {
    const ParseCase cases[] = {
        {R"({"a":1,"b":[true,false,null],"c":"x"})", true, "standard"},
        {" \t\r\n[ 1 , -2.5e3 , \"s\" ] \n", true, "white space"},
        {"[True,False,TRUE,fAlSe,NULL]", true, "literals in any case"},
        {std::string("[\"a\0b\"]", 7), true, "code 0 inside a string"},
        {"[\"tab\there\nline\"]", true, "raw control characters"},
        {R"(["\u00e9\ud83d\ude00\n\"\\\/"])", true, "escapes"},
        {"\xEF\xBB\xBF{}", true, "byte-order mark"},
        {"", false, "empty text"},
        {"{", false, "unterminated object"},
        {"[1,]", false, "trailing comma"},
        {"{\"a\" 1}", false, "missing colon"},
        {"{a:1}", false, "unquoted key"},
        {"[\"abc", false, "unterminated string"},
        {R"(["\x"])", false, "invalid escape"},
        {R"(["\u12"])", false, "short unicode escape"},
        {"[01x]", false, "garbage after a number"},
        {"[-]", false, "sign without digits"},
        {"[1.]", false, "fraction without digits"},
        {"{} {}", false, "two values"},
        {"[tru]", false, "unknown literal"},
    };
    for (const ParseCase& c : cases) {
        Engine::Result<JsonNode> result = JsonNode::Parse(c.text);
        EXPECT_EQ(static_cast<bool>(result), c.ok) << c.note << ": " << (result ? "parsed" : result.error().message);
        // Every refusal has to name a byte position, even for the empty text.
        if (!c.ok) {
            EXPECT_NE(result.error().message.find("at byte"), std::string::npos) << c.note;
        }
    }
}

TEST(JsonNode, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    // One level of recursion for each of these brackets could use up the stack. The message must
    // speak of depth and not of a missing bracket, which shows that the limit stopped the reader.
    std::string deep(1'000'000, '[');
    Engine::Result<JsonNode> result = JsonNode::Parse(deep);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error().message.find("too deep"), std::string::npos);

    // Both texts are properly closed, so depth alone decides: exactly `kMaxDepth` arrays pass, one
    // more is refused.
    std::string limit = std::string(JsonNode::kMaxDepth, '[') + std::string(JsonNode::kMaxDepth, ']');
    EXPECT_TRUE(JsonNode::Parse(limit));
    std::string over = "[" + limit + "]";
    EXPECT_FALSE(JsonNode::Parse(over));
}

TEST(JsonNode, LookupsAreTotal) {
    // The code 0 is added as a character, since a raw literal containing it would be cut off
    // there. The repeated key shows that the later value wins.
    Engine::Result<JsonNode> result =
        JsonNode::Parse(std::string(R"({"list":[1,"two",[3]],"text":"a)") + '\0' + R"(b","dup":1,"dup":2})");
    ASSERT_TRUE(result) << result.error().message;
    const JsonNode& root = *result;
    EXPECT_EQ(root["list"].Count(), 3u);
    EXPECT_EQ(root["list"].At(1).AsText(), "two");
    EXPECT_EQ(root["list"].At(2).At(0).AsInt(), 3);
    EXPECT_EQ(root["text"].AsText(), std::string_view("a\0b", 3));
    EXPECT_EQ(root["dup"].AsInt(), 2);

    // A missing key gives an empty node, and looking further into that gives an empty node again,
    // so a chain needs no checks on the way. Its values are "", 0, false and an empty list.
    const JsonNode& missing = root["nothing"]["deeper"].At(7);
    EXPECT_EQ(missing.GetKind(), JsonNode::Kind::Empty);
    EXPECT_EQ(missing.AsText(), "");
    EXPECT_EQ(missing.AsInt(), 0);
    EXPECT_FALSE(missing.AsBool());
    EXPECT_TRUE(missing.AsArray().empty());
    EXPECT_EQ(root["list"].At(99).AsInt(), 0);
    // Asking a node for the wrong kind also gives the empty value instead of failing.
    EXPECT_TRUE(root["text"].AsArray().empty());
    EXPECT_EQ(root.AsText(), "");
}

struct ScalarCase {
    const char* json;
    int asInt;
    bool asBool;
};

TEST(JsonNode, ReadsScalarsAsIntegerAndBoolean) {
    // An integer is read only if the whole text is one that fits an `int`; otherwise the result is
    // 0, without rounding or clamping: 1.5, 1e3 and 2147483648 all give 0. As a boolean, null, the
    // empty string and "false" in any case are false, and the other rows are true, even "no".
    const ScalarCase cases[] = {
        {"42", 42, true},           {"-2", -2, true},
        {"\"+7\"", 7, true},        {"\"12a\"", 0, true},
        {"1.5", 0, true},           {"1e3", 0, true},
        {"2147483647", 2147483647, true}, {"-2147483648", -2147483647 - 1, true},
        {"2147483648", 0, true},    {"99999999999999999999", 0, true},
        {"True", 0, true},          {"False", 0, false},
        {"\"tRuE\"", 0, true},      {"\"FALSE\"", 0, false},
        {"\"\"", 0, false},         {"\"no\"", 0, true},
        {"null", 0, false},         {"\"-\"", 0, true},
    };
    for (const ScalarCase& c : cases) {
        // Each scalar is wrapped in an array and read back as element 0.
        std::string text = std::string("[") + c.json + "]";
        Engine::Result<JsonNode> result = JsonNode::Parse(text);
        ASSERT_TRUE(result) << c.json << ": " << result.error().message;
        EXPECT_EQ(result->At(0).AsInt(), c.asInt) << c.json;
        EXPECT_EQ(result->At(0).AsBool(), c.asBool) << c.json;
    }
}

}  // namespace
