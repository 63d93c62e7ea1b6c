/*
 * Runs a first-in, first-out queue of pop-ups whose front entry is the current one. The show calls
 * add to the queue, and Open either builds the panel or sets the time for an answer from the
 * settings. A button press, Close or the polling phase leads to Answer, which takes the front
 * entry off and tells the handlers. Answer reads the front without a check, so its callers make
 * sure that the queue is not empty.
 */
#include "engine/platform/NativePopups.h"

#include <limits>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PopupPanel.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

// Indexed by the numeric value of PopupState, so the order must follow the enum: RATED is 3, and
// so is its place here.
constexpr std::string_view kStateNames[] = {"OK", "YES", "NO", "RATED", "REMIND", "DECLINED", "CLOSED"};

std::string_view KindName(PopupKind kind) {
    switch (kind) {
        case PopupKind::Message:
            return "message";
        case PopupKind::Dialog:
            return "dialog";
        case PopupKind::RateUs:
            return "rateUs";
    }
    return "";
}

// What pressing each button of a kind answers.
PopupState ButtonState(PopupKind kind, size_t index) {
    switch (kind) {
        case PopupKind::Message:
            return PopupState::OK;
        case PopupKind::Dialog:
            return index == 0 ? PopupState::YES : PopupState::NO;
        case PopupKind::RateUs:
            return index == 0 ? PopupState::RATED : index == 1 ? PopupState::REMIND : PopupState::DECLINED;
    }
    return PopupState::CLOSED;
}

// The answer the settings give a kind of pop-up; none leaves it open.
std::optional<PopupState> SettingsAnswer(PopupKind kind) {
    const std::string key = "platform.popups." + std::string(KindName(kind));
    const std::string answer = Settings::String(key, "none");
    if (answer == "none") return std::nullopt;
    if (answer == "closed") return PopupState::CLOSED;
    // Three tries cover the kind with the most buttons. For kinds with fewer, the extra indexes
    // repeat an answer: a dialog gives YES, NO, NO.
    for (size_t i = 0; i < 3; ++i) {
        const PopupState state = ButtonState(kind, i);
        std::string name(kStateNames[static_cast<int>(state)]);
        // Relies on the state names being capitals A to Z only: 'R' - 'A' + 'a' is 'r'. Any other
        // character in a name would come out garbled.
        for (char& c : name) c = static_cast<char>(c - 'A' + 'a');
        if (answer == name) return state;
    }
    Log::Warningf("Setting {}: \"{}\" is no answer to a {} pop-up; it stays open", key, answer,
                  KindName(kind));
    return std::nullopt;
}

}  // namespace

// Input order 7: after the ad plug-in's events (6), before the script's input (10).
NativePopups::NativePopups(World& world) {
    world.AddPhase(FrameWork::PopupAnswers, [this] { Poll(); });
}

NativePopups::~NativePopups() = default;

NativePopups& NativePopups::Get() {
    return World::Current().Service<NativePopups>();
}

void NativePopups::ShowMessage(std::string title, std::string message, std::string button) {
    Log::Infof("NativePopups.ShowMessage(\"{}\", \"{}\", \"{}\")", title, message, button);
    Get().Enqueue({PopupKind::Message, std::move(title), std::move(message), {std::move(button)}, {}});
}

void NativePopups::ShowDialog(std::string title, std::string message, std::string yes, std::string no) {
    Log::Infof("NativePopups.ShowDialog(\"{}\", \"{}\", \"{}\", \"{}\")", title, message, yes, no);
    Get().Enqueue(
        {PopupKind::Dialog, std::move(title), std::move(message), {std::move(yes), std::move(no)}, {}});
}

void NativePopups::ShowRateUs(std::string title, std::string message, std::string rate, std::string later,
                              std::string decline, std::string appLink) {
    Log::Infof("NativePopups.ShowRateUs(\"{}\", \"{}\", \"{}\", \"{}\", \"{}\", {})", title, message, rate,
               later, decline, appLink);
    Get().Enqueue({PopupKind::RateUs,
                   std::move(title),
                   std::move(message),
                   {std::move(rate), std::move(later), std::move(decline)},
                   std::move(appLink)});
}

int NativePopups::AddCompletionHandler(PopupKind kind, const Object* owner, Handler handler) {
    // A null owner is stored as the empty handle, which Answer takes to mean that the handler
    // stays active until it is removed.
    handlers_.push_back({nextId_, kind, owner ? owner->Handle() : ObjectHandle{}, std::move(handler)});
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
    // handler.
    return nextId_++;
}

void NativePopups::RemoveCompletionHandler(int id) {
    std::erase_if(handlers_, [id](const Registered& h) { return h.id == id; });
}

void NativePopups::Enqueue(Popup popup) {
    queue_.push_back(std::move(popup));
    // A size of 1 means that no other pop-up is in the queue, so this one opens at once; behind
    // others it waits for Answer.
    if (queue_.size() == 1) Open();
}

void NativePopups::Open() {
    if (Application::IsInteractive()) {
        panel_ = BuildPopupPanel(queue_.front(), [this](size_t index) { Choose(index); })->Handle();
        return;
    }
    // With the default of 0 seconds the time is already reached at the next poll.
    answerAt_ = Time::RealTimeSinceStartup() + Settings::Number("platform.popups.answerSeconds", 0);
}

void NativePopups::Poll() {
    // The margin of 1e-9 seconds lets a clock that falls short of answerAt_ by rounding alone
    // still count as on time.
    if (queue_.empty() || Application::IsInteractive() || Time::RealTimeSinceStartup() + 1e-9 < answerAt_)
        return;
    if (const std::optional<PopupState> answer = SettingsAnswer(queue_.front().kind)) {
        Answer(*answer);
    } else {
        // The clock never reaches infinity, so the setting is not read again for this pop-up and
        // its warning is not repeated every frame. Choose and Close can still answer it.
        answerAt_ = std::numeric_limits<double>::infinity();  // left open for good
    }
}

void NativePopups::Choose(size_t index) {
    // The index is checked against the buttons of the current pop-up: a message with one button
    // accepts only 0, a dialog 0 and 1.
    if (queue_.empty() || index >= queue_.front().buttons.size()) return;
    Answer(ButtonState(queue_.front().kind, index));
}

void NativePopups::Close() {
    if (!queue_.empty()) Answer(PopupState::CLOSED);
}

void NativePopups::Answer(PopupState state) {
    // Taken out of the queue before the handlers run, so Current() called from a handler no longer
    // returns the answered pop-up.
    const Popup popup = std::move(queue_.front());
    queue_.erase(queue_.begin());
    if (Object* panel = Object::Resolve(panel_)) Object::Destroy(panel);
    panel_ = {};
    Log::Infof("NativePopups: {} answered {}", KindName(popup.kind), kStateNames[static_cast<int>(state)]);
    // The handlers are told RATED whether or not the link could be opened.
    if (popup.kind == PopupKind::RateUs && state == PopupState::RATED) Application::OpenURL(popup.appLink);
    // A handler may add or remove handlers, which would invalidate a loop over handlers_ itself.
    // With the copy, such changes take effect from the next answer on.
    const std::vector<Registered> handlers = handlers_;
    for (const Registered& h : handlers)
        if (h.kind == popup.kind && (h.owner == ObjectHandle{} || Object::Resolve(h.owner))) h.handler(state);
    if (!queue_.empty()) Open();
}

}  // namespace engine
