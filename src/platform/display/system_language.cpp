// The device's preferred languages come through SDL; naming them is the core's job.
#include "platform/display/system_language.h"

#include <SDL.h>

#include <vector>

#include "platform/core/locale.h"

namespace platform {

std::string system_language_name() {
  std::vector<std::string> codes;
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    for (const SDL_Locale* l = list; l->language; ++l) codes.emplace_back(l->language);
    SDL_free(list);
  }
  return first_language_name(codes);
}

}  // namespace platform
