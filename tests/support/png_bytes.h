/*
 * Assembles PNG bytes by hand: pngChunk frames data with its big-endian length and a CRC-32 over
 * type and data, and zlibStored wraps raw bytes as one uncompressed deflate block in a zlib
 * stream.
 */
#pragma once

// PNG files built byte by byte, so a test can make one no encoder would.
#include <cstdint>
#include <string>

inline std::uint32_t crc32Of(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        // 0u - (crc & 1u) is all ones only when the low bit is set, so the polynomial is applied
        // without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::string bigEndian32(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

inline std::string pngChunk(const std::string& type, const std::string& data)
{
    return bigEndian32(static_cast<std::uint32_t>(data.size())) + type + data + bigEndian32(crc32Of(type + data));
}

// One stored deflate block in a zlib wrapper.
inline std::string zlibStored(const std::string& raw)
{
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char c : raw) {
        a = (a + static_cast<unsigned char>(c)) % 65521u;
        b = (b + a) % 65521u;
    }
    const std::uint16_t length = static_cast<std::uint16_t>(raw.size());
    const std::uint16_t inverse = static_cast<std::uint16_t>(~length);
    std::string out = "\x78\x01";
    out += '\x01';
    // The stored length, then its ones' complement, each low byte first; 16 bits cap one block at
    // 65535 bytes.
    out += {static_cast<char>(length & 0xFF), static_cast<char>(length >> 8), static_cast<char>(inverse & 0xFF),
            static_cast<char>(inverse >> 8)};
    return out + raw + bigEndian32((b << 16) | a);
}
