// The cash service: owns the "Cash" preference and every text field that shows the balance. Present in
// the menu and gameplay scenes.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/SceneSingleton.h"

namespace engine {
class Registry;
class TextField;
}  // namespace engine

class SaveManager : public engine::Behaviour, public SceneSingleton<SaveManager> {
public:
    static void Register(engine::Registry& registry);

    std::vector<engine::Ref<engine::TextField>> Cashtxt;

    void Awake() override;

    /// The stored balance.
    int Cash() const;
    /// Adds `value` to the stored balance (assigning 50 to a balance of 100 stores 150).
    void SetCash(int value);
    void AddCash(int cash) { SetCash(cash); }
    bool HaveCash(int cost) const { return Cash() >= cost; }
    void UpdateCashText();
    void Init() { UpdateCashText(); }
};
