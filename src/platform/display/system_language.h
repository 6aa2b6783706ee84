// The device's preferred language by English name, as the system tells SDL.
#pragma once

#include <string>

namespace platform {

// The first preferred language the system reports; "English" when it reports none.
std::string system_language_name();

}  // namespace platform
