#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "engine/automation/PngWriter.h"

namespace Engine {
namespace {

std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Inflates a zlib stream made only of stored blocks and checks its Adler-32.
std::optional<std::vector<std::uint8_t>> InflateStored(const std::vector<std::uint8_t>& z) {
    if (z.size() < 6 || (z[0] * 256 + z[1]) % 31 != 0 || (z[0] & 0x0F) != 8) return std::nullopt;
    std::vector<std::uint8_t> out;
    std::size_t pos = 2;
    bool last = false;
    while (!last) {
        if (pos + 5 > z.size() || (z[pos] & 0x06) != 0) return std::nullopt;  // only BTYPE 00
        last = (z[pos] & 1) != 0;
        std::size_t len = z[pos + 1] | (std::size_t{z[pos + 2]} << 8);
        std::size_t nlen = z[pos + 3] | (std::size_t{z[pos + 4]} << 8);
        if ((len ^ nlen) != 0xFFFF || pos + 5 + len > z.size()) return std::nullopt;
        out.insert(out.end(), z.begin() + static_cast<std::ptrdiff_t>(pos + 5),
                   z.begin() + static_cast<std::ptrdiff_t>(pos + 5 + len));
        pos += 5 + len;
    }
    if (pos + 4 != z.size() || ReadU32(z, pos) != PngWriter::Adler32(out.data(), out.size())) return std::nullopt;
    return out;
}

// A decoder for exactly what the writer claims to produce; any deviation fails.
std::optional<Decoded> Decode(const std::vector<std::uint8_t>& png) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0) return std::nullopt;
    Decoded d;
    std::vector<std::uint8_t> idat;
    std::vector<std::string> order;
    for (std::size_t pos = 8; pos < png.size();) {
        if (pos + 12 > png.size()) return std::nullopt;
        std::uint32_t len = ReadU32(png, pos);
        if (pos + 12 + len > png.size()) return std::nullopt;
        std::string type(png.begin() + static_cast<std::ptrdiff_t>(pos + 4), png.begin() + static_cast<std::ptrdiff_t>(pos + 8));
        if (ReadU32(png, pos + 8 + len) != PngWriter::Crc32(png.data() + pos + 4, len + 4)) return std::nullopt;
        const std::uint8_t* data = png.data() + pos + 8;
        if (type == "IHDR") {
            if (len != 13 || data[8] != 8 || data[9] != 6 || data[12] != 0) return std::nullopt;
            d.width = static_cast<int>(ReadU32(png, pos + 8));
            d.height = static_cast<int>(ReadU32(png, pos + 12));
        } else if (type == "IDAT") {
            idat.insert(idat.end(), data, data + len);
        }
        order.push_back(type);
        pos += 12 + len;
    }
    if (order.empty() || order.front() != "IHDR" || order.back() != "IEND") return std::nullopt;
    auto raw = InflateStored(idat);
    std::size_t stride = static_cast<std::size_t>(d.width) * 4;
    if (!raw || raw->size() != (stride + 1) * static_cast<std::size_t>(d.height)) return std::nullopt;
    for (std::size_t y = 0; y < static_cast<std::size_t>(d.height); ++y) {
        const std::uint8_t* row = raw->data() + y * (stride + 1);
        if (row[0] != 0) return std::nullopt;
        d.rgba.insert(d.rgba.end(), row + 1, row + 1 + stride);
    }
    return d;
}

std::vector<std::uint8_t> Pattern(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>((i * 7 + i / 13) & 0xFF);
    return rgba;
}

TEST(PngWriter, ChecksumsMatchTheirStandardCheckValues) {
    const char* check = "123456789";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(check);
    EXPECT_EQ(PngWriter::Crc32(bytes, 9), 0xCBF43926u);
    EXPECT_EQ(PngWriter::Adler32(bytes, 9), 0x091E01DEu);
    EXPECT_EQ(PngWriter::Adler32(nullptr, 0), 1u);
    // Long runs of 0xFF are where a missing modulo would overflow.
    std::vector<std::uint8_t> ones(100000, 0xFF);
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : ones) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(PngWriter::Adler32(ones.data(), ones.size()), (b << 16) | a);
}

TEST(PngWriter, RoundTripsSmallAndMultiBlockImages) {
    struct Size {
        int width, height;
    };
    // 1x1, a row that is not a multiple of anything, and an image spanning several 64 KiB blocks.
    for (Size s : {Size{1, 1}, Size{3, 5}, Size{300, 200}}) {
        std::vector<std::uint8_t> rgba = Pattern(s.width, s.height);
        auto decoded = Decode(PngWriter::Encode(rgba, s.width, s.height));
        ASSERT_TRUE(decoded) << s.width << "x" << s.height;
        EXPECT_EQ(decoded->width, s.width);
        EXPECT_EQ(decoded->height, s.height);
        EXPECT_EQ(decoded->rgba, rgba);
    }
}

TEST(PngWriter, TinyImageHasKnownBytes) {
    std::vector<std::uint8_t> png = PngWriter::Encode({0x11, 0x22, 0x33, 0x44}, 1, 1);
    const std::vector<std::uint8_t> expected = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A,                          // signature
        0x00, 0x00, 0x00, 0x0D, 'I', 'H', 'D', 'R', 0x00, 0x00, 0x00, 0x01,       // IHDR, width 1
        0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4,   // height 1, RGBA8, CRC
        0x89,                                                                     //
        0x00, 0x00, 0x00, 0x10, 'I', 'D', 'A', 'T', 0x78, 0x01, 0x01, 0x05, 0x00, // IDAT: zlib, stored 5
        0xFA, 0xFF, 0x00, 0x11, 0x22, 0x33, 0x44, 0x01, 0x59, 0x00, 0xAB,         // filter 0, pixel, Adler
    };
    ASSERT_GE(png.size(), expected.size() + 4 + 12);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    const std::vector<std::uint8_t> iend = {0x00, 0x00, 0x00, 0x00, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    EXPECT_EQ(std::vector<std::uint8_t>(png.end() - 12, png.end()), iend);
}

TEST(PngWriter, RefusesImpossibleSizes) {
    EXPECT_TRUE(PngWriter::Encode({}, 0, 0).empty());
    EXPECT_TRUE(PngWriter::Encode({1, 2, 3, 4}, 2, 1).empty());  // too few pixels
    EXPECT_TRUE(PngWriter::Encode({1, 2, 3, 4}, -1, 1).empty());
}

}  // namespace
}  // namespace Engine
