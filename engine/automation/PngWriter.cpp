/*
 * Turns RGBA pixels into a PNG byte string and writes it to disk. Encode checks the size, puts a
 * filter type byte before each row, wraps the rows in a zlib stream and frames that stream in
 * chunks. The stream comes from zlib where the build has it, and from hand-made stored blocks
 * otherwise or when zlib fails. The CRC covers each chunk, while the Adler sum inside the stream
 * covers the rows before compression.
 */
#include "engine/automation/PngWriter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

#ifdef TG_HAVE_ZLIB
#include <zlib.h>
#endif

namespace Engine {

namespace {

// A stored block gives its length in 16 bits, so longer data must be split.
constexpr std::size_t kMaxStoredBlock = 65535;

// Entry n is the CRC remainder of the single byte n, built on the first call and shared
// afterwards. For n = 128, seven shifts bring it down to 1 and the eighth step yields 0xEDB88320.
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

// Most significant byte first, the order PNG fields and the zlib checksum both need.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// The length counts the data alone, but the CRC covers the type and the data; typeStart marks
// where that range begins, after the length.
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
    // Five header bytes for each block; the 16 covers the last block's header, the two stream
    // bytes and the checksum.
    z.reserve(raw.size() + raw.size() / kMaxStoredBlock * 5 + 16);
    z.push_back(0x78);  // deflate, 32 KiB window
    z.push_back(0x01);  // no preset dictionary, fastest; (0x78 * 256 + 0x01) % 31 == 0
    std::size_t pos = 0;
    // The body runs at least once, so empty input still gets the final block a stream must end
    // with. 70000 bytes become blocks of 65535 and 4465, with only the second marked last.
    do {
        std::size_t len = std::min(kMaxStoredBlock, raw.size() - pos);
        bool last = pos + len == raw.size();
        z.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 = stored
        auto len16 = static_cast<std::uint16_t>(len);
        // The length is followed by its one's complement, both low byte first, unlike the checksum
        // at the end.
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

// The row with PNG filter `type` (1 Sub, 2 Up, 3 Average, 4 Paeth) applied, after its type byte.
void FilterRow(std::uint8_t type, const std::uint8_t* row, const std::uint8_t* above, std::size_t stride,
               std::uint8_t* out) {
    constexpr std::size_t kPixel = 4;
    for (std::size_t i = 0; i < stride; ++i) {
        // Neighbours come from the unfiltered pixels, one whole pixel back so that red is compared
        // with red. Those outside the image count as 0.
        const int a = i >= kPixel ? row[i - kPixel] : 0;
        const int b = above != nullptr ? above[i] : 0;
        const int c = i >= kPixel && above != nullptr ? above[i - kPixel] : 0;
        int predicted = 0;
        switch (type) {
            case 1: predicted = a; break;
            case 2: predicted = b; break;
            case 3: predicted = (a + b) / 2; break;
            case 4: {
                // Picks the neighbour nearest to a + b - c, with ties going to a, then b. For a =
                // 10, b = 20, c = 12, p is 18 and the distances are 8, 2 and 6, so b is chosen.
                const int p = a + b - c;
                const int pa = std::abs(p - a);
                const int pb = std::abs(p - b);
                const int pc = std::abs(p - c);
                predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                break;
            }
            default: break;
        }
        // The difference wraps modulo 256, and a decoder's addition wraps back: 5 - 10 is stored
        // as 251.
        out[i] = static_cast<std::uint8_t>(row[i] - predicted);
    }
}

// Every row behind its filter type byte. Compressed rows take the filter whose bytes, read as signed,
// sum to the least magnitude: the usual guess at what deflate packs best, and fixed by the pixels alone.
std::vector<std::uint8_t> FilteredRows(const std::vector<std::uint8_t>& rgba, std::size_t stride, std::size_t height,
                                       bool filter) {
    std::vector<std::uint8_t> raw((stride + 1) * height);
    std::vector<std::uint8_t> trial(stride);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba.data() + y * stride;
        const std::uint8_t* above = y > 0 ? row - stride : nullptr;
        std::uint8_t* out = raw.data() + y * (stride + 1);
        out[0] = 0;
        std::copy(row, row + stride, out + 1);
        if (!filter) continue;
        auto cost = [stride](const std::uint8_t* bytes) {
            std::uint64_t sum = 0;
            for (std::size_t i = 0; i < stride; ++i) sum += static_cast<std::uint64_t>(std::abs(static_cast<std::int8_t>(bytes[i])));
            return sum;
        };
        // The unfiltered row is the first candidate, and a later filter must be strictly cheaper,
        // so a tie keeps the lower type number.
        std::uint64_t best = cost(out + 1);
        for (std::uint8_t type = 1; type <= 4; ++type) {
            FilterRow(type, row, above, stride, trial.data());
            const std::uint64_t c = cost(trial.data());
            if (c < best) {
                best = c;
                out[0] = type;
                std::copy(trial.begin(), trial.end(), out + 1);
            }
        }
    }
    return raw;
}

#ifdef TG_HAVE_ZLIB
// The zlib stream of `raw`, deflated at the best compression; empty when zlib fails.
std::vector<std::uint8_t> DeflatedZlib(const std::vector<std::uint8_t>& raw) {
    // The worst-case size goes in as the buffer's capacity; compress2 replaces it with the bytes
    // really written, hence the resize below.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> z(size);
    if (compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) return {};
    z.resize(size);
    return z;
}
#endif

}  // namespace

bool PngWriter::CanDeflate() {
#ifdef TG_HAVE_ZLIB
    return true;
#else
    return false;
#endif
}

std::uint32_t PngWriter::Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    const auto& table = CrcTable();
    // Inverting on entry and exit lets a returned value be passed back in as `crc` to continue
    // over more data.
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

std::vector<std::uint8_t> PngWriter::Encode(const std::vector<std::uint8_t>& rgba, int width, int height,
                                            Compression compression) {
    if (width <= 0 || height <= 0) return {};
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // Dividing avoids overflow in stride * height. At 2 x 3 the stride is 8, so 23 bytes hold only
    // 2 rows and are refused; surplus bytes are ignored.
    if (rgba.size() / stride < static_cast<std::size_t>(height)) return {};
    const bool deflate = compression == Compression::Deflate && CanDeflate();
    const std::vector<std::uint8_t> raw = FilteredRows(rgba, stride, static_cast<std::size_t>(height), deflate);
    std::vector<std::uint8_t> z;
#ifdef TG_HAVE_ZLIB
    if (deflate) z = DeflatedZlib(raw);
#endif
    // Also the fallback when zlib fails: the rows may be filtered by then, which still decodes
    // because each carries its filter type.
    if (z.empty()) z = StoredZlib(raw);
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter method, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", z);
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
    // An error here is not checked, because opening the file then fails and the test after close
    // reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffer, so the test below also sees errors from the last bytes.
    out.close();
    if (!out) {
        Log::Error(Concat("[PngWriter] Cannot write ", file.string()));
        return false;
    }
    return true;
}

}  // namespace Engine
