#!/usr/bin/env bash
# Prints each sound clip's length, integrated loudness (EBU R128) and peaks as ffmpeg measures
# them, the music's loop join, and with --pictures draws into docs/ the music's spectrogram and
# its join (the loop's last 20 ms, then its first 20 ms).
#   bash tools/loudness.sh [--pictures]
# Installs ffmpeg (Debian's package) when it is missing; nothing else needs it.
set -eu
cd "$(dirname "$0")/.."
if ! command -v ffmpeg > /dev/null; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends ffmpeg > /dev/null
fi
printf '%-24s %8s %10s %12s %10s\n' clip seconds LUFS "sample peak" "true peak"
for clip in assets/sound/*.wav assets/sound/*.ogg; do
  [ -f "$clip" ] || continue
  seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$clip")
  summary=$(ffmpeg -hide_banner -nostats -i "$clip" -af ebur128=peak=sample+true:framelog=verbose \
              -f null - 2>&1 | sed -n '/Summary:/,$p')
  lufs=$(echo "$summary" | awk '$1 == "I:" { print $2 }')
  peaks=($(echo "$summary" | awk '$1 == "Peak:" { print $2 }'))
  printf '%-24s %8.2f %10s %12s %10s\n' "$(basename "$clip")" "$seconds" "$lufs" "${peaks[0]}" "${peaks[1]}"
done
# The join: the step from the loop's last sample to its first, beside the steps inside the music.
ffmpeg -v error -i assets/sound/bgm_glade.ogg -f s16le -ac 1 - | python3 -c '
import struct, sys
b = sys.stdin.buffer.read()
s = struct.unpack("<%dh" % (len(b) // 2), b)
steps = sorted(abs(s[i] - s[i - 1]) for i in range(1, len(s)))
print(f"music join: last sample {s[-1]}, first {s[0]}: a step of {abs(s[-1] - s[0])}; inside the "
      f"music half the steps are under {steps[len(steps) // 2]} and 99 % under {steps[len(steps) * 99 // 100]}")'
if [ "${1:-}" = "--pictures" ]; then
  music=assets/sound/bgm_glade.ogg
  ffmpeg -v error -y -i "$music" \
    -lavfi "showspectrumpic=s=1024x512:legend=1:scale=log:fscale=lin:color=intensity" \
    docs/music_spectrogram.png
  ffmpeg -v error -y -sseof -0.02 -i "$music" -t 0.02 -i "$music" \
    -lavfi "[0:a][1:a]concat=n=2:v=0:a=1,showwavespic=s=800x240:colors=0x3070c0:draw=full" \
    -frames:v 1 docs/music_join.png
  echo "docs/music_spectrogram.png docs/music_join.png"
fi
