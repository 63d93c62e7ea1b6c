// A field value in the engine's neutral form: what scene files, templates, run dumps and the type
// reference read and write. Scalars read from a file stay text until a field's codec parses them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Object;

class Value {
public:
    enum class Kind { Null, Bool, Int, Float, String, Scalar, List, Map, Object };

    Value() = default;
    static Value Bool(bool b);
    static Value Int(int64_t i);
    static Value Float(double f);
    static Value String(std::string s);
    /// Untyped text from a file (a YAML plain or quoted scalar), parsed by the field that reads it.
    static Value Scalar(std::string text, bool quoted = false);
    static Value List(std::vector<Value> items = {});
    static Value Map();
    /// A live reference, as written from a field: dumps show its path, scene files {ref: path}.
    static Value ObjectRef(const Object* object);

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsList() const { return kind_ == Kind::List; }
    bool IsMap() const { return kind_ == Kind::Map; }
    /// Bool, Int, Float, String or Scalar.
    bool IsScalarLike() const;

    bool AsBool() const { return bool_; }
    int64_t AsInt() const { return int_; }
    double AsFloat() const { return float_; }
    /// The text of a String or Scalar value (and a printed form of Bool, Int and Float).
    std::string Text() const;
    /// The stored text of a String or Scalar value (empty for other kinds), without a copy.
    const std::string& StoredText() const { return text_; }
    bool Quoted() const { return quoted_; }
    const Object* AsObject() const { return object_; }

    const std::vector<Value>& Items() const { return items_; }
    std::vector<Value>& Items() { return items_; }
    void Push(Value v) { items_.push_back(std::move(v)); }

    const std::vector<std::pair<std::string, Value>>& Entries() const { return entries_; }
    /// The entry with this key, or nullptr.
    const Value* Find(std::string_view key) const;
    void Set(std::string key, Value v);

    /// 1-based line in the source file, 0 when the value did not come from a file.
    int line = 0;

    friend bool operator==(const Value& a, const Value& b);

private:
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    bool quoted_ = false;
    int64_t int_ = 0;
    double float_ = 0;
    std::string text_;
    const Object* object_ = nullptr;
    std::vector<Value> items_;
    std::vector<std::pair<std::string, Value>> entries_;
};

}  // namespace engine
