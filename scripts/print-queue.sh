#!/usr/bin/env bash
# Makes sure a CUPS print server runs with the virtual PDF printer that the print tests
# print through (cups-pdf), and makes that queue the default printer where the machine has
# none of its own. It never fails the run: where it cannot do this it says why, and the
# tests that need the queue skip.
set -uo pipefail

queue=${PARALLOR_PDF_QUEUE:-Parallor_PDF}
# Each user's PDFs in a folder of their own, which the PDF printer makes for them.
folder='/var/spool/cups-pdf/${USER}'
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
export PATH="$PATH:/usr/sbin:/sbin"

say() { echo "print queue: $*"; }
skip() { say "$*; the print-queue tests skip"; exit 0; }

for tool in cupsd lpadmin lpstat; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (package cups)"
done
[ -r "$ppd" ] || skip "the PDF printer driver is not installed (package printer-driver-cups-pdf)"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif sudo -n true 2>/dev/null; then
  sudo=(sudo -n)
else
  skip "setting up a print queue needs root or sudo without a password"
fi

running() { timeout 10 lpstat -r 2>/dev/null | grep -q '^scheduler is running'; }

if ! running; then
  if [ -d /run/systemd/system ] && command -v systemctl >/dev/null 2>&1; then
    "${sudo[@]}" systemctl start cups >/dev/null 2>&1
  fi
  # Without a service manager (a container, CI) the scheduler is started by hand; it puts
  # itself in the background.
  running || "${sudo[@]}" cupsd >/dev/null 2>&1
  for _ in $(seq 1 30); do running && break; sleep 0.5; done
  running || skip "the CUPS scheduler could not be started"
  say "started the CUPS scheduler"
fi

# The queue's own settings: its PDFs named after the job's title, and its pictures kept at
# their resolution (the PDF maker's default would downsample them).
"${sudo[@]}" tee /etc/cups/cups-pdf-parallor.conf >/dev/null <<CONF || skip "cannot write /etc/cups/cups-pdf-parallor.conf"
Out $folder
Label 2
TitlePref 1
GSCall %s -q -dCompatibilityLevel=%s -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -dPDFSETTINGS=/prepress -dAutoRotatePages=/None -dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode -dDownsampleColorImages=false -dDownsampleGrayImages=false -dDownsampleMonoImages=false -sOutputFile="%s" -c -f %s
CONF

if ! "${sudo[@]}" lpadmin -p "$queue" -E -v cups-pdf:/parallor -P "$ppd" 2>/dev/null; then
  skip "lpadmin could not add the queue $queue"
fi
default=$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')
if [ -z "$default" ] || [ "$default" = "$queue" ]; then
  "${sudo[@]}" lpadmin -d "$queue" 2>/dev/null
  say "$queue is ready and the default printer; its PDFs go to /var/spool/cups-pdf/<user>"
else
  # A desktop's own default printer is left as it is; the tests choose the queue
  # themselves.
  say "$queue is ready (the default printer stays $default); its PDFs go to /var/spool/cups-pdf/<user>"
fi
exit 0
