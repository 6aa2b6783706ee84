// The zlib stream format (RFC 1950 around DEFLATE, RFC 1951), ours so both builds share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Deterministic: the same bytes always compress to the same stream.
std::string zlib_compress(std::string_view data);

// Nothing when the stream is damaged, cut short, fails its Adler-32 check, or would inflate to
// more than `max_size` bytes (a small code must not claim gigabytes).
std::optional<std::string> zlib_decompress(std::string_view stream, std::size_t max_size);

std::uint32_t adler32(std::string_view data);

}  // namespace platform
