/*
 * Splits integers into bytes by shifting, so the result is little-endian on any machine, and
 * frames data as records with a 4-byte header; the put functions grow a string, while the store
 * functions fill room the caller has already made.
 */
#pragma once
// Little-endian fields and records of the BIFF8 stream.
#include <cstdint>
#include <string>

namespace gondar::store::xls {

inline void put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

inline void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

inline void store16(char* out, std::uint32_t value) {
    out[0] = static_cast<char>(value & 0xFF);
    out[1] = static_cast<char>((value >> 8) & 0xFF);
}

inline void store32(char* out, std::uint32_t value) {
    store16(out, value & 0xFFFF);
    store16(out + 2, value >> 16);
}

// The length field has 16 bits and nothing is split here, so the caller must keep data within a
// record's limit.
inline void record(std::string& out, std::uint16_t type, const std::string& data) {
    put16(out, type);
    put16(out, static_cast<std::uint32_t>(data.size()));
    out += data;
}

} // namespace gondar::store::xls
