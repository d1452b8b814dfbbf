# Sourced by the scripts that build from Debian's source packages
# (dev/static-qt, dev/windows-libs). Needs SUITE and a die function.

# apt_source WORK PACKAGE: fetches and unpacks PACKAGE's Debian source into WORK,
# through a source list of its own: the machine's apt configuration is read,
# never changed.
apt_source() {
    local work=$1 package=$2 apt=$1/apt
    mkdir -p "$apt/parts" "$apt/state/lists/partial" "$apt/cache/archives/partial"
    cat >"$apt/sources.list" <<SOURCES
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $SUITE main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security $SUITE-security main
SOURCES
    local options=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/parts"
                   -o Dir::State="$apt/state" -o Dir::Cache="$apt/cache"
                   -o Dir::State::status=/var/lib/dpkg/status -o Debug::NoLocking=1)
    # apt fetches as the unprivileged _apt when run by root, and _apt cannot
    # enter a home folder; these folders are ours, so the fetch stays ours too.
    [ "$(id -u)" -ne 0 ] || options+=(-o APT::Sandbox::User=root)
    if [ ! -e "$apt/updated" ]; then
        apt-get "${options[@]}" -q --error-on=any update >&2 || die "cannot read the $SUITE source index from deb.debian.org"
        touch "$apt/updated"
    fi
    (cd "$work" && apt-get "${options[@]}" -q source "$package" >&2) ||
        die "cannot fetch the source package $package"
}
