/*
 * Sells one character and keeps the purchase in the Mavis preference. Refresh derives the lock,
 * price and triggers from that preference alone, so Buy has to store it before calling Refresh.
 */
#include "game/frontend/BuyCharacter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "game/core/OnMouseDownEvents.h"
#include "game/frontend/PrefKeys.h"
#include "game/frontend/SaveManager.h"

void BuyCharacter::Refresh() {
    const bool bought = engine::Prefs::GetInt(PrefKeys::Mavis) != 0;
    if (engine::Image* lock = CharacterLock.Get()) lock->gameObject()->SetActive(!bought);
    if (engine::BoxCollider* buy = BuyTrigger.Get()) buy->gameObject()->SetActive(!bought);
    // Only the collider is switched here, not its object, so anything else on that object stays
    // active while the character is locked.
    if (engine::BoxCollider* select = SelectTrigger.Get()) select->SetEnabled(bought);
    if (PriceText) PriceText->SetActive(!bought);
}

void BuyCharacter::Buy() {
    SaveManager* cash = SaveManager::Instance();
    if (!cash) {
        engine::Log::Warningf("BuyCharacter on {}: no SaveManager", gameObject()->Path());
        return;
    }
    // A refusal swaps the panels and leaves both cash and preference untouched.
    if (!cash->HaveCash(Price)) {
        if (BuyPanel) BuyPanel->SetActive(false);
        if (NotEnoughCash) NotEnoughCash->SetActive(true);
        return;
    }
    if (engine::ParticleEffect* poof = Poof.Get()) poof->Play();
    // The amount is signed: a Price of 500 is added as -500.
    cash->AddCash(-Price);
    engine::Prefs::SetInt(PrefKeys::Mavis, 1);
    // Runs the character's own click list, so that buying also selects it.
    if (OnMouseDownEvents* touch = Events.Get()) touch->OnClick.Invoke();
    Refresh();
}

void BuyCharacter::Register(engine::Registry& r) {
    r.Component<BuyCharacter>("BuyCharacter")
        .Field("BuyTrigger", &BuyCharacter::BuyTrigger)
        .Field("SelectTrigger", &BuyCharacter::SelectTrigger)
        .Field("CharacterLock", &BuyCharacter::CharacterLock)
        .Field("Price", &BuyCharacter::Price)
        .Field("NotEnoughCash", &BuyCharacter::NotEnoughCash)
        .Field("BuyPanel", &BuyCharacter::BuyPanel)
        .Field("PriceText", &BuyCharacter::PriceText)
        .Field("Events", &BuyCharacter::Events)
        .Field("Poof", &BuyCharacter::Poof)
        .Op("Buy", &BuyCharacter::Buy);
}
