#!/usr/bin/env bash
# Builds the Debian package of the desktop game (CPack) and prints where it is.
#   bash tools/package.sh           build/package/otterglade_VERSION_amd64.deb
#   bash tools/package.sh --check   then install it into a fresh Debian 12 (debootstrap, needs root
#                                   and the Debian archive) and play a scripted start there
#   bash tools/package.sh --help    this text
set -euo pipefail
cd "$(dirname "$0")/.."
check=no
case "${1:-}" in
  --check) check=yes ;;
  --help|-h) sed -n '2,6s/^# \{0,1\}//p' "$0"; exit 0 ;;
  "") ;;
  *) echo "package.sh: unknown argument \"$1\" (see --help)" >&2; exit 2 ;;
esac

bash tools/setup.sh release otterglade >/dev/null
# CPack's Debian generator reads the binary's type with file(1) and its library needs with
# dpkg-shlibdeps; a fresh Debian 12 has neither.
missing=()
for p in file dpkg-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "package: installing ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || {
      echo "package.sh: ${missing[*]} missing; run as root:" \
           "apt-get install -y --no-install-recommends ${missing[*]}" >&2
      exit 2
    }
    sudo="sudo"
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
build=build/package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOG_BUILD_TESTS=OFF \
  -DOG_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target otterglade -j"$(bash tools/jobs.sh)"
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls -t "$build"/otterglade_*.deb | head -1)"
echo "package: $deb ($(du -h "$deb" | cut -f1))"
[ "$check" = yes ] || exit 0

[ "$(id -u)" -eq 0 ] || { echo "package.sh: --check needs root (debootstrap and chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null ||
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
root="$(mktemp -d /tmp/otterglade-debian12-XXXXXX)"
trap 'umount "$root/proc" 2>/dev/null || true; rm -rf "$root"' EXIT
echo "package: a fresh Debian 12 in $root"
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >/dev/null
cp "$deb" "$root/tmp/otterglade.deb"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
mount -t proc proc "$root/proc" 2>/dev/null || true
chroot "$root" /bin/bash -euo pipefail -c '
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/otterglade.deb >/dev/null
  otterglade --version
  printf "clock 2026-12-22T09:00:00Z\nlang English\nstart\nframes 61\npress Canvas/title\nframes 1\nrun 3\ndump scene Canvas/bar_fish_f1\nscreenshot /tmp/clearing.png\n" >/tmp/start.scn
  cd /
  out="$(SDL_AUDIODRIVER=dummy otterglade --headless --data-dir /tmp/data --script /tmp/start.scn 2>/dev/null)"
  echo "$out" | grep -q "\"name\":\"bar_fish_f1\",\"active\":true" || { echo "$out"; exit 1; }
  test -s /tmp/clearing.png && test -s /tmp/data/store.db
  test -f /usr/share/applications/otterglade.desktop
  test -f /usr/share/icons/hicolor/scalable/apps/otterglade.svg
'
echo "package: installs and plays on a fresh Debian 12: 1 passed, 0 failed"
