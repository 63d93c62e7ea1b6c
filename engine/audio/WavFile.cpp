/*
 * Turns the bytes of a WAV file into interleaved 16-bit samples. ReadWavFile loads the bytes under
 * a size limit and passes them to DecodeWav, which walks the chunks, has ReadFormat check the
 * format and notes where the sample data lies. Conversion waits until the walk is over, so the two
 * chunks may come in either order. DecodeWav also reads failure from the error text, which must be
 * empty on entry.
 */
#include "engine/audio/WavFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/DataFile.h"

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;

// Reads a little-endian number from its last byte down: the bytes 34 12 (hex) give 0x1234. Up to
// four bytes fit the result.
uint32_t Le(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

bool ReadFormat(const uint8_t* p, uint32_t size, Format& f, std::string& error) {
    if (size < 16) {
        error = "the fmt chunk is too short";
        return false;
    }
    f.tag = static_cast<uint16_t>(Le(p, 2));
    f.channels = static_cast<int>(Le(p + 2, 2));
    // A rate of 2^31 or more becomes negative here and is refused below together with 0.
    f.sampleRate = static_cast<int>(Le(p + 4, 4));
    f.blockAlign = static_cast<int>(Le(p + 12, 2));
    f.bits = static_cast<int>(Le(p + 14, 2));
    if (f.tag == kFormatExtensible) {
        if (size < 40) {
            error = "the extensible fmt chunk is too short";
            return false;
        }
        // The extensible format keeps the real format tag in the first two bytes of its subformat
        // GUID, at offset 24.
        f.tag = static_cast<uint16_t>(Le(p + 24, 2));
    }
    if (f.tag != kFormatPcm && f.tag != kFormatFloat)
        error = fmt::format("sample format {} is not PCM or float", f.tag);
    else if (f.tag == kFormatPcm && f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32)
        error = fmt::format("{} bits per sample is not supported (8, 16, 24, 32)", f.bits);
    else if (f.tag == kFormatFloat && f.bits != 32)
        error = fmt::format("{}-bit float samples are not supported", f.bits);
    else if (f.channels < 1 || f.channels > kMaxChannels)
        error = fmt::format("{} channels is not supported", f.channels);
    else if (f.sampleRate <= 0)
        error = "the sample rate is 0";
    else if (f.blockAlign != f.channels * f.bits / 8)
        error = "the block size does not match channels and bits";
    return error.empty();
}

// Expects a format that ReadFormat accepted and bits / 8 readable bytes at p.
int16_t ToSample(const uint8_t* p, const Format& f) {
    if (f.tag == kFormatFloat) {
        float value = 0;
        const uint32_t raw = Le(p, 4);
        std::memcpy(&value, &raw, sizeof value);
        // The clamp would let a NaN through, and rounding one has no defined result.
        if (std::isnan(value)) return 0;
        // Scaling by 32767 keeps 1.0 within range; -1.0 becomes -32767, and 0.5 becomes 16384
        // after rounding.
        return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767));
    }
    switch (f.bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768 and 255
            // becomes 32512.
            return static_cast<int16_t>((static_cast<int>(p[0]) - 128) * 256);
        case 16:
            return static_cast<int16_t>(Le(p, 2));
        case 24:
            // Skipping the lowest byte keeps the top 16 bits: 0x123456 becomes 0x1234. The 32-bit
            // case skips two bytes likewise.
            return static_cast<int16_t>(Le(p + 1, 2));
        default:
            return static_cast<int16_t>(Le(p + 2, 2));
    }
}

}  // namespace

std::optional<PcmSound> DecodeWav(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    Format format;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const uint32_t size = Le(chunk + 4, 4);
        // The loop condition guarantees that at + 8 fits, so this subtraction cannot wrap around.
        if (size > bytes.size() - at - 8) {
            error =
                fmt::format("the \"{}\" chunk runs past the end of the file", std::string(chunk, chunk + 4));
            return std::nullopt;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !ReadFormat(chunk + 8, size, format, error))
            return std::nullopt;
        if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = size;
        }
        // Chunks are padded to an even length: a size of 5 advances by 14 bytes. If the last pad
        // byte is absent, the loop simply ends.
        at += 8 + size + (size & 1);
    }
    // ReadFormat refuses 0 channels, so 0 here means that no format chunk was met.
    if (format.channels == 0)
        error = "no fmt chunk";
    else if (!data)
        error = "no data chunk";
    if (!error.empty()) return std::nullopt;
    PcmSound sound;
    sound.channels = format.channels;
    sound.sampleRate = format.sampleRate;
    const size_t width = static_cast<size_t>(format.bits / 8);
    // Dividing first drops an incomplete last frame: 10 bytes of 16-bit stereo hold 2 whole frames
    // of 4 bytes, hence 4 samples.
    const size_t count =
        dataSize / static_cast<size_t>(format.blockAlign) * static_cast<size_t>(format.channels);
    sound.samples.reserve(count);
    for (size_t i = 0; i < count; ++i) sound.samples.push_back(ToSample(data + i * width, format));
    return sound;
}

std::optional<PcmSound> ReadWavFile(const std::string& file, std::string& error) {
    std::vector<uint8_t> bytes;
    std::optional<PcmSound> sound;
    if (ReadDataFile(file, kMaxWavBytes, bytes, error)) sound = DecodeWav(bytes, error);
    if (!sound) error = file + ": " + error;
    return sound;
}

}  // namespace engine
