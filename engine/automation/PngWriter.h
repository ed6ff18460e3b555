#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Engine {

/// Writes RGBA8 images as PNG files: one IDAT chunk holding a zlib stream. Compressed, each row gets the
/// PNG filter whose output has the smallest sum of magnitudes, and zlib's deflate packs the result
/// (screenshots shrink from about 2 MB to tens of KB). Stored, the rows are unfiltered and the stream
/// holds uncompressed deflate blocks; that needs no library, and builds without zlib (the browser's)
/// always store. Either way the output depends only on the pixels, so equal frames give byte-identical
/// files.
class PngWriter {
public:
    enum class Compression { Deflate, Stored };

    /// True when this build links zlib (otherwise `Deflate` stores).
    static bool CanDeflate();
    /// The PNG bytes of a `width` x `height` image, rows from the top; empty when the size is not positive
    /// or `rgba` is shorter than width * height * 4.
    static std::vector<std::uint8_t> Encode(const std::vector<std::uint8_t>& rgba, int width, int height,
                                            Compression compression = Compression::Deflate);
    /// Encodes and writes the file (parent folders are created); false, logged, on failure.
    static bool Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int width,
                      int height);

    /// CRC-32 as PNG chunks use it (polynomial 0xEDB88320).
    static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
    /// Adler-32 as zlib streams use it.
    static std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);
};

}  // namespace Engine
