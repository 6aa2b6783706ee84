// CRC-32C (Castagnoli), the check a progress file carries.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

std::uint32_t crc32c(std::string_view data);

}  // namespace platform
