/*
 * Checks the PNG encoder by reading its output back. Decode walks the chunks, checks each CRC,
 * joins the IDAT data, inflates it and undoes the row filters; the tests then compare the pixels
 * with those that went in. Stored output goes through the hand-written InflateStored, deflated
 * output through zlib's uncompress. The CRC and the stored form's Adler-32 are computed with
 * PngWriter's own functions, so one test pins these to known values and another compares a 1x1
 * image with literal bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include <zlib.h>

#include <cstdlib>
#include <set>

#include "engine/automation/PngWriter.h"

namespace Engine {
namespace {

// Reads the high byte first, as PNG lengths and CRCs and zlib's Adler-32 are stored: 00 00 00 0D
// gives 13. The caller must have checked that at + 3 is inside b.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::set<int> filters;  // the row filter types met
};

// Inflates a zlib stream made only of stored blocks and checks its Adler-32.
std::optional<std::vector<std::uint8_t>> InflateStored(const std::vector<std::uint8_t>& z) {
    // Two header bytes and four checksum bytes are the least a stream can have. The header, read
    // as a big-endian number, must divide by 31: 0x78 0x01 is 30721, or 31 * 991. The low four
    // bits, 8, name deflate.
    if (z.size() < 6 || (z[0] * 256 + z[1]) % 31 != 0 || (z[0] & 0x0F) != 8) return std::nullopt;
    std::vector<std::uint8_t> out;
    std::size_t pos = 2;
    bool last = false;
    while (!last) {
        if (pos + 5 > z.size() || (z[pos] & 0x06) != 0) return std::nullopt;  // only BTYPE 00
        last = (z[pos] & 1) != 0;
        std::size_t len = z[pos + 1] | (std::size_t{z[pos + 2]} << 8);
        std::size_t nlen = z[pos + 3] | (std::size_t{z[pos + 4]} << 8);
        // The length is followed by its complement: 0x0005 pairs with 0xFFFA, and their XOR is
        // 0xFFFF. The end of the block is checked before insert reads up to it.
        if ((len ^ nlen) != 0xFFFF || pos + 5 + len > z.size()) return std::nullopt;
        out.insert(out.end(), z.begin() + static_cast<std::ptrdiff_t>(pos + 5),
                   z.begin() + static_cast<std::ptrdiff_t>(pos + 5 + len));
        pos += 5 + len;
    }
    if (pos + 4 != z.size() || ReadU32(z, pos) != PngWriter::Adler32(out.data(), out.size())) return std::nullopt;
    return out;
}

// Inflates any zlib stream with the library, knowing the size it must come to.
std::optional<std::vector<std::uint8_t>> Inflate(const std::vector<std::uint8_t>& z, std::size_t expected) {
    // The spare byte exposes a stream that is too long: one extra byte still inflates and then
    // fails Decode's size check, and more than that makes uncompress return an error. size goes in
    // as the capacity and comes back as the count written.
    std::vector<std::uint8_t> out(expected + 1);
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &size, z.data(), static_cast<uLong>(z.size())) != Z_OK) return std::nullopt;
    out.resize(size);
    return out;
}

// Undoes the PNG filters in place, row by row; false on an unknown filter type.
bool Unfilter(std::vector<std::uint8_t>& raw, std::size_t stride, std::size_t height, std::set<int>& seen) {
    for (std::size_t y = 0; y < height; ++y) {
        // Steps over the filter byte, which stays reachable as row[-1]. Rows go from top to bottom
        // because above must already hold restored bytes, not filtered ones.
        std::uint8_t* row = raw.data() + y * (stride + 1) + 1;
        const std::uint8_t* above = y > 0 ? row - (stride + 1) : nullptr;
        const int type = row[-1];
        if (type > 4) return false;
        seen.insert(type);
        for (std::size_t i = 0; i < stride; ++i) {
            // a, b and c are the bytes to the left, above, and above left, with four bytes to a
            // pixel. Outside the image they count as 0.
            const int a = i >= 4 ? row[i - 4] : 0;
            const int b = above != nullptr ? above[i] : 0;
            const int c = i >= 4 && above != nullptr ? above[i - 4] : 0;
            const int p = a + b - c;
            // Takes the neighbour closest to a + b - c, with ties going to a, then b. For a = 10,
            // b = 20, c = 10, p is 20 and the distances are 10, 0 and 10, so b is chosen.
            const int paeth = std::abs(p - a) <= std::abs(p - b) && std::abs(p - a) <= std::abs(p - c) ? a
                              : std::abs(p - b) <= std::abs(p - c)                                   ? b
                                                                                                     : c;
            // Indexed by filter type, which is why types above 4 are turned away first. The
            // average is taken in int, so 200 and 100 give 150; adding the prediction to the row
            // byte then wraps modulo 256.
            const int predicted[] = {0, a, b, (a + b) / 2, paeth};
            row[i] = static_cast<std::uint8_t>(row[i] + predicted[type]);
        }
    }
    return true;
}

// A decoder for exactly what the writer claims to produce; any deviation fails. `stored` insists on
// stored blocks and unfiltered rows, the uncompressed form.
std::optional<Decoded> Decode(const std::vector<std::uint8_t>& png, bool stored = false) {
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
        // The CRC covers the type and the data but not the length field, hence len + 4 bytes
        // starting at the type.
        if (ReadU32(png, pos + 8 + len) != PngWriter::Crc32(png.data() + pos + 4, len + 4)) return std::nullopt;
        const std::uint8_t* data = png.data() + pos + 8;
        if (type == "IHDR") {
            // Accepts only 8 bits per channel, RGBA (colour type 6) and no interlacing. len is
            // tested first, so data[12] is known to be inside the chunk.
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
    const std::size_t stride = static_cast<std::size_t>(d.width) * 4;
    const std::size_t height = static_cast<std::size_t>(d.height);
    // Each row carries one filter byte before its pixels: a 300 x 200 image gives (1200 + 1) * 200
    // = 240200 bytes.
    auto raw = stored ? InflateStored(idat) : Inflate(idat, (stride + 1) * height);
    if (!raw || raw->size() != (stride + 1) * height || !Unfilter(*raw, stride, height, d.filters)) return std::nullopt;
    if (stored && d.filters != std::set<int>{0}) return std::nullopt;
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = raw->data() + y * (stride + 1) + 1;
        d.rgba.insert(d.rgba.end(), row, row + stride);
    }
    return d;
}

std::vector<std::uint8_t> Pattern(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The i / 13 term keeps the bytes from repeating every 256: byte 0 is 0, but byte 256 is 1811
    // & 0xFF = 19.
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

TEST(PngWriter, StoredRoundTripsSmallAndMultiBlockImages) {
    struct Size {
        int width, height;
    };
    // 1x1, a row that is not a multiple of anything, and an image spanning several 64 KiB blocks.
    for (Size s : {Size{1, 1}, Size{3, 5}, Size{300, 200}}) {
        std::vector<std::uint8_t> rgba = Pattern(s.width, s.height);
        // The largest image has 240200 raw bytes and a stored block holds at most 65535, so it
        // takes at least four blocks, and InflateStored has to follow the last-block flag.
        auto decoded = Decode(PngWriter::Encode(rgba, s.width, s.height, PngWriter::Compression::Stored), true);
        ASSERT_TRUE(decoded) << s.width << "x" << s.height;
        EXPECT_EQ(decoded->width, s.width);
        EXPECT_EQ(decoded->height, s.height);
        EXPECT_EQ(decoded->rgba, rgba);
    }
}

// Images whose rows favour different filters: flat, gradients across and down, a diagonal, noise.
std::vector<std::uint8_t> Picture(const char* kind, int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Restarts from the same seed on each call, so the noise picture is the same every time.
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
            const std::string k = kind;
            for (int ch = 0; ch < 4; ++ch) {
                int v = 0x40;
                if (k == "across") v = x * 3 + ch;
                // Down a column each row adds 5, while x % 7 makes neighbours in a row jump by 31,
                // so the byte above predicts better than the one to the left.
                if (k == "down") v = y * 5 + ch * 7 + (x % 7) * 31;
                if (k == "diagonal") v = (x + y) * 2 + ((x * y) % 5);
                if (k == "noise") v = static_cast<int>((noise = noise * 1103515245u + 12345u) >> 24);
                p[ch] = static_cast<std::uint8_t>(v);
            }
        }
    }
    return rgba;
}

TEST(PngWriter, DeflatedImagesRoundTripThroughEveryFilter) {
    ASSERT_TRUE(PngWriter::CanDeflate());
    std::set<int> filters;
    for (const char* kind : {"flat", "across", "down", "diagonal", "noise"}) {
        for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 5}, std::pair{300, 200}}) {
            std::vector<std::uint8_t> rgba = Picture(kind, w, h);
            std::vector<std::uint8_t> png = PngWriter::Encode(rgba, w, h);
            auto decoded = Decode(png);
            ASSERT_TRUE(decoded) << kind << " " << w << "x" << h;
            EXPECT_EQ(decoded->rgba, rgba) << kind << " " << w << "x" << h;
            EXPECT_EQ(PngWriter::Encode(rgba, w, h), png) << "the same pixels give the same bytes";
            filters.insert(decoded->filters.begin(), decoded->filters.end());
        }
    }
    EXPECT_EQ(filters, (std::set<int>{0, 1, 2, 3, 4}));
    // A screen-like picture (flat areas) packs to a small part of its raw size.
    std::vector<std::uint8_t> flat = Picture("flat", 540, 960);
    // 540 * 960 * 4 is 2073600 bytes, so the limit is 20736.
    EXPECT_LT(PngWriter::Encode(flat, 540, 960).size(), flat.size() / 100);
}

TEST(PngWriter, TinyImageHasKnownBytes) {
    // The raw data is 00 11 22 33 44, so IDAT holds 2 + 5 + 5 + 4 = 16 bytes. For the Adler-32,
    // the running sums 1, 18, 52, 103 and 171 end at 0xAB and add up to 345, or 0x0159.
    std::vector<std::uint8_t> png = PngWriter::Encode({0x11, 0x22, 0x33, 0x44}, 1, 1, PngWriter::Compression::Stored);
    const std::vector<std::uint8_t> expected = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A,                          // signature
        0x00, 0x00, 0x00, 0x0D, 'I', 'H', 'D', 'R', 0x00, 0x00, 0x00, 0x01,       // IHDR, width 1
        0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4,   // height 1, RGBA8, CRC
        0x89,                                                                     //
        0x00, 0x00, 0x00, 0x10, 'I', 'D', 'A', 'T', 0x78, 0x01, 0x01, 0x05, 0x00, // IDAT: zlib, stored 5
        0xFA, 0xFF, 0x00, 0x11, 0x22, 0x33, 0x44, 0x01, 0x59, 0x00, 0xAB,         // filter 0, pixel, Adler
    };
    // expected stops before the IDAT CRC, so 4 more bytes and the 12 of IEND must follow. This
    // also keeps the iterators below in range.
    ASSERT_GE(png.size(), expected.size() + 4 + 12);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    const std::vector<std::uint8_t> iend = {0x00, 0x00, 0x00, 0x00, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    EXPECT_EQ(std::vector<std::uint8_t>(png.end() - 12, png.end()), iend);
}

// A refusal shows as an empty result. An image of 2 x 1 would need 8 bytes and gets 4.
TEST(PngWriter, RefusesImpossibleSizes) {
    EXPECT_TRUE(PngWriter::Encode({}, 0, 0).empty());
    EXPECT_TRUE(PngWriter::Encode({1, 2, 3, 4}, 2, 1).empty());  // too few pixels
    EXPECT_TRUE(PngWriter::Encode({1, 2, 3, 4}, -1, 1).empty());
}

}  // namespace
}  // namespace Engine
