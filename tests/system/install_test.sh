#!/usr/bin/env bash
# Usage: install_test.sh <build folder> <C compiler>
# Installs into a scratch prefix. Then builds the README's host from what pkg-config says, and runs
# it on the installed module and service.
set -euo pipefail

project=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; wait; rm -rf "$scratch"' EXIT

cmake --install "$1" --prefix "$scratch/prefix" >/dev/null
PKG_CONFIG_PATH=$(find "$scratch/prefix" -name pkgconfig)
export PKG_CONFIG_PATH
read -ra flags < <(pkg-config --cflags --libs OrvZqMessage)
sed -n '/^```c$/,/^```$/{/```/!p}' "$project/README.md" >"$scratch/host.c"
"$2" -Wall -Wextra -Werror "$scratch/host.c" "${flags[@]}" -o "$scratch/host"

export ORV_ROOT=$scratch/device
mkdir -p "$ORV_ROOT/server/INBOX"
printf 'online_id=alice\ndomain=example.net\n' >"$ORV_ROOT/profile.conf"
echo communication_id=DEMO00001_00 >>"$ORV_ROOT/profile.conf"
printf 'From: bob@example.net\nTo: alice@example.net\nContent-Type: text/plain\n\nHello' \
  >"$ORV_ROOT/server/INBOX/1.eml"
mkfifo "$scratch/service-output"
"$scratch/prefix/bin/orv-mail-resident" >"$scratch/service-output" &
read -r _ <"$scratch/service-output"

LD_LIBRARY_PATH=$(pkg-config --variable=libdir OrvZqMessage) "$scratch/host" |
  diff - <(echo "1 bob: Hello")
