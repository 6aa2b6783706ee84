// Base64 with the URL- and file-safe alphabet (RFC 4648 §5), without padding.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string base64url_encode(std::string_view bytes);
// Spaces and line breaks (a pasted code may carry them) are skipped; any other stray character,
// padding included, makes it nothing.
std::optional<std::string> base64url_decode(std::string_view text);

}  // namespace platform
