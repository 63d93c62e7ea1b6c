// Stand-in for the native pop-up plug-in: a message with one button, a yes/no dialog, and a rate-us
// pop-up with three buttons whose first opens the app's store link. Pop-ups are modal: one is open at
// a time, later ones wait their turn. Each kind reports its answer through its completion handlers.
// In an interactive window the pop-up is drawn over everything with real buttons; otherwise it is
// answered from the settings "platform.popups.message" (ok, closed), "platform.popups.dialog" (yes, no,
// closed) and "platform.popups.rateUs" (rated, remind, declined, closed), after
// "platform.popups.answerSeconds" of real time; "none" leaves it open. Every call is logged.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

class GameObject;

enum class PopupKind { Message, Dialog, RateUs };

/// The answers the plug-in reports.
enum class PopupState { OK = 0, YES = 1, NO = 2, RATED = 3, REMIND = 4, DECLINED = 5, CLOSED = 6 };

struct Popup {
    PopupKind kind = PopupKind::Message;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    std::string appLink;  ///< rate us: opened when the first button is chosen
};

class NativePopups : public WorldService {
  public:
    using Handler = std::function<void(PopupState)>;

    explicit NativePopups(World& world);
    ~NativePopups() override;
    static NativePopups& Get();

    static void ShowMessage(std::string title, std::string message, std::string button);
    static void ShowDialog(std::string title, std::string message, std::string yes, std::string no);
    static void ShowRateUs(std::string title, std::string message, std::string rate, std::string later,
                           std::string decline, std::string appLink);

    /// Calls `handler` with each answer to a pop-up of that kind while `owner` lives; returns an id.
    int AddCompletionHandler(PopupKind kind, const Object* owner, Handler handler);
    void RemoveCompletionHandler(int id);

    /// The pop-up shown now, or nullptr.
    const Popup* Current() const { return queue_.empty() ? nullptr : &queue_.front(); }
    /// Answers the current pop-up as its button `index` would (0 first).
    void Choose(size_t index);
    void Close();

  private:
    struct Registered {
        int id;
        PopupKind kind;
        ObjectHandle owner;
        Handler handler;
    };
    void Enqueue(Popup popup);
    void Open();
    void Answer(PopupState state);
    void Poll();

    std::vector<Popup> queue_;
    std::vector<Registered> handlers_;
    int nextId_ = 1;
    double answerAt_ = 0;  ///< real seconds: when the settings answer the current pop-up
    ObjectHandle panel_;   ///< the window's drawing of the current pop-up
};

}  // namespace engine
