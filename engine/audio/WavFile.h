// Reading WAV files: integer PCM of 8, 16, 24 or 32 bits or 32-bit floats, one to eight channels,
// turned into 16-bit samples. Anything else is refused with a message saying what is wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PcmSound {
    std::vector<int16_t> samples;  ///< interleaved by channel
    int channels = 0;
    int sampleRate = 0;
};

std::optional<PcmSound> DecodeWav(const std::vector<uint8_t>& bytes, std::string& error);
constexpr size_t kMaxWavBytes = size_t{256} << 20;
/// Reads and decodes a WAV file of at most kMaxWavBytes; the error names the file.
std::optional<PcmSound> ReadWavFile(const std::string& file, std::string& error);

}  // namespace engine
