#!/usr/bin/env bash
# Fetches and unpacks the Debian source packages of the libraries the web build compiles
# (SDL2, SDL2_image, SDL2_mixer, SQLite, TinyXML-2) into the user's cache folder:
#   ${XDG_CACHE_HOME:-~/.cache}/pyramid-web/src/<package>_<version>/
# and prints one line per package: "<package> <version> <folder>".
#
# The system's apt files are left alone: the machine's own apt sources are copied into a
# private apt configuration with source entries added, so no archive address is written here.
# A package already unpacked in the cache is not fetched again.
set -euo pipefail

packages=(libsdl2 libsdl2-image libsdl2-mixer sqlite3 tinyxml2)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/pyramid-web
apt_dir=$cache/apt
src_dir=$cache/src

# The machine's sources, binary and source entries both.
write_apt_config() {
  rm -rf "$apt_dir/sources.list.d"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
  : >"$apt_dir/sources.list"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] || continue
    sed -E 's/^Types:.*/Types: deb deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f "$f" ]] || continue
    grep -E '^[[:space:]]*deb[[:space:]]' "$f" | sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' \
      >"$apt_dir/sources.list.d/$(basename "$f")" || true
    grep -E '^[[:space:]]*deb[[:space:]]' "$f" >>"$apt_dir/sources.list.d/$(basename "$f")" || true
  done
}

apt_opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir"
  -o "Dir::Cache::Archives=$apt_dir/archives"
  -o "Debug::NoLocking=true"
  -o "APT::Sandbox::User=$(id -un)"
)

# The newest version of a source package the private configuration knows.
source_version() {
  apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null |
    awk -v p="$1" '/^Package:/ {ours = ($2 == p)} ours && /^Version:/ {print $2}' | sort -V | tail -1
}

mkdir -p "$src_dir"
write_apt_config
if [[ ! -s "$apt_dir/updated" || -n "$(find "$apt_dir/updated" -mtime +7 2>/dev/null)" ]]; then
  # A source without source indexes (a third-party one) only warns; the packages are checked below.
  apt-get "${apt_opts[@]}" -qq update >&2 || true
  date >"$apt_dir/updated"
fi

for p in "${packages[@]}"; do
  version=$(source_version "$p")
  if [[ -z "$version" ]]; then
    echo "web-sources: the machine's apt sources offer no source package '$p'" >&2
    exit 1
  fi
  dest=$src_dir/${p}_${version}
  if [[ ! -f "$dest/.unpacked" ]]; then
    work=$(mktemp -d "$src_dir/.fetch-XXXXXX")
    (cd "$work" && apt-get "${apt_opts[@]}" -qq source --download-only "$p=$version" >&2)
    rm -rf "$dest"
    # apt has checked the files against the archive's signed index; dpkg-source unpacks them.
    dpkg-source -x "$work"/*.dsc "$dest" >"$work/unpack.log" 2>&1 || { cat "$work/unpack.log" >&2; exit 1; }
    touch "$dest/.unpacked"
    rm -rf "$work"
  fi
  echo "$p $version $dest"
done
