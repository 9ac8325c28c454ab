#!/bin/sh
# version_stamp.sh FILE VERSION: appends "KMRVER", VERSION and a NUL to FILE unless its last 24
# bytes already hold the marker.
set -eu
file=$1
version=$2
if tail -c 24 "$file" | grep -qa KMRVER; then
  exit 0
fi
printf 'KMRVER%s\000' "$version" >>"$file"
