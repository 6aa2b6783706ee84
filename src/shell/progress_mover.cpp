// Moving progress between devices, as the player sees it: each action answers in a line of the
// player's language, and nothing is replaced before a preview has been confirmed.
#include "shell/progress_mover.h"

#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/sharing.h"
#include "platform/storage/store.h"
#include "shell/text_manager.h"
#include "state/keys.h"

namespace game {
namespace {

// The window's texts, by their index in the "TRANSFER_menu_text" table.
enum entry : int {
  // The position of a name is its index in the table: row_name is 0, copy_code 3 and not_saved 24.
  // A name put in the middle shifts those after it, so the language files would have to shift with
  // it.
  row_name, title, save_file, copy_code, load_file, paste_code, undo_load, close_window, question,
  summary, bring_settings, load_it, cancel, saved_to_folder, downloaded, code_copied, where_files_go,
  no_code, refused_too_large, refused_foreign, refused_newer, refused_cut_short,
  refused_damaged, refused_wrong_type, not_saved,
};

// Replaces each "{name}" in the text. The search goes on behind the inserted value, so a value
// that itself holds the mark is not expanded again and the loop ends.
std::string filled(std::string text, std::string_view name, const std::string& value) {
  const std::string mark = "{" + std::string(name) + "}";
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
  return text;
}

// "2026-12-25T14:00:00Z" as "2026-12-25 14:00 UTC": a date a player reads at a glance.
std::string shown_time(platform::utc_time t) {
  const std::string iso = platform::to_iso8601(t);
  // Characters 0 to 9 are the date and 11 to 15 the hours and minutes. Text too short to hold both
  // is returned as it came.
  return iso.size() >= 16 ? iso.substr(0, 10) + " " + iso.substr(11, 5) + " UTC" : iso;
}

}  // namespace

const platform::operation_table& progress_mover::operations() const {
  static const auto table = platform::operation_table::of<progress_mover>({
      {"transfer_open", &progress_mover::transfer_open},
      {"transfer_close", &progress_mover::transfer_close},
      {"transfer_save_file", &progress_mover::transfer_save_file},
      {"transfer_copy_code", &progress_mover::transfer_copy_code},
      {"transfer_load_file", &progress_mover::transfer_load_file},
      {"transfer_paste_code", &progress_mover::transfer_paste_code},
      {"transfer_settings", &progress_mover::transfer_settings},
      {"transfer_confirm", &progress_mover::transfer_confirm},
      {"transfer_cancel", &progress_mover::transfer_cancel},
      {"transfer_undo", &progress_mover::transfer_undo},
  });
  return table;
}

// Falls back to the entry's key, such as "TRANSFER_menu_text.24", when there is no text manager or
// its table is too short. The index must not be negative: only the upper end is checked.
std::string progress_mover::text(int index) const {
  const auto* texts = find_behaviour<TEXT_manager>("TEXT_manager");
  if (!texts || index >= static_cast<int>(texts->TRANSFER_menu_text.size()))
    return text_key(text_table::TRANSFER_menu_text, index);
  return texts->TRANSFER_menu_text[index];
}

std::filesystem::path progress_mover::undo_file() const {
  return engine().data_dir() / transfer::undo_file_name;
}

// Polls for a file on each frame, because a chooser opened by transfer_load_file answers long
// after that call has returned. A dropped file takes the same path, even with the window closed.
void progress_mover::on_update(double) {
  // A file chosen in the page's chooser, or dropped on the window, arrives between frames.
  std::optional<std::string> chosen = engine().share().take_chosen_file();
  if (!chosen) return;
  waiting_for_file_ = false;
  // The window opens before the file is checked. With nothing pending, transfer_open clears the
  // message and hides the preview, so the other order would wipe out a refusal that look_at had
  // just written.
  transfer_open();
  look_at(transfer::check_file(*chosen));
}

// Runs at each opening, so the captions follow a change of language made since the last one.
void progress_mover::write_captions() {
  platform::scene_object* wind = object().find_child(window);
  if (!wind) {
    engine().programming_error("progress_mover: \"" + object().name() + "\" has no " +
                               std::string(window));
    return;
  }
  const std::pair<const char*, int> captions[] = {
      {"title", title},           {"save_file/Text", save_file},
      {"copy_code/Text", copy_code}, {"load_file/Text", load_file},
      {"paste_code/Text", paste_code}, {"undo/Text", undo_load},
      {"return/Text", close_window}, {"preview/question", question},
      {"preview/with_settings/Text", bring_settings}, {"preview/confirm/Text", load_it},
      {"preview/cancel/Text", cancel},
  };
  // A caption whose child or label is absent from the scene is passed over; the others are still
  // written.
  for (const auto& [path, index] : captions)
    if (platform::scene_object* o = wind->find_child(path); o && o->label) o->label->text = text(index);
  // With an error code, exists() answers false on a file system error instead of throwing, and the
  // undo button is then hidden.
  std::error_code ec;
  if (platform::scene_object* undo = wind->find_child("undo"))
    undo->set_active(std::filesystem::exists(undo_file(), ec));
}

void progress_mover::say(std::string message) {
  if (platform::scene_object* m = object().find_child(std::string(window) + "/message"); m && m->label)
    m->label->text = std::move(message);
}

void progress_mover::show_preview(bool shown) {
  if (platform::scene_object* p = object().find_child(std::string(window) + "/preview"))
    p->set_active(shown);
}

// A pending preview and its message stay as they are, which matters when a second file arrives
// while the first is still being looked at. Otherwise the window starts empty.
void progress_mover::transfer_open() {
  platform::scene_object* wind = object().find_child(window);
  if (!wind) return;
  write_captions();
  if (!pending_) {
    say("");
    show_preview(false);
  }
  wind->set_active(true);
}

// Dropping the pending progress means that a later transfer_confirm finds nothing to load.
void progress_mover::transfer_close() {
  pending_.reset();
  show_preview(false);
  if (platform::scene_object* wind = object().find_child(window)) wind->set_active(false);
}

void progress_mover::transfer_save_file() {
  const std::filesystem::path file = engine().data_dir() / export_file_name;
  const std::string bytes = transfer::export_file(store(), clock().now());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // The flush pushes buffered bytes out now, so that a full disk shows up in this test and not
  // later, when the player has already been told that the file was saved.
  if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush()) {
    log().write("transfer: cannot write " + file.string());
    say(text(not_saved));
    return;
  }
  // Closed before it is offered, so that whoever takes the file finds it complete and no longer
  // held open here.
  out.close();
  engine().share().offer_file(file);
  say(filled(text(engine().share().chooses_files() ? downloaded : saved_to_folder), "file",
             std::string(export_file_name)));
}

void progress_mover::transfer_copy_code() {
  const std::string code = transfer::export_code(store(), clock().now());
  engine().share().copy_text(code);
  say(filled(text(code_copied), "count", platform::format_decimal(static_cast<std::int64_t>(code.size()))));
}

// Has two routes. With a chooser it only asks and returns, and on_update picks the file up in a
// later frame; otherwise it reads the fixed import file from the data folder at once and tells the
// player where files go if that cannot be read.
void progress_mover::transfer_load_file() {
  if (engine().share().chooses_files()) {
    waiting_for_file_ = true;
    engine().share().choose_file();
    return;
  }
  const std::optional<std::string> bytes =
      transfer::read_file(engine().data_dir() / transfer::import_file_name);
  if (!bytes) {
    say(text(where_files_go));
    return;
  }
  look_at(transfer::check_file(*bytes));
}

void progress_mover::transfer_paste_code() {
  const std::optional<std::string> code = engine().share().paste_text();
  // Text of nothing but blanks and line breaks counts as no code, so it gets the plain hint and
  // not a refusal.
  if (!code || code->find_first_not_of(" \t\r\n") == std::string::npos) {
    say(text(no_code));
    return;
  }
  look_at(transfer::check_code(*code));
}

// Files and codes both end up here. A refusal becomes a message, while accepted progress becomes
// the pending preview; the store is not touched until transfer_confirm.
void progress_mover::look_at(std::variant<transfer::checked_progress, transfer::refused> result) {
  if (auto* r = std::get_if<transfer::refused>(&result)) {
    log().write("transfer: refused: " + r->detail);
    // Indexed by the numeric value of the refusal's reason, so the order here must follow the
    // order of those reasons, and a new reason needs its entry at the same position.
    const int message[] = {refused_too_large, refused_foreign, refused_newer,
                           refused_cut_short, refused_damaged, refused_wrong_type};
    // A refusal also discards an earlier preview, so the confirm button cannot load something
    // other than what the player tried last.
    pending_.reset();
    show_preview(false);
    say(text(message[static_cast<int>(r->why)]));
    return;
  }
  pending_ = std::move(std::get<transfer::checked_progress>(result));
  const auto& p = *pending_;
  // The summary's marks are filled one after another, each on the result of the last. A mark
  // missing from a translation is simply not shown.
  std::string s = text(summary);
  s = filled(s, "made", shown_time(p.made));
  s = filled(s, "points", platform::format_decimal(p.points));
  s = filled(s, "friends", platform::format_decimal(p.friends_met));
  s = filled(s, "letters", platform::format_decimal(p.letters_read));
  // The level order is fixed: 0 campfire, 1 playground, 2 nuts.
  s = filled(s, "campfire", platform::format_decimal(p.levels[0]));
  s = filled(s, "playground", platform::format_decimal(p.levels[1]));
  s = filled(s, "nuts", platform::format_decimal(p.levels[2]));
  if (platform::scene_object* l = object().find_child(std::string(window) + "/preview/summary"); l && l->label)
    l->label->text = s;
  // Each preview starts without the settings, so a tick made for an earlier file does not carry
  // over to this one.
  with_settings_ = false;
  if (platform::scene_object* box = object().find_child(std::string(window) + "/preview/with_settings/tick"))
    box->set_active(false);
  say("");
  show_preview(true);
}

void progress_mover::transfer_settings() {
  with_settings_ = !with_settings_;
  if (platform::scene_object* box = object().find_child(std::string(window) + "/preview/with_settings/tick"))
    box->set_active(with_settings_);
}

void progress_mover::transfer_cancel() {
  pending_.reset();
  show_preview(false);
  say("");
}

void progress_mover::transfer_confirm() {
  if (!pending_) return;
  // On failure the pending progress and the preview stay, so the player can confirm again without
  // choosing the file anew.
  if (!transfer::load(store(), *pending_, with_settings_, undo_file(), clock().now(), log())) {
    say(text(not_saved));
    return;
  }
  pending_.reset();
  // Every manager of the clearing read its keys when it started: it starts again on the new ones.
  engine().load_scene("main");
}

// When the undo fails, the captions are written again because that also rechecks the undo file and
// hides the button if the file is gone.
void progress_mover::transfer_undo() {
  if (!transfer::undo(store(), undo_file(), log())) {
    write_captions();
    return;
  }
  engine().load_scene("main");
}

}  // namespace game
