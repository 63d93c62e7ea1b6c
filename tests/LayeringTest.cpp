// The layers hold: no engine/ file includes a game/ header, and no game/ file includes a header of the
// libraries the engine wraps (Bullet, Recast/Detour, SDL, OpenGL).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The header an include line names, or empty.
std::string Included(std::string_view line) {
    const size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string_view::npos || line[hash] != '#') return {};
    const size_t word = line.find_first_not_of(" \t", hash + 1);
    if (word == std::string_view::npos || line.substr(word, 7) != "include") return {};
    const size_t open = line.find_first_of("<\"", word + 7);
    const size_t close = open == std::string_view::npos ? open : line.find_first_of(">\"", open + 1);
    return close == std::string_view::npos ? std::string() : std::string(line.substr(open + 1, close - open - 1));
}

bool IsGameHeader(const std::string& header) { return header.starts_with("game/"); }

// Headers of Bullet, Recast/Detour, SDL and OpenGL.
bool IsWrappedLibrary(const std::string& header) {
    for (const char* prefix : {"bullet/", "Bullet", "LinearMath/", "recastnavigation/", "Recast", "Detour",
                               "DebugUtils", "SDL", "GL/", "GLES", "EGL/", "KHR/"})
        if (header.starts_with(prefix)) return true;
    return header.size() > 2 && header.starts_with("bt") && std::isupper(static_cast<unsigned char>(header[2]));
}

// Every include of the sources below `folder` that `forbidden` matches, as "file:line: header".
std::vector<std::string> Includes(const std::string& folder, const std::function<bool(const std::string&)>& forbidden) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(FW_SOURCE_DIR) / folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".inl")) continue;
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            const std::string header = Included(line);
            if (!header.empty() && forbidden(header))
                found.push_back(fs::relative(entry.path(), FW_SOURCE_DIR).string() + ":" + std::to_string(number) +
                                ": " + header);
        }
    }
    return found;
}

TEST(Layering, EngineFilesIncludeNoGameHeader) {
    for (const std::string& f : Includes("engine", IsGameHeader)) ADD_FAILURE() << f;
}

TEST(Layering, GameFilesIncludeNoLibraryTheEngineWraps) {
    for (const std::string& f : Includes("game", IsWrappedLibrary)) ADD_FAILURE() << f;
}

// The checks find what they are meant to find.
TEST(Layering, TheChecksRecogniseIncludeLinesAndEachLibrarysHeaders) {
    EXPECT_EQ(Included("#include \"game/core/GameManager.h\""), "game/core/GameManager.h");
    EXPECT_EQ(Included("  #  include <SDL.h>  // window"), "SDL.h");
    EXPECT_EQ(Included("// #include is mentioned"), "");
    for (const char* header : {"btBulletDynamicsCommon.h", "LinearMath/btVector3.h", "Recast.h", "DetourNavMesh.h",
                               "SDL.h", "SDL_opengl.h", "GL/gl.h"})
        EXPECT_TRUE(IsWrappedLibrary(header)) << header;
    for (const char* header : {"engine/physics/RigidBody.h", "game/core/GameManager.h", "vector", "bits/stdc++.h"})
        EXPECT_FALSE(IsWrappedLibrary(header)) << header;
}

}  // namespace
