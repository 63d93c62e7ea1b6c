// One app of the cross-promotion descriptor: its title, its icon's address and its store identifier.
#pragma once

#include <string>

namespace engine {
class Registry;
}

class AppItem {
  public:
    static void Register(engine::Registry& registry);

    std::string AppTitle;
    std::string IconUrl;
    std::string Id;

    /// "Title: <title>, icon url: <url>, id: <id>" to the log.
    void Print() const;
};
