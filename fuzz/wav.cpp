// Reads arbitrary bytes as a WAV file: whatever decodes must be whole frames of a supported layout.
#include "engine/audio/WavFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<engine::PcmSound> sound = engine::DecodeWav(std::vector<uint8_t>(data, data + size), error);
    if (!sound) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (sound->channels < 1 || sound->channels > 8 || sound->sampleRate <= 0) std::abort();
    if (sound->samples.size() % static_cast<size_t>(sound->channels) != 0) std::abort();
    if (sound->samples.size() > size) std::abort();  // never more samples than the file has bytes
    return 0;
}
