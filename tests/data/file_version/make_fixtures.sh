#!/bin/sh
# Rebuilds the small Windows executables of the file-version tests from the .rc files here.
# Needs binutils-mingw-w64-x86-64 (windres, ld); python3-pefile cross-checks the result.
set -e
cd "$(dirname "$0")"
for f in with_version no_translation no_version; do
  x86_64-w64-mingw32-windres --preprocessor=cpp --preprocessor-arg=-xc \
    --preprocessor-arg=-E --preprocessor-arg=-P -i $f.rc -o $f.o
  x86_64-w64-mingw32-ld --subsystem windows -e 0 -o $f.exe $f.o
  rm $f.o
done
