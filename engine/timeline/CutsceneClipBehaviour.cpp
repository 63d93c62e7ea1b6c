/*
 * Converts clip behaviours to and from inline scene data. Clone writes a behaviour out and reads
 * it back through the same path as the codec, so a copy carries just what the written form holds.
 */
#include "engine/timeline/CutsceneClipBehaviour.h"

#include "engine/core/InlineAsset.h"
#include "engine/core/Reflect.h"

namespace engine {
namespace {

std::unique_ptr<CutsceneClipBehaviour> ReadBehaviour(const Value& v, ReadContext& ctx) {
    std::unique_ptr<Asset> read = ReadInlineAsset(v, *Registry::Global().Find<CutsceneClipBehaviour>(),
                                                  "cut-scene clip behaviour", ctx);
    return std::unique_ptr<CutsceneClipBehaviour>(static_cast<CutsceneClipBehaviour*>(read.release()));
}

}  // namespace

void CutsceneClipBehaviour::Register(Registry& r) {
    r.Abstract<CutsceneClipBehaviour, Asset>("CutsceneClipBehaviour", TypeKind::Asset);
}

std::unique_ptr<CutsceneClipBehaviour> CutsceneClipBehaviour::Clone() const {
    if (!Type()) return nullptr;
    // Problems met while reading the copy stay in this local context; the caller learns of a
    // failed read from the null result.
    ReadContext ctx;
    return ReadBehaviour(WriteInlineAsset(*this), ctx);
}

Value FieldCodec<std::shared_ptr<CutsceneClipBehaviour>>::Write(
    const std::shared_ptr<CutsceneClipBehaviour>& b) {
    return b ? WriteInlineAsset(*b) : Value();
}

bool FieldCodec<std::shared_ptr<CutsceneClipBehaviour>>::Read(std::shared_ptr<CutsceneClipBehaviour>& out,
                                                              const Value& v, ReadContext& ctx) {
    if (v.IsNull()) {
        out.reset();
        return true;
    }
    // Read into a local first, so a failure leaves the caller's old behaviour in place.
    std::unique_ptr<CutsceneClipBehaviour> read = ReadBehaviour(v, ctx);
    if (!read) return false;
    out = std::move(read);
    return true;
}

}  // namespace engine
