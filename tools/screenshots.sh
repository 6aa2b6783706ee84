#!/usr/bin/env bash
# Draws the screenshots of docs/screenshots/ through the headless scenario runner, one fresh run
# per picture, and the contact sheet of every kind's pictures.
#   bash tools/screenshots.sh [BUILD_DIR]   (default build/release, else build/debug)
# A picture whose scenario fails (a window not in this build yet) is reported and skipped.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-}
if [ -z "$build" ]; then
  for b in "$here/build/release" "$here/build/debug"; do
    [ -x "$b/otterglade" ] && build=$b && break
  done
fi
game=$build/otterglade
sheet=$build/tools/og_contact_sheet
out=$here/docs/screenshots
[ -x "$game" ] || { echo "no otterglade in ${build:-build/release or build/debug}: build first" >&2; exit 2; }
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# shot NAME LANGUAGE(0 ja, 1 en) < scenario lines after the clearing is up
shot() {
  local name=$1 lang=$2 dir="$work/$1"
  {
    echo "ads backend house"  # the banner a player sees: no network serves a screenshot
    echo "clock 2026-12-22T09:00:00Z"
    echo "seed 7"
    echo "start main"
    echo "set HELP 1"
    echo "set KEY_LANGUAGE $lang"
    echo "set KEY_LANGUAGE_SET 1"
    cat
    echo "screenshot $out/$name.png"
  } > "$work/$name.scn"
  if "$game" --headless --data-dir "$dir" --script "$work/$name.scn" > "$work/$name.log" 2>&1; then
    echo "$name.png"
  else
    echo "skipped $name: $(tail -n 1 "$work/$name.log")" >&2
    failed=$((failed + 1))
  fi
}

# The title and the very first start, as a device starts them.
first() {
  local name=$1 language=$2 dir="$work/$1"
  printf 'clock 2026-12-22T09:00:00Z\nseed 7\nlang %s\nstart\nframes 61\n' "$language" > "$work/$name.scn"
  cat >> "$work/$name.scn"
  echo "screenshot $out/$name.png" >> "$work/$name.scn"
  if "$game" --headless --data-dir "$dir" --script "$work/$name.scn" > "$work/$name.log" 2>&1; then
    echo "$name.png"
  else
    echo "skipped $name: $(tail -n 1 "$work/$name.log")" >&2
    failed=$((failed + 1))
  fi
}

for l in ja:Japanese en:English; do
  first "title_${l%%:*}" "${l#*:}" < /dev/null
  first "first_start_${l%%:*}" "${l#*:}" <<'S'
press Canvas/title
frames 1
run 4
S
done

# Progress that fills the clearing and the books: every facility at 2, some plays of each family,
# every animal unlocked, and visitors to restore.
progress() {
  cat <<'S'
set KEY_POINT 23456
set LEVEL_SET0 2
set LEVEL_SET1 2
set LEVEL_SET2 2
set KEY_OBJ_CURRNT_KEN 150
set KEY_OBJ_NEWFLAG_KEN 1
set KEY_OBJ_CURRNT_MAEGAMI 12
set KEY_OBJ_CURRNT_FUZIKO 40
set KEY_OBJ_CURRNT_FUTOSHI 3
set KEY_OBJ_CURRNT_HAKASE 8
set KEY_OBJ_CURRNT_GINJI 1
set KEY_Item_CURRNT_fishA 20
set KEY_Item_CURRNT_fishB 5
set KEY_Item_CURRNT_kaiA 2
set KEY_Item_CURRNT_FrogA 1
set KEY_Animal_CURRNT_kapi 4
set KEY_Animal_CURRNT_rab 1
set KEY_Animal_CURRNT_fox 2
set KEY_Tips_CURRNT_1 1
set KEY_Tips_CURRNT_4 1
set KEY_OBJCURRNT 7
set KEY_FISHCURRNT 2
set KEY_ITEMCURRNT 1
set KEY_ANIMALCURRNT 1
set UnlockAnimal1 1
set UnlockAnimal2 1
set UnlockAnimal3 1
set UnlockAnimal4 1
quit
start main
S
}

shot busy_clearing 1 < <(progress; cat <<'S'

run 4
tap kawauso_ken
run 0.3
tap item_fishA
run 0.2
tap kawauso_fuziko
run 0.5
S
)

for l in ja:0 en:1; do
  shot "feed_window_${l%%:*}" "${l#*:}" < <(progress; echo "frames 2"; echo "call UImanager Esa_Wind_OP"; echo "frames 2")
  shot "facility_window_${l%%:*}" "${l#*:}" < <(progress; echo "frames 2"; echo "call UImanager Set_Wind_OP"; echo "frames 2")
  shot "settings_window_${l%%:*}" "${l#*:}" < <(progress; echo "frames 2"; echo "call UImanager setting_Wind_OP"; echo "frames 2")
  shot "help_page1_${l%%:*}" "${l#*:}" < <(progress; echo "frames 2"; echo "call Canvas HELP_OP"; echo "frames 2")
  shot "help_page2_${l%%:*}" "${l#*:}" < <(progress; echo "frames 2"; echo "call Canvas HELP_OP"; echo "call Canvas HELP_OP2"; echo "frames 2")
  shot "otter_entry_two_hearts_${l%%:*}" "${l#*:}" < <(progress; echo "frames 2"; echo "call UImanager Zukan_OP"; echo "call UImanager Zukan_OBJ_001"; echo "frames 2")
  shot "letter_${l%%:*}" "${l#*:}" < <(progress; echo "frames 2"; echo "call UImanager Zukan4_OP"; echo "call UImanager Zukan_Tips_001"; echo "frames 2")
  shot "food_entry_${l%%:*}" "${l#*:}" < <(progress; echo "frames 2"; echo "call UImanager Zukan2_OP"; echo "call UImanager Zukan_Item_001"; echo "frames 2")
  shot "animal_entry_${l%%:*}" "${l#*:}" < <(progress; echo "frames 2"; echo "call UImanager Zukan3_OP"; echo "call UImanager Zukan_Animal_001"; echo "frames 2")
  shot "menu_${l%%:*}" "${l#*:}" < <(progress; echo "frames 2")
done

for book in 1 2 3 4; do
  op=Zukan_OP
  [ $book -gt 1 ] && op=Zukan${book}_OP
  shot "book_page$book" 1 < <(progress; echo "frames 2"; echo "call UImanager $op"; echo "frames 2")
done

for level in 0 2 4; do
  shot "scenery_level$level" 0 < <(printf 'set LEVEL_SET%s %s\n' 0 $level 1 $level 2 $level
    printf 'quit\nstart main\nrun 2\n')
done

shot fever_half_way 0 < <(progress; cat <<'S'
run 2
call fever_manager fever_clear
run 6.5
S
)

# Moving progress: the window, the preview of a pasted code, and the refusal of a damaged one.
for l in en:1 ja:0; do
  shot "transfer_window_${l%%:*}" "${l#*:}" < <(progress; echo "frames 2"; echo "call UImanager setting_Wind_OP"; echo "call Canvas transfer_open"; echo "frames 2")
  shot "transfer_preview_${l%%:*}" "${l#*:}" < <(progress; echo "frames 2"; echo "call Canvas transfer_open"; echo "press Canvas/transfer_wind/copy_code"; echo "press Canvas/transfer_wind/paste_code"; echo "frames 2")
  shot "transfer_refused_${l%%:*}" "${l#*:}" < <(progress; echo "frames 2"; echo "call Canvas transfer_open"; echo "clipboard eNpLSizKTEQAGWQEHw"; echo "press Canvas/transfer_wind/paste_code"; echo "frames 1")
done

if [ -x "$sheet" ]; then
  "$sheet" "$out/contact_sheet.png" 2 && echo contact_sheet.png
  # The window icon as a PNG, for hosts that want one (the SVG "app_icon" serves at any size).
  if "$sheet" --icon "$work/icon.png" && /usr/bin/python3 - "$work/icon.png" "$here/assets/art/app_icon_256.png" <<'PY'
import sys
from PIL import Image, ImageDraw
icon = Image.open(sys.argv[1]).convert("RGBA").crop((0, 224, 576, 800)).resize((256, 256), Image.LANCZOS)
# Outside the icon's rounded square is the frame's background: make it clear.
mask = Image.new("L", (1024, 1024), 0)
ImageDraw.Draw(mask).rounded_rectangle((6, 6, 1017, 1017), radius=222, fill=255)
icon.putalpha(mask.resize((256, 256), Image.LANCZOS))
icon.save(sys.argv[2])
PY
  then echo app_icon_256.png; else echo "skipped app_icon_256: needs python3-pil" >&2; fi
else
  echo "skipped contact_sheet: no og_contact_sheet in $build" >&2
  failed=$((failed + 1))
fi
echo "$failed skipped" >&2
