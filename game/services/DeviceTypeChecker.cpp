/*
 * Sorts screens into phones and tablets by whole-number side ratio first and diagonal in inches
 * second.
 */
#include "game/services/DeviceTypeChecker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/platform/DeviceInfo.h"

namespace {
constexpr double kTabletInches = 6.5;
}

ENUM_Device_Type DeviceTypeChecker::DeviceTypeOf(int width, int height, float dpi) {
    const int shorter = std::min(width, height);
    // Whole-number division: 2340x1080 gives 2, a phone at any density, while 2048x1536 gives 1
    // and its diagonal decides, 2560 pixels at 264 dpi being about 9.7 inches, a tablet.
    const int ratio = shorter > 0 ? std::max(width, height) / shorter : 0;
    const double inches = dpi > 0 ? std::hypot(width, height) / dpi : 0;
    return ratio > 1 || inches <= kTabletInches ? ENUM_Device_Type::Phone : ENUM_Device_Type::Tablet;
}

ENUM_Device_Type DeviceTypeChecker::GetDeviceType() {
    return DeviceTypeOf(engine::DeviceInfo::ScreenWidth(), engine::DeviceInfo::ScreenHeight(),
                        engine::DeviceInfo::ScreenDpi());
}

void DeviceTypeChecker::Register(engine::Registry& r) {
    r.Enum<ENUM_Device_Type>("ENUM_Device_Type")
        .Value("Tablet", ENUM_Device_Type::Tablet)
        .Value("Phone", ENUM_Device_Type::Phone)
        .Value("other", ENUM_Device_Type::other);
}
