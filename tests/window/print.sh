#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the print test program against a CUPS server of its own with the cups-pdf printer as its
# default queue, so that the sheet goes through Qt's print support, the CUPS filters and
# cups-pdf into a PDF file. Where CUPS cannot be started it is skipped (exit 77) with the reason.
set -euo pipefail
program="$1"

skip_reason=""
cups_pid=""
work="$(mktemp -d)"
cleanup() {
    # cupsd writes its state as it leaves: its folder goes once it has gone.
    if [ -n "$cups_pid" ]; then
        kill "$cups_pid" 2>/dev/null || true
        wait "$cups_pid" 2>/dev/null || true
    fi
    rm -rf "$work" 2>/dev/null || true
}
trap cleanup EXIT
# The test program's window keeps recovery copies: in a home of its own.
export HOME="$work/home"
export XDG_STATE_HOME="$HOME/.local/state" XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$HOME"

backend=/usr/lib/cups/backend/cups-pdf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
for tool in cupsd lpadmin lpstat pdftotext pdfinfo; do
    command -v "$tool" >/dev/null || skip_reason="$tool is not installed (scripts/setup --tests installs it)"
done
[ -z "$skip_reason" ] && [ ! -e "$backend" ] && skip_reason="cups-pdf is not installed (printer-driver-cups-pdf)"
# cupsd runs its backends as its own user, and cups-pdf works only when started as root.
[ -z "$skip_reason" ] && [ "$(id -u)" -ne 0 ] && skip_reason="cups-pdf needs cupsd started as root"

start_cups() {
    mkdir -p "$work"/{state,cache,spool,log,tmp}
    chmod 755 "$work"
    chmod 1777 "$work/tmp" "$work/spool"
    cat >"$work/cupsd.conf" <<CONF
Listen $work/cups.sock
LogLevel warn
ErrorLog $work/log/error_log
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cat >"$work/cups-files.conf" <<CONF
ServerRoot $work
StateDir $work/state
CacheDir $work/cache
RequestRoot $work/spool
TempDir $work/tmp
ServerBin /usr/lib/cups
DataDir /usr/share/cups
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
User lp
Group lp
SystemGroup root
CONF
    cupsd -f -c "$work/cupsd.conf" -s "$work/cups-files.conf" >"$work/cupsd.out" 2>&1 &
    cups_pid=$!
    export CUPS_SERVER="$work/cups.sock"
    for _ in $(seq 100); do
        lpstat -r 2>/dev/null | grep -q "is running" && break
        kill -0 "$cups_pid" 2>/dev/null || break
        sleep 0.1
    done
    if ! lpstat -r 2>/dev/null | grep -q "is running"; then
        skip_reason="cupsd did not start: $(tail -n 1 "$work/cupsd.out" "$work/log/error_log" 2>/dev/null | tr '\n' ' ')"
        return
    fi
    # cups-pdf takes PostScript. Poppler's cairo renderer keeps the text readable through the
    # round trip; the default one (Ghostscript) turns every letter into a picture.
    if ! lpadmin -p PelmaronPDF -v cups-pdf:/ -P "$ppd" -E \
        -o pdftops-renderer-default=pdftocairo 2>"$work/lpadmin.out" ||
        ! lpadmin -d PelmaronPDF 2>>"$work/lpadmin.out"; then
        skip_reason="the cups-pdf queue could not be made: $(tr '\n' ' ' <"$work/lpadmin.out")"
    fi
}

[ -z "$skip_reason" ] && start_cups
if [ -n "$skip_reason" ]; then
    echo "SKIPPED: $skip_reason"
    exit 77
fi
# A user the system does not know prints anonymously: cups-pdf writes into its spool folder for
# such jobs instead of anyone's home.
export CUPS_USER=pelmaron-print-test
out="$(sed -n 's/^AnonDirName[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)"
export PELMARON_CUPS_PDF_FOLDER="${out:-/var/spool/cups-pdf/ANONYMOUS}"
QT_QPA_PLATFORM=offscreen "$program" printsThroughCups
