// What a field codec needs from whoever is reading a file: reference resolution and a place for errors.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"

namespace engine {
class Object;
}

namespace engine {

class Asset;
class GameObject;

struct ReadProblem {
    int line = 0;
    std::string message;
    std::string file;  ///< the file the line is in, when it is not the reader's own file
    /// "file:line" of each template placement that brought the problem's file in, innermost first.
    std::vector<std::string> placedAt;
};

class ReadContext {
public:
    virtual ~ReadContext() = default;

    /// The object named by a reference path ("id" or "id/Child/Grandchild"), or nullptr after an error.
    virtual GameObject* ResolveObject(const Value& at, std::string_view path);
    /// The data asset at a path below content/assets/, or nullptr after an error.
    virtual Asset* ResolveAsset(const Value& at, std::string_view path);
    /// A live reference carried over from another instance; copies map references into the copied
    /// subtree onto the copies.
    virtual Object* MapLiveObject(const Object* object) { return const_cast<Object*>(object); }

    /// Called before each field of a map is read (TypeInfo::ReadFields); a reader whose values come from
    /// several files switches to the field's file here.
    virtual void BeginField(std::string_view /*name*/) {}

    /// Records a problem at a value's line, prefixed with the field being read.
    void Error(const Value& at, std::string_view message);
    bool HasErrors() const { return !problems.empty(); }

    std::vector<ReadProblem> problems;
    /// What is being read ("Player/Model: Lume.CharacterController.m_Grounder"), for messages.
    std::string where;
    /// The file the values being read come from, when it is not the reader's own (a placed template's),
    /// and where that template was placed.
    std::string file;
    std::vector<std::string> placedAt;
};

}  // namespace engine
