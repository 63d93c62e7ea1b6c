// The main menu: pays the new-game bonus once, sets the number of levels, and offers play (the current
// level behind a loading screen), character choice, rating, more games, the privacy policy and volume.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/SceneLoading.h"

namespace engine {
class AudioClip;
class GameObject;
class Registry;
}  // namespace engine

class SceneDataHandler;

class MainMenu : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    std::string RateUsLink;
    std::string MoreGamesLink;
    std::string PrivacyPolicyLink;
    engine::Ref<engine::GameObject> Loading;
    Lume::SceneLoadHandle operation;
    engine::Ref<engine::AudioClip> ButtonSound;
    engine::Ref<SceneDataHandler> DataHandler;

    void Start() override;

    /// Play: the current level's scene behind the loading screen.
    void SceneLoad();
    void SelectCharacter(int index);
    /// The global audio volume.
    void Sound(float value);
    void RateUs();
    void MoreGames();
    void PrivacyPolicyWithLink();
    void RateUsWithLink();
    void MoreGamesWithLink();
    void Open_PrivacyPolicy();
    /// Ends the program (the quit confirmation's yes).
    void Quit();
    void ShowAdds();
    void PressButton();
    void GoogleAnalytic(std::string Msg);
    void DeviceChecker() {}

  private:
    void PayNewGameBonus();
    engine::Routine LoadRoutine(std::string scene);

    engine::RoutineId loading_ = 0;
};
