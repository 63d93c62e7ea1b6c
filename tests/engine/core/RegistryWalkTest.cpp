// Walks every registered type, so each type an issue adds is checked without editing this file.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/Yaml.h"
#include "tests/engine/core/Probe.h"

namespace {

using engine::FieldInfo;
using engine::Registry;
using engine::TypeInfo;
using engine::TypeKind;
using engine::Value;

// One default instance of a type and the pointer each declaring type's fields expect.
class Instance {
  public:
    // At most one of the three members is set. A component belongs to the holder, so a plain
    // pointer is enough, while an asset or a record is owned here and dies with the instance.
    // Other kinds leave all three null, which Exists() reports as false.
    Instance(const TypeInfo& type, engine::GameObject* holder) {
        switch (type.Kind()) {
            case TypeKind::Component:
                component_ = holder->AddComponent(type);
                break;
            case TypeKind::Asset:
                asset_ = type.CreateAsset();
                break;
            case TypeKind::Record:
                record_ = type.CreateInstance();
                break;
            default:
                break;
        }
    }
    bool Exists() const { return component_ || asset_ || record_; }
    // A field declared by a base type expects a pointer to that base part, which may differ from
    // the pointer to the whole object, so the declaring type does the conversion. A record is held
    // as void and is passed on unchanged.
    void* Self(const TypeInfo& declaring) const {
        if (record_) return record_.get();
        return declaring.FromObject(component_ ? static_cast<engine::Object*>(component_) : asset_.get());
    }

  private:
    engine::Component* component_ = nullptr;
    std::unique_ptr<engine::Object> asset_;
    std::shared_ptr<void> record_;
};

// Has to name the same kinds as the switch in Instance: a kind accepted here but not built there
// would fail the Exists() check of the round trip.
bool Creatable(const TypeInfo& type) {
    return type.CanCreate() && (type.Kind() == TypeKind::Component || type.Kind() == TypeKind::Asset ||
                                type.Kind() == TypeKind::Record);
}

// The display names codecs fall back to when a field's C++ type was never registered.
bool NamesAnUnregisteredType(const std::string& typeName) {
    // A fallback counts as the whole name or as a complete template argument: "record" and
    // "List<record>" both match, while "recorder" does not.
    for (const char* fallback : {"record", "enum", "Object"})
        if (typeName == fallback || typeName.find("<" + std::string(fallback) + ">") != std::string::npos)
            return true;
    return false;
}

// Made to be appended to an assertion message: it is empty without problems, and otherwise puts
// each one on a line of its own.
std::string Problems(const engine::ReadContext& ctx) {
    std::string all;
    for (const auto& p : ctx.problems) all += "\n  line " + std::to_string(p.line) + ": " + p.message;
    return all;
}

class RegistryWalkTest : public test::ProbeTest {
  protected:
    RegistryWalkTest() : holder(engine::GameObject::CreateDormant("Holder", scene)) {}
    // Objects of the walk are built the way a scene load builds them: dormant, so no callback runs.
    engine::GameObject* holder;
};

TEST_F(RegistryWalkTest, EveryTypeIsConsistent) {
    const auto all = Registry::Global().All();
    // Without this check the walk would still pass if the game's types were left out, because it
    // visits just what is registered.
    ASSERT_NE(Registry::Global().Find("Lume.GameManager"), nullptr) << "the game's types are registered";
    for (const TypeInfo* type : all) {
        SCOPED_TRACE(type->Name());
        // The lookup by C++ type can return one entry, so of two names registered for the same
        // type at least one fails here.
        EXPECT_EQ(Registry::Global().Find(type->CppType()), type) << "two names share one C++ type";
        // typeid(void) marks a type that has no base.
        if (type->BaseType() != typeid(void)) {
            // A fatal check, since the next line goes through Base(). It ends the whole test, so
            // types later in the walk stay unchecked until the base is registered.
            ASSERT_NE(type->Base(), nullptr) << "the base " << type->BaseType().name() << " is not registered";
            EXPECT_EQ(type->Base()->Kind() == TypeKind::Object, type->Kind() == TypeKind::Object);
        }
        std::set<std::string> fieldNames;
        for (auto [owner, field] : type->AllFields()) {
            // Fields come paired with the type that declares them and share one set, so a name
            // used by both a type and its base counts as a duplicate.
            EXPECT_TRUE(fieldNames.insert(field->name).second)
                << "field " << field->name << " is registered twice";
            const std::string typeName = field->typeName();
            EXPECT_FALSE(typeName.empty()) << field->name;
            EXPECT_FALSE(NamesAnUnregisteredType(typeName)) << field->name << " has the type " << typeName;
            EXPECT_TRUE(field->get && field->set) << field->name;
        }
        std::set<std::string> opNames;
        for (const auto& op : type->OwnOperations()) {
            EXPECT_TRUE(opNames.insert(op.name).second) << "operation " << op.name << " is registered twice";
            EXPECT_TRUE(op.invoke) << op.name;
            const std::string argType = op.argType();
            // The argument's name is empty exactly when the operation takes none; a mismatch in
            // either direction fails.
            EXPECT_EQ(argType.empty(), op.arg == engine::ArgKind::None) << op.name << " argument " << argType;
            // These arguments refer to registered types, so the C++ type has to lead to an entry
            // of the right kind whose name equals the one the operation shows.
            if (op.arg == engine::ArgKind::Component || op.arg == engine::ArgKind::Asset) {
                const TypeInfo* arg = Registry::Global().Find(op.argCppType);
                ASSERT_NE(arg, nullptr) << op.name << " takes an unregistered " << argType;
                EXPECT_EQ(arg->Kind(),
                          op.arg == engine::ArgKind::Asset ? TypeKind::Asset : TypeKind::Component)
                    << op.name;
                EXPECT_EQ(arg->Name(), argType) << op.name;
            }
        }
        if (type->Kind() == TypeKind::Enumeration) {
            EXPECT_FALSE(type->EnumValues().empty()) << "an enumeration without values";
            std::set<std::string> names;
            for (const auto& [name, value] : type->EnumValues()) {
                // Names have to be unique, but values need not be: two names may stand for the
                // same number.
                EXPECT_TRUE(names.insert(name).second) << "value " << name << " twice";
                EXPECT_EQ(*type->EnumValue(name), value);
            }
        }
    }
}

// For each creatable type: every field's default reads, goes back through its setter, and survives the
// scene-file form (emit, parse, set) unchanged.
TEST_F(RegistryWalkTest, EveryDefaultRoundTripsThroughTheSceneFileForm) {
    int walked = 0;
    for (const TypeInfo* type : Registry::Global().All()) {
        if (!Creatable(*type)) continue;
        SCOPED_TRACE(type->Name());
        // Components are all added to the one holder, so it gathers more of them as the walk goes
        // on; assets and records last for one pass.
        const Instance instance(*type, holder);
        ASSERT_TRUE(instance.Exists()) << "registered as creatable but cannot be created";
        ++walked;
        for (auto [owner, field] : type->AllFields()) {
            void* self = instance.Self(*owner);
            ASSERT_NE(self, nullptr) << field->name << ": the instance is not a " << owner->Name();
            // Read before the runtime check below, so the getters of runtime fields are exercised
            // too.
            const Value before = field->get(self);
            if (field->runtime) continue;  // refused in scene files; read is all that must work

            // First the value goes straight back without any text. A failure here points to the
            // getter or setter, one further down to the YAML form. Each pass has its own context,
            // so problems of one do not show up in the other's message.
            engine::ReadContext direct;
            EXPECT_TRUE(field->set(self, before, direct)) << field->name << Problems(direct);
            EXPECT_EQ(field->get(self), before) << field->name << " changed by setting its own default";

            const std::string text = engine::EmitYaml(before);
            const engine::YamlResult parsed = engine::ParseYaml(text);
            // Fatal, because the parsed value is dereferenced right after.
            ASSERT_TRUE(parsed.value.has_value()) << field->name << " emitted invalid YAML: " << text;
            engine::ReadContext fromFile;
            EXPECT_TRUE(field->set(self, *parsed.value, fromFile))
                << field->name << " cannot read its default back from \"" << text << "\""
                << Problems(fromFile);
            EXPECT_EQ(field->get(self), before)
                << field->name << " differs after the scene-file form \"" << text << "\"";
        }
    }
    // Keeps the test from passing when the loop skipped nearly everything.
    EXPECT_GT(walked, 3);
}

// Compares pointers, not names: an object has to report the very registry entry that made it.
// Components are created here without a holder, and records are left out.
TEST_F(RegistryWalkTest, ObjectsMadeThroughTheRegistryKnowTheirType) {
    for (const TypeInfo* type : Registry::Global().All()) {
        if ((type->Kind() != TypeKind::Component && type->Kind() != TypeKind::Asset) || !type->CanCreate())
            continue;
        SCOPED_TRACE(type->Name());
        if (type->Kind() == TypeKind::Component) {
            auto component = type->CreateComponent();
            ASSERT_NE(component, nullptr);
            EXPECT_EQ(component->Type(), type);
        } else {
            auto asset = type->CreateAsset();
            ASSERT_NE(asset, nullptr);
            EXPECT_EQ(asset->Type(), type);
        }
    }
}

}  // namespace
