#include "engine/scene/Yaml.h"

#include <yaml-cpp/yaml.h>

#include <fstream>
#include <sstream>

#include "engine/core/Object.h"

namespace engine {
namespace {

// Deeply nested input must not exhaust the stack; scene files never come close to this.
constexpr int kMaxDepth = 200;

Value Convert(const YAML::Node& node, int depth) {
    if (depth > kMaxDepth) throw YAML::ParserException(node.Mark(), "nesting is too deep");
    Value v;
    switch (node.Type()) {
        case YAML::NodeType::Null:
        case YAML::NodeType::Undefined: break;
        case YAML::NodeType::Scalar: {
            const bool quoted = node.Tag() == "!";
            if (!quoted && (node.Scalar() == "null" || node.Scalar() == "~")) break;
            v = Value::Scalar(node.Scalar(), quoted);
            break;
        }
        case YAML::NodeType::Sequence:
            v = Value::List();
            for (const auto& item : node) v.Push(Convert(item, depth + 1));
            break;
        case YAML::NodeType::Map:
            v = Value::Map();
            for (const auto& entry : node) {
                const std::string key = entry.first.as<std::string>();
                if (v.Find(key)) throw YAML::ParserException(entry.first.Mark(), "duplicate key \"" + key + "\"");
                v.Set(key, Convert(entry.second, depth + 1));
            }
            break;
    }
    v.line = node.Mark().line + 1;
    return v;
}

void Emit(YAML::Emitter& out, const Value& v) {
    switch (v.GetKind()) {
        case Value::Kind::Null: out << YAML::Null; break;
        case Value::Kind::Bool: out << (v.AsBool() ? "true" : "false"); break;
        case Value::Kind::Int: out << v.AsInt(); break;
        case Value::Kind::Float: out << v.AsFloat(); break;
        case Value::Kind::String: out << YAML::DoubleQuoted << v.Text(); break;
        case Value::Kind::Scalar:
            if (v.Quoted()) out << YAML::DoubleQuoted << v.Text();
            else out << v.Text();
            break;
        case Value::Kind::Object: out << YAML::Null; break;
        case Value::Kind::List:
            out << YAML::Flow << YAML::BeginSeq;
            for (const Value& item : v.Items()) Emit(out, item);
            out << YAML::EndSeq;
            break;
        case Value::Kind::Map:
            out << YAML::BeginMap;
            for (const auto& [key, value] : v.Entries()) {
                out << YAML::Key << key << YAML::Value;
                Emit(out, value);
            }
            out << YAML::EndMap;
            break;
    }
}

}  // namespace

YamlResult ParseYaml(const std::string& text) {
    YamlResult result;
    try {
        YAML::Node root = YAML::Load(text);
        result.value = Convert(root, 0);
    } catch (const YAML::Exception& e) {
        result.errorLine = e.mark.line + 1;
        result.error = e.msg;
    }
    return result;
}

YamlResult ParseYamlFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        YamlResult result;
        result.error = "cannot read the file";
        return result;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ParseYaml(buffer.str());
}

std::string EmitYaml(const Value& value) {
    YAML::Emitter out;
    Emit(out, value);
    return out.c_str();
}

}  // namespace engine
