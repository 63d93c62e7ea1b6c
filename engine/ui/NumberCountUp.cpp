#include "engine/ui/NumberCountUp.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

constexpr size_t kMaxDigits = 15;  ///< longer runs of digits are shown as they are

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// A text that someone else changed starts a new count; the first run of digits is what is counted.
void NumberCountUp::Update() {
    TextField* field = gameObject()->GetComponent<TextField>();
    if (!field) return;
    if (field->text != shown_) {
        const std::string& text = field->text;
        const auto first = std::find_if(text.begin(), text.end(), Digit);
        const auto last = std::find_if_not(first, text.end(), Digit);
        if (first == text.end() || last - first > static_cast<std::ptrdiff_t>(kMaxDigits)) {
            shown_ = text;
            target_ = 0;
            elapsed_ = seconds;
            return;
        }
        before_.assign(text.begin(), first);
        after_.assign(last, text.end());
        target_ = std::stoll(std::string(first, last));
        elapsed_ = 0;
    } else if (elapsed_ >= seconds) {
        return;
    }
    elapsed_ += Time::UnscaledDeltaTime();
    const double fraction = seconds > 0 ? std::min(1.0, static_cast<double>(elapsed_ / seconds)) : 1.0;
    const double eased = 1 - (1 - fraction) * (1 - fraction);  // quick at first, slowing to the end
    const auto count = static_cast<long long>(std::llround(static_cast<double>(target_) * eased));
    shown_ = before_ + std::to_string(count) + after_;
    field->text = shown_;
}

void NumberCountUp::Register(Registry& r) {
    r.Component<NumberCountUp>("NumberCountUp").Field("seconds", &NumberCountUp::seconds);
}

}  // namespace engine
