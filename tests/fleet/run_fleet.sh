#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Ansible role run for real against three SSH hosts on this machine: a
# separate sshd on each of 127.0.0.2, .3 and .4, each with its own host keys,
# configuration, user, home and fontconfig configuration pointing at
# different fixture fonts. The playbook audits each host, fetches the reports
# and rolls them up; the roll-up must say what each host has.
#
# The hosts are this machine, so instead of installing the Debian package the
# inventory points the role at the built binary (quorvale_scan_install=false,
# quorvale_scan_binary); QUORVALE_MACHINE gives each host its inventory name,
# since all three share this machine's host name.
#
# Needs root (users and sshd), ansible-playbook and sshd; exits 77 (skipped)
# without them. Usage: run_fleet.sh QUORVALE_SCAN SOURCE_DIR
set -euo pipefail

scan=$1
source_dir=$2
skip() {
    echo "skipped: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "needs root to start sshd and add the hosts' users"
command -v ansible-playbook >/dev/null || skip "ansible-playbook is absent (Debian package ansible)"
[ -x /usr/sbin/sshd ] || skip "sshd is absent (Debian package openssh-server)"
command -v ssh-keygen >/dev/null || skip "ssh-keygen is absent (Debian package openssh-client)"

fixtures=$source_dir/tests/cli/fixtures/fonts
work=$(mktemp -d /tmp/quorvale-fleet.XXXXXX)
chmod 755 "$work"
port=$((20000 + $$ % 20000))
hosts=(web-01 web-02 web-03)
users=()
pids=()

cleanup() {
    local pid user connection
    # Ansible keeps a connection to each host open for a while: close them,
    # so that the hosts' sessions end and their users can go.
    for connection in "$work"/control/*; do
        [ -S "$connection" ] && ssh -o ControlPath="$connection" -O exit host 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for user in "${users[@]}"; do
        userdel "$user" 2>/dev/null || userdel --force "$user" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# What each host's user has installed: the fonts it sees, each host its own.
fonts_of() {
    case $1 in
    web-01) echo "arial.ttf source-han" ;;
    web-02) echo "arial.ttf legacy/song-gb2312.ttf" ;;
    web-03) echo "source-han mac-roman.ttf" ;;
    esac
}

mkdir -p "$work/bin" /run/sshd
install -m 755 "$scan" "$work/bin/quorvale-scan"
ssh-keygen -q -t ed25519 -N '' -f "$work/controller_key"

inventory=$work/inventory.ini
echo "[designers]" >"$inventory"
for i in 0 1 2; do
    host=${hosts[$i]}
    address=127.0.0.$((i + 2))
    user=qvfleet$$_$((i + 1))
    home=$work/home-$host
    users+=("$user")
    useradd --home-dir "$home" --create-home --shell /bin/sh "$user"
    # Not locked (sshd refuses a locked account without PAM), yet no password.
    usermod -p '*' "$user"

    mkdir -p "$home/.ssh" "$home/fonts"
    install -m 600 "$work/controller_key.pub" "$home/.ssh/authorized_keys"
    for font in $(fonts_of "$host"); do
        cp -r "$fixtures/$font" "$home/fonts/"
    done
    cat >"$home/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$home/fonts</dir>
  <cachedir>$home/.cache/fontconfig</cachedir>
</fontconfig>
CONF
    chown -R "$user:" "$home"
    chmod 755 "$home"
    chmod 700 "$home/.ssh"

    server=$work/sshd-$host
    mkdir -p "$server"
    ssh-keygen -q -t ed25519 -N '' -f "$server/host_key"
    cat >"$server/sshd_config" <<CONF
ListenAddress $address:$port
HostKey $server/host_key
PidFile $server/sshd.pid
AuthorizedKeysFile .ssh/authorized_keys
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
AllowUsers $user
Subsystem sftp internal-sftp
CONF
    /usr/sbin/sshd -f "$server/sshd_config" -E "$server/sshd.log"
    for _ in $(seq 50); do
        [ -s "$server/sshd.pid" ] && break
        sleep 0.1
    done
    pids+=("$(cat "$server/sshd.pid")")

    echo "$host ansible_host=$address ansible_port=$port ansible_user=$user" \
        "quorvale_scan_environment='{\"FONTCONFIG_FILE\": \"$home/fonts.conf\"," \
        "\"QUORVALE_MACHINE\": \"$host\", \"LANGUAGE\": \"en\"}'" >>"$inventory"
done
cat >>"$inventory" <<INV

[designers:vars]
ansible_ssh_private_key_file=$work/controller_key
ansible_ssh_common_args='-o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null'
ansible_python_interpreter=/usr/bin/python3
quorvale_scan_install=false
quorvale_scan_binary=$work/bin/quorvale-scan
quorvale_rollup_binary=$work/bin/quorvale-scan
quorvale_rollup_format=json
quorvale_scan_report_dir=$work/reports
quorvale_rollup_output=$work/office-rollup.json
INV

export ANSIBLE_HOST_KEY_CHECKING=False ANSIBLE_NOCOLOR=1 ANSIBLE_RETRY_FILES_ENABLED=False
export ANSIBLE_LOCAL_TEMP=$work/ansible-local ANSIBLE_HOME=$work/ansible-home
export ANSIBLE_SSH_CONTROL_PATH_DIR=$work/control
if ! ansible-playbook -i "$inventory" "$source_dir/packaging/ansible/site.yml" >"$work/playbook.log" 2>&1; then
    cat "$work/playbook.log"
    for host in "${hosts[@]}"; do
        tail -n 5 "$work/sshd-$host/sshd.log"
    done
    echo "FAILED: the playbook failed"
    exit 1
fi

/usr/bin/python3 - "$work/office-rollup.json" "$work/reports" "${users[@]}" <<'CHECK'
import json
import pathlib
import sys

rollup = json.load(open(sys.argv[1], encoding="utf-8"))
reports = sorted(pathlib.Path(sys.argv[2]).glob("*.json"))
users = sys.argv[3:]
failures = []


def expect(what, actual, expected):
    if actual != expected:
        failures.append(f"{what}: {actual!r}, expected {expected!r}")


machines = {m["machine"]: m for m in rollup["machines"]}
expect("machines", sorted(machines), ["web-01", "web-02", "web-03"])
for host, user in zip(["web-01", "web-02", "web-03"], users):
    expect(f"{host}'s user", machines.get(host, {}).get("user"), user)
problems = {host: sorted(p["font"] for p in m["problems"]) for host, m in machines.items()}
expect("web-01's problems", problems.get("web-01"), ["Arial"])
expect("web-02's problem count", len(problems.get("web-02", [])), 2)
expect("web-03's problems", problems.get("web-03"), [])
fonts = {f["name"]: f for f in rollup["fonts"]}
arial = fonts.get("Arial", {})
expect("Arial's machines", arial.get("machines"), ["web-01", "web-02"])
expect("Arial's users", arial.get("users"), sorted(users[:2]))
expect("Arial's shortfall", arial.get("shortfall"), 2)
expect("fonts that need a licence", len(fonts), 2)
expect("skipped reports", rollup["skipped"], [])
# The role collects the fleet's form: each font with the scan's answer, and
# none of the evidence of the fonts that need no licence.
expect("reports fetched", len(reports), 3)
for report in reports:
    fonts = json.loads(report.read_text(encoding="utf-8"))["fonts"]
    expect(f"{report.name} answers every font", all("needsLicence" in f for f in fonts), True)
    expect(f"{report.name} is compact", any("faces" in f or "evidence" in f for f in fonts), False)
for failure in failures:
    print("FAILED: " + failure)
sys.exit(1 if failures else 0)
CHECK
echo "the playbook audited three hosts and the roll-up says what each has"
