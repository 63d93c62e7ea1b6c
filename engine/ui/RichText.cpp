/*
 * Tokenize cuts the source into visible characters and accepted tags, and the public functions all
 * work from those tokens, so parsing, counting and typing agree on what a tag is. ReadTag judges a
 * tag by its own text; Tokenize adds the rule that a closing tag needs an open one of its kind.
 * ParseRichText and TypedPrefix rely on that rule when they erase the matching open tag without
 * checking that it was found. Tokens hold views into the source, which must outlive them.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace engine {
namespace {

// The order must match kTagNames, since ReadTag and Closer convert between index and kind.
enum class TagKind { Bold, Italic, Color, Size };

constexpr std::string_view kTagNames[] = {"b", "i", "color", "size"};

// One piece of the source: a visible character (its UTF-8 bytes), or a tag that opens or closes a style.
struct Token {
    std::string_view raw;
    bool isTag = false;
    bool closes = false;
    TagKind kind = TagKind::Bold;
    Color color;
    float size = 0;
};

// Bytes of the form 10xxxxxx continue a character, so the two bytes C3 A9 count as one. The result
// is at least 1, which keeps Tokenize moving even on malformed UTF-8.
size_t CodePointLength(std::string_view text, size_t at) {
    size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

// Reads the tag that starts at `text[at]` ('<'); false when it is not a tag of the markup.
bool ReadTag(std::string_view text, size_t at, Token& token) {
    // The '>' may belong to a later tag: in "a < b <i>" the first body is " b <i", which matches
    // no name, so that '<' stays plain text.
    const size_t close = text.find('>', at);
    if (close == std::string_view::npos) return false;
    std::string_view body = text.substr(at + 1, close - at - 1);
    token.raw = text.substr(at, close - at + 1);
    token.isTag = true;
    token.closes = !body.empty() && body.front() == '/';
    if (token.closes) body.remove_prefix(1);
    const size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    const std::string_view value =
        eq == std::string_view::npos ? std::string_view() : Unquoted(body.substr(eq + 1));
    for (size_t k = 0; k < std::size(kTagNames); ++k) {
        if (name != kTagNames[k]) continue;
        token.kind = static_cast<TagKind>(k);
        // A closing tag takes no value: "</color>" is accepted, "</color=#FF0000>" is not.
        if (token.closes) return eq == std::string_view::npos;
        switch (token.kind) {
            case TagKind::Bold:
            case TagKind::Italic:
                return eq == std::string_view::npos;
            case TagKind::Color: {
                const std::optional<Color> color = FromHex(value);
                if (color) token.color = *color;
                return color.has_value();
            }
            case TagKind::Size: {
                // The whole value must be a number, so "12px" is refused. Zero is refused too, as
                // a run's size of 0 means the field's own size.
                auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), token.size);
                return ec == std::errc() && end == value.data() + value.size() && token.size > 0;
            }
        }
    }
    return false;
}

// Splits the text into tokens; a closing tag only counts when a tag of its kind is open.
std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::vector<TagKind> open;
    size_t at = 0;
    while (at < text.size()) {
        Token token;
        const bool tag = text[at] == '<' && ReadTag(text, at, token);
        // Searching backwards finds the latest open tag of the kind, so tags may overlap without
        // being properly nested.
        auto matching = std::find(open.rbegin(), open.rend(), token.kind);
        if (tag && !token.closes)
            open.push_back(token.kind);
        else if (tag && matching != open.rend())
            open.erase(std::next(matching).base());
        else
            token = {};
        // A refused tag gives up only its '<' here, and the rest is read again one character at a
        // time, so "<x>" becomes three visible characters.
        if (!token.isTag) token.raw = text.substr(at, CodePointLength(text, at));
        at += token.raw.size();
        tokens.push_back(token);
    }
    return tokens;
}

std::string Closer(TagKind kind) {
    return "</" + std::string(kTagNames[static_cast<int>(kind)]) + ">";
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Token> open;
    // Rebuilt from the open tags in order, so an inner colour or size overrides an outer one, and
    // the outer one returns when the inner closes.
    auto style = [&open] {
        TextRun run;
        for (const Token& t : open) {
            if (t.kind == TagKind::Bold) run.bold = true;
            if (t.kind == TagKind::Italic) run.italic = true;
            if (t.kind == TagKind::Color) run.color = t.color;
            if (t.kind == TagKind::Size) run.size = t.size;
        }
        return run;
    };
    TextRun current = style();
    for (const Token& token : Tokenize(text)) {
        if (!token.isTag) {
            current.text += token.raw;
            continue;
        }
        // Empty stretches are dropped, so "<b><i>x</i></b>" gives one run.
        if (!current.text.empty()) runs.push_back(current);
        if (!token.closes) {
            open.push_back(token);
        } else {
            auto it = std::find_if(open.rbegin(), open.rend(),
                                   [&](const Token& t) { return t.kind == token.kind; });
            open.erase(std::next(it).base());
        }
        current = style();
    }
    if (!current.text.empty()) runs.push_back(current);
    return runs;
}

std::string VisibleText(std::string_view text) {
    std::string visible;
    for (const Token& token : Tokenize(text))
        if (!token.isTag) visible += token.raw;
    return visible;
}

size_t VisibleLength(std::string_view text) {
    size_t count = 0;
    for (const Token& token : Tokenize(text)) count += token.isTag ? 0 : 1;
    return count;
}

// Once `count` characters are shown, only closing tags are taken further; the next character or
// opening tag ends the prefix.
std::string TypedPrefix(std::string_view text, size_t count) {
    const std::vector<Token> tokens = Tokenize(text);
    // The full text is returned untouched, so tags its source left open get no closers.
    if (count >= VisibleLength(text)) return std::string(text);
    std::string typed;
    std::vector<TagKind> open;
    size_t shown = 0;
    for (const Token& token : tokens) {
        // For "<b>ab</b>c", count 1 stops at "b" and yields "<b>a</b>" with an added closer; count
        // 2 takes the source's own "</b>" and stops at "c". Count 0 stops at the opening tag and
        // yields an empty string.
        if (shown == count && !(token.isTag && token.closes)) {
            for (auto it = open.rbegin(); it != open.rend(); ++it) typed += Closer(*it);
            return typed;
        }
        typed += token.raw;
        if (!token.isTag)
            ++shown;
        else if (!token.closes)
            open.push_back(token.kind);
        else
            open.erase(std::next(std::find(open.rbegin(), open.rend(), token.kind)).base());
    }
    return typed;
}

}  // namespace engine
