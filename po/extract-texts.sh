#!/bin/sh
# The command line's own texts, as the sources mark them, into a template (.pot) on stdout:
# Tr and TrPlural where they are shown, translate where a caller chooses the language,
# Marked on a constant shown elsewhere. The hosts are both read: a text either one says is
# in the catalog.
set -eu
cd "$(dirname "$0")/.."
# Sorted, so that the template is the same whatever the file system's order.
files=$(ls cli/*.cpp cli/*.h core/*.cpp core/*.h hosts/linux/*.cpp hosts/win32/*.cpp | LC_ALL=C sort)
# shellcheck disable=SC2086
xgettext --language=C++ --from-code=UTF-8 --keyword=Tr --keyword=TrPlural:1,2 \
  --keyword=translate --keyword=Marked --add-comments=TRANSLATORS: \
  --package-name=cartavox-stripe --no-location --no-wrap \
  --sort-output \
  --output=- $files
