// The outline copies follow their label's text.
#include "shell/label_outline.h"

#include "platform/scene.h"

namespace game {

void label_outline::on_update(double) {
  if (!source || !source->label) return;
  for (auto& copy : object().children())
    if (copy->label && copy->label->text != source->label->text)
      copy->label->text = source->label->text;
}

}  // namespace game
