#!/bin/sh
# Remakes the demo pack's models, sounds and bundles from their sources:
#   NAME/models/X.json  ->  NAME/X.glb
#   NAME/sounds/X.json  ->  NAME/X.wav
#   NAME/               ->  demo/content/media/assetbundles/NAME/Android/NAME.bundle
# Run it after changing anything here and commit what it wrote; the tools
# tests rebuild every bundle and fail when a committed file differs.
# usage: demo/bundles/rebuild.sh BUILD_DIR/orvella-pack
set -eu
if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR/orvella-pack" >&2
  exit 2
fi
pack=$1
here=$(cd "$(dirname "$0")" && pwd)
for source in "$here"/*/; do
  name=$(basename "$source")
  for description in "$source"models/*.json; do
    [ -e "$description" ] && "$pack" model "$description" "$source$(basename "$description" .json).glb"
  done
  for description in "$source"sounds/*.json; do
    [ -e "$description" ] && "$pack" sound "$description" "$source$(basename "$description" .json).wav"
  done
  published="$here/../content/media/assetbundles/$name/Android"
  mkdir -p "$published"
  "$pack" bundle build "$source" "$published/$name.bundle"
done
