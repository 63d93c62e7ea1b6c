/*
 * Reads YAML text into Values and writes Values back as YAML. For reading, Builder keeps a stack
 * of the maps and lists still open: Open pushes one, Close pops it, and Add puts each finished
 * value into the container now on top, or makes it the root. The helpers return an error text,
 * empty for success, and the first error ends the parse with its line. For writing, EmitYaml puts
 * scalars and flat lists on one line and leaves the rest to EmitBlock, which indents by two per
 * level.
 */
#include "engine/scene/Yaml.h"

#include <yaml.h>

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <map>

#include "engine/core/DataFile.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// Deeply nested input must not exhaust anything; scene files never come close to this.
constexpr size_t kMaxDepth = 200;
// An alias is a copy of its anchor's value, and an anchor keeps a copy too: nested anchors would let a
// file of a few hundred bytes ask for gigabytes (an "alias bomb"). The copies are counted in nodes and
// characters, and a file that asks for more than this, or uses more aliases, is refused.
constexpr size_t kMaxCopied = size_t{1} << 20;
constexpr size_t kMaxAliases = 10000;

// Nodes plus characters: what a copy of the value costs.
size_t Weight(const Value& v) {
    // The map {hp: 10} weighs 6: 1 for the map, 2 for its key and 3 for the scalar (1 plus two
    // characters).
    size_t weight = 1 + v.StoredText().size();
    for (const Value& item : v.Items()) weight += Weight(item);
    for (const auto& [key, item] : v.Entries()) weight += key.size() + Weight(item);
    return weight;
}

// Builds Values from libyaml's event stream (much faster than building a node tree first).
class Builder {
public:
    // The parser reads straight from the caller's buffer and keeps no copy, so the text must
    // outlive the Builder.
    explicit Builder(const std::string& text) {
        yaml_parser_initialize(&parser_);
        yaml_parser_set_input_string(&parser_, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }
    ~Builder() { yaml_parser_delete(&parser_); }

    YamlResult Run() {
        YamlResult result;
        std::optional<Value> document;
        bool done = false;
        while (!done) {
            yaml_event_t event;
            // A failed call leaves no event to delete, so this path returns at once. The parser
            // counts lines from 0 and YamlResult from 1.
            if (!yaml_parser_parse(&parser_, &event)) {
                result.errorLine = static_cast<int>(parser_.problem_mark.line) + 1;
                result.error = parser_.problem ? parser_.problem : "unreadable YAML";
                if (parser_.context) result.error = std::string(parser_.context) + ": " + result.error;
                return result;
            }
            std::string error;
            const int line = static_cast<int>(event.start_mark.line) + 1;
            switch (event.type) {
                case YAML_STREAM_END_EVENT: done = true; break;
                // Later documents are parsed but their roots are dropped; an error in one of them
                // still fails the whole text.
                case YAML_DOCUMENT_END_EVENT:
                    // Only the first document counts.
                    if (!document) document = std::move(root_);
                    break;
                case YAML_MAPPING_START_EVENT:
                    error = Open(Value::Map(), line, Anchor(event.data.mapping_start.anchor));
                    break;
                case YAML_SEQUENCE_START_EVENT:
                    error = Open(Value::List(), line, Anchor(event.data.sequence_start.anchor));
                    break;
                case YAML_MAPPING_END_EVENT:
                case YAML_SEQUENCE_END_EVENT: error = Close(); break;
                case YAML_SCALAR_EVENT: {
                    const auto& s = event.data.scalar;
                    std::string text(reinterpret_cast<const char*>(s.value), s.length);
                    // Quoting decides the meaning: an unquoted null, ~ or empty scalar becomes a
                    // null Value, while "null" in quotes stays text. Other scalars keep their raw
                    // text and whether they were quoted, and no number or bool is worked out here.
                    const bool plain = s.style == YAML_PLAIN_SCALAR_STYLE || s.style == YAML_ANY_SCALAR_STYLE;
                    Value v = plain && (text.empty() || text == "null" || text == "~" || text == "Null" || text == "NULL")
                                  ? Value()
                                  : Value::Scalar(std::move(text), !plain);
                    v.line = line;
                    error = Add(std::move(v), Anchor(s.anchor));
                    break;
                }
                // An anchor is recorded once its value is complete, so in &a [*a] the alias finds
                // no earlier a and is refused; a value cannot contain itself. The cost is charged
                // before the copy is made.
                case YAML_ALIAS_EVENT: {
                    auto it = anchors_.find(Anchor(event.data.alias.anchor));
                    if (it == anchors_.end()) error = "unknown alias";
                    else if (++aliases_ > kMaxAliases) error = fmt::format("more than {} aliases", kMaxAliases);
                    else error = Copying(it->second);
                    if (error.empty()) error = Add(it->second, {});
                    break;
                }
                default: break;
            }
            // Freed before the error check so that both paths release it; the line and error text
            // are separate copies by now.
            yaml_event_delete(&event);
            if (!error.empty()) {
                result.errorLine = line;
                result.error = error;
                return result;
            }
        }
        // Empty input is a success with a null Value; the optional stays empty only on an error.
        result.value = document ? std::move(*document) : Value();
        return result;
    }

private:
    struct Frame {
        Value value;
        std::string anchor;
        std::optional<std::string> key;  ///< a map's pending key
        int keyLine = 0;
    };

    static std::string Anchor(const unsigned char* anchor) {
        return anchor ? std::string(reinterpret_cast<const char*>(anchor)) : std::string();
    }

    // The check counts containers already open, so 200 may be nested and the next one is refused.
    std::string Open(Value v, int line, std::string anchor) {
        if (stack_.size() >= kMaxDepth) return "nesting is too deep";
        v.line = line;
        stack_.push_back({std::move(v), std::move(anchor), std::nullopt, 0});
        return {};
    }

    // The frame is popped first, so that Add sees the parent container on top of the stack.
    std::string Close() {
        Frame frame = std::move(stack_.back());
        stack_.pop_back();
        if (frame.key) return "a map key has no value";
        return Add(std::move(frame.value), frame.anchor);
    }

    // Counts a copy of `v` against the file's allowance; the error once it is spent.
    std::string Copying(const Value& v) {
        // The sum runs over the whole file and does not go down. An anchored scalar of 9
        // characters weighs 10, so with three aliases it costs 40: once for the anchor's kept copy
        // and once per alias.
        copied_ += Weight(v);
        if (copied_ <= kMaxCopied) return {};
        return fmt::format("anchors and aliases copy more than {} nodes and characters", kMaxCopied);
    }

    std::string Add(Value v, const std::string& anchor) {
        if (!anchor.empty()) {
            if (std::string error = Copying(v); !error.empty()) return error;
            // Reusing an anchor name replaces the old value, so later aliases get the latest one.
            anchors_[anchor] = v;
        }
        if (stack_.empty()) {
            root_ = std::move(v);
            return {};
        }
        Frame& top = stack_.back();
        if (top.value.IsList()) {
            top.value.Push(std::move(v));
            return {};
        }
        // Inside a map, values arrive in turn as key and value; the pending key tells which is
        // due. A repeated key is an error, so neither value silently wins.
        if (!top.key) {
            if (!v.IsScalarLike() && !v.IsNull()) return "map keys must be plain text";
            std::string key = v.Text();
            if (top.value.Find(key)) return "duplicate key \"" + key + "\"";
            top.key = std::move(key);
            return {};
        }
        top.value.Set(std::move(*top.key), std::move(v));
        // Moving the string out leaves the optional engaged, so without the reset the next key
        // would be taken for a value.
        top.key.reset();
        return {};
    }

    yaml_parser_t parser_;
    std::vector<Frame> stack_;
    Value root_;
    std::map<std::string, Value> anchors_;
    size_t aliases_ = 0;
    size_t copied_ = 0;
};

bool NeedsQuotes(const std::string& text) {
    if (text.empty() || text == "null" || text == "~" || text == "true" || text == "false") return true;
    double number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Only a full match counts as a number: "12" and "1e5" are quoted, "12px" and "1.2.3" are not.
    if (ec == std::errc() && end == text.data() + text.size()) return true;
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '/' || c == '-' || c == ' ' ||
              c == '(' || c == ')'))
            return true;
    // A plain scalar would lose its outer spaces, and a leading dash could be read as a list
    // entry.
    return text.front() == ' ' || text.back() == ' ' || text.front() == '-';
}

std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                // Other control characters become two hex digits, so byte 1 is written as \x01.
                // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text intact.
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string Number(double d) {
    if (std::isnan(d)) return ".nan";
    if (std::isinf(d)) return d > 0 ? ".inf" : "-.inf";
    char buffer[32];
    // Gives the shortest text that reads back as the same double: 0.1 stays "0.1", and 2.0 becomes
    // "2", just like an integer.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
    return std::string(buffer, end);
}

// True for scalars, empty maps and lists holding just scalars. Even an empty map inside a list
// makes that list a block, with the item written as "- {}".
bool IsInline(const Value& v) {
    if (v.IsMap()) return v.Entries().empty();
    if (!v.IsList()) return true;
    for (const Value& item : v.Items())
        if (item.IsMap() || item.IsList()) return false;
    return true;
}

std::string InlineText(const Value& v) {
    switch (v.GetKind()) {
        case Value::Kind::Null:
        case Value::Kind::Object: return "null";
        case Value::Kind::Bool: return v.AsBool() ? "true" : "false";
        case Value::Kind::Int: return std::to_string(v.AsInt());
        case Value::Kind::Float: return Number(v.AsFloat());
        case Value::Kind::String: return NeedsQuotes(v.Text()) ? Quote(v.Text()) : v.Text();
        // Text that was quoted in the source stays quoted, so a quoted null does not turn into a
        // real null when read again.
        case Value::Kind::Scalar: return v.Quoted() || NeedsQuotes(v.Text()) ? Quote(v.Text()) : v.Text();
        // Callers test IsInline first, so a map that gets here is empty.
        case Value::Kind::Map: return "{}";
        case Value::Kind::List: {
            std::string out = "[";
            for (size_t i = 0; i < v.Items().size(); ++i) out += (i ? ", " : "") + InlineText(v.Items()[i]);
            return out + "]";
        }
    }
    return "null";
}

// Block style for maps and nested lists, flow style for lists of scalars.
void EmitBlock(std::string& out, const Value& v, int indent) {
    // With integer values, {pos: [1, 2], kids: [{a: 1}]} gives "pos: [1, 2]", then "kids:", then a
    // dash indented by 2 on its own line, then "a: 1" indented by 4.
    const std::string pad(static_cast<size_t>(indent), ' ');
    if (v.IsMap()) {
        for (const auto& [key, value] : v.Entries()) {
            out += pad + (NeedsQuotes(key) ? Quote(key) : key) + ":";
            if (IsInline(value)) {
                out += " " + InlineText(value) + "\n";
            } else {
                out += "\n";
                EmitBlock(out, value, indent + 2);
            }
        }
    } else if (v.IsList()) {
        for (const Value& item : v.Items()) {
            if (IsInline(item)) {
                out += pad + "- " + InlineText(item) + "\n";
            } else {
                out += pad + "-\n";
                EmitBlock(out, item, indent + 2);
            }
        }
    } else {
        out += pad + InlineText(v) + "\n";
    }
}

}  // namespace

YamlResult ParseYaml(const std::string& text) { return Builder(text).Run(); }

YamlResult ParseYamlFile(const std::string& path) {
    std::string text;
    std::string error;
    // A read failure leaves errorLine at 0, while errors found in the text have lines from 1 up.
    if (!ReadDataFile(path, kMaxYamlFileBytes, text, error)) {
        YamlResult result;
        result.error = "cannot read the file: " + error;
        return result;
    }
    return ParseYaml(text);
}

std::string EmitYaml(const Value& value) {
    if (IsInline(value)) return InlineText(value) + "\n";
    std::string out;
    EmitBlock(out, value, 0);
    return out;
}

}  // namespace engine
