// Every label of the main scene fits its box, at its minimum size, with the longest text it can
// be given: each language file's entries where the texts write it, the scene's own text elsewhere.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/display/render.h"
#include "platform/core/scene.h"
#include "shell/text_manager.h"
#include "support/scenario.h"

namespace {

using platform::scene_object;
using testing_support::each_label;

TEST(main_labels, every_label_fits_its_box_in_both_languages) {
  testing_support::scenario sc;
  sc.run("clock 2026-12-22T09:00:00Z\nseed 3\nstart main\nframes 2");
  scene_object& canvas = *sc.scene().find("Canvas");

  for (int language : {0, 1}) {
    const game::text_file texts = game::load_text_file(language);
    ASSERT_TRUE(texts.errors.empty()) << texts.errors.front();
    std::map<std::string, std::string> written;
    for (int w = 0; w < game::text_writer_count; ++w)
      for (const game::label_write& lw : game::label_writes(static_cast<game::text_writer>(w)))
        written[lw.path] = texts.tables[static_cast<int>(lw.table)][lw.index];

    int checked = 0;
    each_label(canvas, "", [&](scene_object& o, const std::string& path) {
      platform::label l = *o.label;
      if (auto it = written.find(path); it != written.end()) l.text = it->second;
      if (l.text.empty()) return;
      ++checked;
      EXPECT_TRUE(platform::label_fits(l))
          << "Canvas/" << path << " overflows its " << l.width << " x " << l.height
          << " box in language " << language << ": \"" << l.text << "\"";
    });
    EXPECT_GT(checked, 300) << "language " << language;
  }
}

}  // namespace
