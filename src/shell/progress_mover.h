// The "Move progress" window: the progress saved to a file or copied as a code, and a file or a
// code loaded back, only after the player has seen what it holds and said yes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "state/progress_transfer.h"

namespace game {

// Sits on "Canvas"; its window is "Canvas/transfer_wind", the preview "transfer_wind/preview".
class progress_mover : public platform::behaviour_of<progress_mover> {
 public:
  static constexpr std::string_view window = "transfer_wind";
  // What "Save to a file" writes into the data folder (or the page downloads).
  static constexpr std::string_view export_file_name = "otterglade-progress.ogsave";

  void on_update(double seconds) override;
  const platform::operation_table& operations() const override;

  void transfer_open();
  void transfer_close();
  void transfer_save_file();
  void transfer_copy_code();
  void transfer_load_file();
  void transfer_paste_code();
  void transfer_settings();  // the "bring my settings too" box
  void transfer_confirm();
  void transfer_cancel();
  void transfer_undo();

  // The file or code being looked at before a load, if any.
  const std::optional<transfer::checked_progress>& pending() const { return pending_; }

 private:
  std::string text(int index) const;
  void say(std::string message);
  void look_at(std::variant<transfer::checked_progress, transfer::refused> result);
  void show_preview(bool shown);
  void write_captions();
  std::filesystem::path undo_file() const;

  std::optional<transfer::checked_progress> pending_;
  bool with_settings_ = false;
  bool waiting_for_file_ = false;
};

}  // namespace game
