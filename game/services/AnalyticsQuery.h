// The query of an analytics hit (measurement protocol version 1), built by plain concatenation in a
// fixed order. Free text is escaped; the other values go in as they are.
#pragma once

#include <string>
#include <string_view>

namespace game {

/// What every hit of one sender carries.
struct HitSender {
    std::string screenRes;
    std::string appName;
    std::string propertyID;
    std::string bundleID;
    std::string clientID;
    std::string appVersion;
};

/// UTF-8 bytes: a space becomes "+"; bytes below 32 or above 126, the characters @&;:<>=?'/\!#%+$,{}|^[]
/// and the double quote and backquote become "%" and two lower-case hex digits; the rest stay.
std::string EscapeQueryText(std::string_view text);
std::string ScreenHitQuery(const HitSender& sender, std::string_view title);
std::string EventHitQuery(const HitSender& sender, std::string_view category, std::string_view action);

}  // namespace game
