#!/usr/bin/env bash
# Runs the README's test command (scripts/test.sh) as a new machine of another
# Debian release would: in a fresh minimal root of that release, made with
# debootstrap from Debian's packages, on a clean clone of this checkout's
# commit. Nothing is installed in the root but what scripts/setup-deps.sh
# installs there.
#
#   scripts/test-debian.sh [release]     # default: trixie (Debian 13)
#
# Needs root (debootstrap, chroot, mounts) and Debian's package mirror. The
# bare root debootstrap makes and the packages apt fetches are kept in
# $JXC_DEBIAN_CACHE (default /var/cache/jxc-debian, outside the clone), so a
# later run copies the root and fetches nothing twice; each run works in a
# copy of the bare root, removed afterwards, so every run installs the
# packages from scratch. Uncommitted changes are not tested: the clone holds
# the commit only.
set -euo pipefail
release="${1:-trixie}"
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${JXC_DEBIAN_CACHE:-/var/cache/jxc-debian}"
mirror="${JXC_DEBIAN_MIRROR:-http://deb.debian.org/debian}"

if [ "$(id -u)" -ne 0 ]; then
  echo "scripts/test-debian.sh needs root (debootstrap, chroot, mounts)." >&2
  exit 1
fi
for tool in debootstrap unshare git; do
  if ! command -v "$tool" >/dev/null; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends debootstrap debian-archive-keyring util-linux git >/dev/null
    break
  fi
done

commit="$(git -C "$root" rev-parse HEAD)"
mkdir -p "$cache"
chmod 0755 "$cache"
# One run at a time on a cache: two would make the same bare root together.
exec 9>"$cache/$release.lock"
flock 9

base="$cache/$release-base"
if [ ! -e "$base/.complete" ]; then
  echo "Making a bare $release root in $base (debootstrap)"
  rm -rf "$base"
  debootstrap --variant=minbase "$release" "$base.new" "$mirror" >"$cache/$release-debootstrap.log" 2>&1 || {
    tail -n 20 "$cache/$release-debootstrap.log" >&2
    rm -rf "$base.new"
    exit 1
  }
  # apt keeps what it fetched for the next run (the folder is mounted there).
  rm -f "$base.new/etc/apt/apt.conf.d/docker-clean"
  touch "$base.new/.complete"
  mv "$base.new" "$base"
fi
mkdir -p "$cache/$release-apt/partial"

work="$(mktemp -d "$cache/$release-run.XXXXXX")"
cleanup() {
  # The mounts live in the run's own mount namespace and end with it, so
  # nothing is mounted under the copy when it is removed.
  if grep -q " $work" /proc/self/mounts; then
    echo "Left $work in place: something is still mounted under it." >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

cp -a "$base/." "$work/"
cp /etc/resolv.conf "$work/etc/resolv.conf" 2>/dev/null || true
git clone --quiet --no-checkout --no-hardlinks "$root" "$work/root/jxc"
git -C "$work/root/jxc" checkout --quiet --detach "$commit"
echo "Testing $commit on Debian $release ($(cat "$work/etc/debian_version")) in $work"

unshare --mount --propagation private --fork bash -euo pipefail -c '
  work="$1" apt="$2"
  mount -t proc proc "$work/proc"
  mount -t sysfs sys "$work/sys"
  mount -t tmpfs -o mode=0755 dev "$work/dev"
  for node in null zero full random urandom tty; do
    touch "$work/dev/$node"
    mount --bind "/dev/$node" "$work/dev/$node"
  done
  mkdir -p "$work/dev/pts" "$work/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$work/dev/pts"
  ln -s pts/ptmx "$work/dev/ptmx"
  mount -t tmpfs -o mode=1777 shm "$work/dev/shm"
  mount --bind "$apt" "$work/var/cache/apt/archives"
  exec chroot "$work" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "cd /root/jxc && scripts/test.sh"
' run "$work" "$cache/$release-apt"
