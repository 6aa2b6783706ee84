// Writes the state words of the settings window's controls in the language of the moment.
#include "shell/setting_states.h"

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/scene.h"
#include "shell/text_manager.h"

namespace game {

namespace {

// Walks everything below the window and writes the on or off word into the labels named for it.
// write_setting_states looks the two words up once per call and passes them down the recursion, so
// a change of language shows at the next call.
void write(platform::scene_object& o, const std::string& on, const std::string& off) {
  for (auto& c : o.children()) {
    if (c->label && (c->name() == "state_on" || c->name() == "state_off")) {
      const std::string& text = c->name() == "state_on" ? on : off;
      // An empty word means that none was found, and the label then keeps what it has.
      if (!text.empty() && c->label->text != text) c->label->text = text;
    }
    write(*c, on, off);
  }
}

}  // namespace

void write_setting_states(const platform::behaviour& from, platform::scene_object& window) {
  auto* texts = from.find_behaviour<TEXT_manager>("TEXT_manager");
  if (!texts) return;
  const std::vector<std::string>& t = texts->FEEL_menu_text;
  const auto entry = [&](feel_text_entry e) {
    const auto i = static_cast<std::size_t>(e);
    // A table too short for the entry gives an empty string, which write() skips, instead of a
    // read past the end.
    return i < t.size() ? t[i] : std::string();
  };
  write(window, entry(feel_text_entry::state_on), entry(feel_text_entry::state_off));
}

}  // namespace game
