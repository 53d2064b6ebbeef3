#!/usr/bin/env bash
# Writes the XML fixtures in other encodings with xmllint (libxml2-utils) from the UTF-8
# files written by hand, and records what xmllint reads from each source (its canonical
# form, UTF-8). Run from this directory; the outputs are committed.
set -euo pipefail
cd "$(dirname "$0")"
xmllint --encode windows-1250 czech.xml > czech_1250.xml
xmllint --encode ISO-8859-2 czech.xml > czech_latin2.xml
xmllint --encode UTF-16 czech.xml > czech_utf16.xml
xmllint --encode windows-1250 plan_utf8.xml > plan_1250.xml
# xmllint writes UTF-8 without a byte-order mark: one put in front.
{ printf '\xEF\xBB\xBF'; cat czech.xml; } > czech_bom.xml
for name in czech foreign cdata end_tag_blank; do
  xmllint --c14n "$name.xml" > "$name.c14n.xml"
done
