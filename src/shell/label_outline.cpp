// The outline copies follow their label's text.
#include "shell/label_outline.h"

#include <string>

#include "platform/core/scene.h"

namespace game {

void label_outline::on_update(double) {
  if (!source || !source->label) return;
  const std::string& text = source->label->text;
  const auto chars = static_cast<double>(text.size());  // digits: one byte each
  const double size =
      fit_chars > 0 && chars > fit_chars ? full_size * fit_chars / chars : full_size;
  if (fit_chars > 0) source->label->size = size;
  for (auto& copy : object().children()) {
    if (!copy->label) continue;
    if (copy->label->text != text) copy->label->text = text;
    if (fit_chars > 0) copy->label->size = size;
  }
}

}  // namespace game
