#!/usr/bin/env bash
# Checks that the set-up holds on a fresh machine: makes a minimal Debian 12
# (debootstrap --variant=minbase: only the packages of priority "required"),
# puts a clone of this repository's HEAD into it and runs a command there,
# scripts/test.sh unless told otherwise; scripts/install-deps.sh must bring
# everything the command needs. Needs root, debootstrap and the network to the
# Debian archive; takes a quarter of an hour or more.
# Usage: sudo scripts/fresh-debian-check.sh [command run in the clone]
#   e.g. sudo FUZZ_SECONDS=50 scripts/fresh-debian-check.sh ./scripts/example.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command=${*:-./scripts/test.sh}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
[ "$(id -u)" -eq 0 ] || { echo "fresh-debian-check: run as root" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "fresh-debian-check: install debootstrap first" >&2; exit 1; }

system=$(mktemp -d /tmp/fresh-debian.XXXXXX)
mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[$i]}" || true; done
  rm -rf --one-file-system "$system"
}
trap cleanup EXIT

echo "fresh-debian-check: minimal Debian 12 in $system"
debootstrap --variant=minbase bookworm "$system" "$mirror" >"$system.log" 2>&1 ||
  { tail -20 "$system.log"; exit 1; }
rm -f "$system.log"
git clone -q "$root" "$system/root/veltrix"
cp /etc/resolv.conf "$system/etc/resolv.conf"
# A network whose TLS is signed by a local authority: node needs that
# authority inside as well, in a place no package installs over.
extra_ca=""
if [ -n "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f "$NODE_EXTRA_CA_CERTS" ]; then
  cp "$NODE_EXTRA_CA_CERTS" "$system/root/extra-ca.crt"
  extra_ca=/root/extra-ca.crt
fi
for fs in proc dev dev/pts sys; do
  mount --bind "/$fs" "$system/$fs"
  mounted+=("$system/$fs")
done

echo "fresh-debian-check: $command"
status=0
chroot "$system" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  TERM="${TERM:-xterm}" ${FUZZ_SECONDS:+FUZZ_SECONDS="$FUZZ_SECONDS"} \
  ${extra_ca:+NODE_EXTRA_CA_CERTS="$extra_ca"} \
  /bin/bash -c "cd /root/veltrix && $command" || status=$?
echo "fresh-debian-check: exit status $status"
exit "$status"
