#include "game/frontend/GameDataPrinter.h"

#include "engine/nrbf/StringObject.h"
#include "game/frontend/GameDataFields.h"

namespace {

class FieldPrinter {
  public:
    std::string text;

    void Print(const std::string& path, std::int32_t value) { Line(path, std::to_string(value)); }
    void Print(const std::string& path, bool value) { Line(path, value ? "true" : "false"); }
    void Print(const std::string& path, const std::string& value) { Line(path, engine::nrbf::Quoted(value)); }
    template <SaveRecord R>
    void Print(const std::string& path, const R& record) {
        R::Fields(record, [&](std::string_view name, const auto& field) {
            Print(path.empty() ? std::string(name) : path + "." + std::string(name), field);
        });
    }
    template <SaveRecord R>
    void Print(const std::string& path, const std::vector<R>& records) {
        if (records.empty()) Line(path, "[]");
        for (std::size_t i = 0; i < records.size(); ++i)
            Print(path + "[" + std::to_string(i) + "]", records[i]);
    }

  private:
    void Line(const std::string& path, const std::string& value) { text += path + " = " + value + "\n"; }
};

}  // namespace

std::string PrintGameData(const GameData& data) {
    FieldPrinter printer;
    printer.Print("", data);
    return printer.text;
}
