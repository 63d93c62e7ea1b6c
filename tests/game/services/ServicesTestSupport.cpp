/*
 * Sets up the world and local server that the services tests share, and reads back what the game
 * did. Hits travel from the game to the server, where Hits picks the analytics requests by path
 * and Screens takes the screen name out of those that carry one; Opened reads the run record
 * instead. The two picture makers build PNG bytes in memory, one complete and one that stops after
 * its header.
 */
#include "tests/game/services/ServicesTestSupport.h"

#include <stb_image_write.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/RunRecord.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"

namespace test {

ServicesTest::ServicesTest(uint64_t seed) : world({}, seed) {
    std::ofstream(DataFile("device-id")) << kDeviceId << "\n";
    engine::Screen::SetResolution(1920, 1080);
    engine::Settings::Set("platform.screen.dpi", "400");
    const std::string host = server.Url("").substr(std::string("http://").size());
    engine::Settings::Set("services.analyticsHost", host);
}

void ServicesTest::Load(const std::string& objects, const std::string& name) {
    world.LoadSceneText("scene: " + name + "\nobjects:\n" + objects, name);
}

std::vector<std::string> ServicesTest::Hits() const {
    std::vector<std::string> hits;
    for (const LocalServer::Received& r : server.Requests())
        if (r.path == "/collect") hits.push_back(r.target);
    return hits;
}

std::vector<std::string> ServicesTest::Screens() const {
    std::vector<std::string> screens;
    for (const std::string& hit : Hits()) {
        const size_t at = hit.find("&cd=");
        if (at == std::string::npos) continue;
        // The value starts four characters after the match. With no further '&' the length wraps
        // round to a huge number, which substr cuts to the end of the string.
        const std::string raw = hit.substr(at + 4, hit.find('&', at + 4) - at - 4);
        std::string text;
        for (size_t i = 0; i < raw.size(); ++i) {
            // "Main%20Menu" gives "Main Menu": the two hex digits become one character and are
            // skipped. A percent sign without two characters after it is kept as it is.
            if (raw[i] == '%' && i + 2 < raw.size()) {
                text += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                text += raw[i] == '+' ? ' ' : raw[i];
            }
        }
        screens.push_back(text);
    }
    return screens;
}

std::string ServicesTest::DataFile(const std::string& name) const {
    return (std::filesystem::path(world.DataDir()) / name).string();
}

std::vector<std::string> ServicesTest::Opened() const {
    std::vector<std::string> urls;
    for (const auto& o : const_cast<TestWorld&>(world).World().Service<engine::RunRecord>().opened)
        urls.push_back(o.url);
    return urls;
}

std::string Png(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 200);
    std::string bytes;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            // The writer may call this more than once, so the bytes are appended.
            static_cast<std::string*>(out)->append(static_cast<char*>(data), size);
        },
        &bytes, width, height, 4, pixels.data(), width * 4);
    return bytes;
}

std::string PngHeaderOnly(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    const auto be32 = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
    };
    // The length of the header's data: 4 bytes of width, 4 of height and the 5 below.
    be32(13);
    png += "IHDR";
    be32(width);
    be32(height);
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    png += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0);  // the checksum, which the decoder does not check
    return png;
}

}  // namespace test
