/*
 * Builds the query text of analytics hits without sending it. Both public builders join the
 * sender's part, their own parameters and a fixed tail; free text goes through EscapeQueryText.
 */
#include "game/services/AnalyticsQuery.h"

namespace game {
namespace {

constexpr std::string_view kEscaped = "@&;:<>=?'/\\!#%+$,{}|^[]\"`";

// Pieces 1 to 7: the hit type, then what identifies the sender.
std::string SenderPart(std::string_view hitType, const HitSender& s) {
    // Screen size, property, bundle identifier and version are inserted as they are, so they must
    // already be fit for a query.
    std::string q = "v=1&ul=en-us&t=";
    q += hitType;
    q += "&sr=" + s.screenRes;
    q += "&an=" + EscapeQueryText(s.appName);
    q += "&a=448166238&tid=" + s.propertyID;
    q += "&aid=" + s.bundleID;
    q += "&cid=" + EscapeQueryText(s.clientID);
    q += "&_u=.sB&av=" + s.appVersion;
    return q;
}

constexpr std::string_view kTail = "&qt=2500&z=185";

}  // namespace

// Works byte by byte: "Level 3?" becomes "Level+3%3f", and a UTF-8 "é" becomes "%c3%a9". A literal
// plus turns into "%2b", which keeps it distinct from a space.
std::string EscapeQueryText(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, bytes above 127 would be negative and index outside kHex without
        // this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ') {
            out += '+';
        } else if (byte < 32 || byte > 126 || kEscaped.find(c) != std::string_view::npos) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

std::string ScreenHitQuery(const HitSender& sender, std::string_view title) {
    return SenderPart("appview", sender) + "&_v=ma1b3&cd=" + EscapeQueryText(title) + std::string(kTail);
}

std::string EventHitQuery(const HitSender& sender, std::string_view category, std::string_view action) {
    return SenderPart("event", sender) + "&_v=ma1b3&ec=" + EscapeQueryText(category) +
           "&ea=" + EscapeQueryText(action) + std::string(kTail);
}

}  // namespace game
