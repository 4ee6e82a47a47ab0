#!/usr/bin/env bash
# A private CUPS spooler for tests and the demo, listening only on a unix socket inside DIR, with
# a PDF queue (cups-pdf) as its default destination whose files land in DIR/out (or FOLDER).
#   private-cups.sh start DIR [--no-queue] [--out FOLDER]
#                                  prints the socket path; exit 77 when it cannot run here
#   private-cups.sh stop DIR       stops the spooler and removes the queue's settings
# cups-pdf reads a queue's settings only from /etc/cups/cups-pdf-<queue>.conf, a folder every run on
# this machine shares: start claims a queue name no other run holds (mktemp creates that file
# atomically), records it in DIR/queue-name, and stop removes exactly that file.
set -euo pipefail
cmd=${1:?start or stop}
dir=$(cd "${2:?folder}" && pwd)
shift 2
queue_wanted=1
out="$dir/out"
while [ $# -gt 0 ]; do
  case "$1" in
    --no-queue) queue_wanted=0 ;;
    --out) out=$(mkdir -p "${2:?--out needs a folder}" && cd "$2" && pwd); shift ;;
    *) echo "private-cups.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

case "$cmd" in
start)
  command -v cupsd >/dev/null && [ -x /usr/lib/cups/backend/cups-pdf ] && [ -w /etc/cups ] || exit 77
  ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
  [ -f "$ppd" ] || exit 77
  # cupsd runs filters as user lp: the folders must be reachable by it.
  chmod 755 "$dir"
  mkdir -p "$dir"/{root,spool,cache,state,log,out,pdf-spool}
  mkdir -p -m 1777 "$dir/tmp"
  chmod 1777 "$dir/out"
  cat >"$dir/root/cups-files.conf" <<CONF
ServerRoot $dir/root
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
FileDevice No
Sandboxing Relaxed
SystemGroup root
CONF
  cat >"$dir/root/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
  cupsd -f -c "$dir/root/cupsd.conf" -s "$dir/root/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/cupsd.pid"
  for _ in $(seq 100); do
    lpstat -h "$dir/cups.sock" -r 2>/dev/null | grep -q "is running" && break
    sleep 0.1
  done
  lpstat -h "$dir/cups.sock" -r 2>/dev/null | grep -q "is running" || { echo "cupsd did not start" >&2; cat "$dir/log/"* >&2; exit 1; }
  if [ $queue_wanted -eq 1 ]; then
    conf=$(mktemp --suffix=.conf /etc/cups/cups-pdf-terminal-XXXXXXXXXX)
    chmod 644 "$conf"
    queue=${conf#/etc/cups/cups-pdf-}
    queue=${queue%.conf}
    echo "$queue" >"$dir/queue-name"
    printf 'Out %s\nAnonDirName %s\nSpool %s\nLog %s\nLabel 1\n' "$out" "$out" "$dir/pdf-spool" "$dir/log" >"$conf"
    # Poppler's pdftops keeps text as text, so the PDF the queue writes can be read with pdftotext.
    lpadmin -h "$dir/cups.sock" -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" -o pdftops-renderer-default=pdftops 2>/dev/null
    lpadmin -h "$dir/cups.sock" -d "$queue"
  fi
  echo "$dir/cups.sock"
  ;;
stop)
  if [ -f "$dir/cupsd.pid" ]; then
    pid=$(cat "$dir/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    rm -f "$dir/cupsd.pid"
  fi
  if [ -f "$dir/queue-name" ]; then
    rm -f "/etc/cups/cups-pdf-$(cat "$dir/queue-name").conf" "$dir/queue-name"
  fi
  ;;
*) echo "usage: $0 start|stop DIR [--no-queue] [--out FOLDER]" >&2; exit 2 ;;
esac
