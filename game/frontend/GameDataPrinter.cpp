/*
 * Writes a GameData out as text by turning it into the registry's Value form and walking that form
 * beside the registered fields. One Print overload goes through a record's fields and the other
 * chooses by kind, calling the first again for nested records; the path lengthens on the way down
 * and Line appends the finished line.
 */
#include "game/frontend/GameDataPrinter.h"

#include "engine/core/Registry.h"
#include "engine/nrbf/StringObject.h"
#include "game/frontend/RegisterFrontendTypes.h"

namespace {

// Walks the registered fields of the save records, as the save file's mapping does.
class FieldPrinter {
  public:
    std::string text;

    void Print(const std::string& path, const engine::TypeInfo& record, const engine::Value& fields) {
        for (const engine::FieldInfo& field : record.OwnFields()) {
            const engine::Value* value = fields.Find(field.name);
            // The root's path is empty, so its fields start without a dot. A field with no value
            // gets no line.
            if (value) Print(path.empty() ? field.name : path + "." + field.name, field, *value);
        }
    }

  private:
    void Print(const std::string& path, const engine::FieldInfo& field, const engine::Value& value) {
        switch (field.kind) {
            case engine::FieldKind::Record: return Print(path, Record(field), value);
            case engine::FieldKind::List:
                // Without this line an empty list would leave no trace in the text.
                if (value.Items().empty()) Line(path, "[]");
                for (std::size_t i = 0; i < value.Items().size(); ++i)
                    Print(path + "[" + std::to_string(i) + "]", Record(field), value.Items()[i]);
                return;
            case engine::FieldKind::String: return Line(path, engine::nrbf::Quoted(value.StoredText()));
            default: return Line(path, value.Text());
        }
    }
    static const engine::TypeInfo& Record(const engine::FieldInfo& field) {
        return *engine::Registry::Global().Find(field.recordType);
    }
    void Line(const std::string& path, const std::string& value) { text += path + " = " + value + "\n"; }
};

}  // namespace

std::string PrintGameData(const GameData& data) {
    // Must come before the Find calls here and in Record, whose results are dereferenced directly.
    game::RegisterSaveRecords(engine::Registry::Global());
    const engine::TypeInfo& type = *engine::Registry::Global().Find<GameData>();
    FieldPrinter printer;
    printer.Print("", type, type.WriteFields(&data));
    return printer.text;
}
