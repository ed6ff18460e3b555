#include "engine/automation/PngWriter.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

namespace {

constexpr std::size_t kMaxStoredBlock = 65535;

const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    std::size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, PngWriter::Crc32(out.data() + typeStart, out.size() - typeStart));
}

// The zlib stream of `raw` in stored deflate blocks.
std::vector<std::uint8_t> StoredZlib(const std::vector<std::uint8_t>& raw) {
    std::vector<std::uint8_t> z;
    z.reserve(raw.size() + raw.size() / kMaxStoredBlock * 5 + 16);
    z.push_back(0x78);  // deflate, 32 KiB window
    z.push_back(0x01);  // no preset dictionary, fastest; (0x78 * 256 + 0x01) % 31 == 0
    std::size_t pos = 0;
    do {
        std::size_t len = std::min(kMaxStoredBlock, raw.size() - pos);
        bool last = pos + len == raw.size();
        z.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 = stored
        auto len16 = static_cast<std::uint16_t>(len);
        auto nlen16 = static_cast<std::uint16_t>(~len16);
        z.push_back(static_cast<std::uint8_t>(len16 & 0xFF));
        z.push_back(static_cast<std::uint8_t>(len16 >> 8));
        z.push_back(static_cast<std::uint8_t>(nlen16 & 0xFF));
        z.push_back(static_cast<std::uint8_t>(nlen16 >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                 raw.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
    } while (pos < raw.size());
    PutU32(z, PngWriter::Adler32(raw.data(), raw.size()));
    return z;
}

}  // namespace

std::uint32_t PngWriter::Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    const auto& table = CrcTable();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t PngWriter::Adler32(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint32_t kMod = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    // 5552 bytes is the most that can be summed before b could overflow 32 bits.
    while (size > 0) {
        std::size_t n = std::min<std::size_t>(size, 5552);
        size -= n;
        for (; n > 0; --n) {
            a += *data++;
            b += a;
        }
        a %= kMod;
        b %= kMod;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> PngWriter::Encode(const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    if (rgba.size() / stride < static_cast<std::size_t>(height)) return {};
    std::vector<std::uint8_t> raw;
    raw.reserve((stride + 1) * static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
        raw.push_back(0);  // filter type None
        raw.insert(raw.end(), rgba.begin() + static_cast<std::ptrdiff_t>(y * stride),
                   rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride));
    }
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter method, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", {});
    return png;
}

bool PngWriter::Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int width,
                      int height) {
    std::vector<std::uint8_t> png = Encode(rgba, width, height);
    if (png.empty()) {
        Log::Error(Concat("[PngWriter] No image to write to ", file.string(), " (", width, "x", height, ")"));
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) {
        Log::Error(Concat("[PngWriter] Cannot write ", file.string()));
        return false;
    }
    return true;
}

}  // namespace Engine
