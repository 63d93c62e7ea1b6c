// Whether the game runs on a phone or a tablet, from the screen's shape and size: the in-house banner is
// laid out taller on tablets.
#pragma once

namespace engine {
class Registry;
}

enum class ENUM_Device_Type { Tablet = 0, Phone = 1, other = 2 };

class DeviceTypeChecker {
  public:
    static void Register(engine::Registry& registry);

    static inline bool isTablet = false;

    /// A phone when the long side is at least twice the short one (in whole numbers) or the diagonal is
    /// at most 6.5 inches; otherwise a tablet. An unknown density (0) counts as a small screen.
    static ENUM_Device_Type GetDeviceType();
    static ENUM_Device_Type DeviceTypeOf(int width, int height, float dpi);
};
