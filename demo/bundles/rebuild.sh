#!/bin/sh
# Remakes the demo pack's models, sounds and bundles from their sources:
#   NAME/models/X.json  ->  NAME/X.glb
#   NAME/sounds/X.json  ->  NAME/X.wav
#   NAME/               ->  demo/content/media/assetbundles/NAME/Android/NAME.bundle
#   placement/KEYWORD/  ->  demo/content/media/assetbundles/orvella/Android/KEYWORD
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
# build SOURCE_FOLDER PUBLISHED_FILE
build() {
  source=$1
  for description in "$source"models/*.json; do
    [ -e "$description" ] && "$pack" model "$description" "$source$(basename "$description" .json).glb"
  done
  for description in "$source"sounds/*.json; do
    [ -e "$description" ] && "$pack" sound "$description" "$source$(basename "$description" .json).wav"
  done
  mkdir -p "$(dirname "$2")"
  "$pack" bundle build "$source" "$2"
}
for source in "$here"/*/; do
  name=$(basename "$source")
  [ "$name" = placement ] && continue
  build "$source" "$here/../content/media/assetbundles/$name/Android/$name.bundle"
done
# The placement scene's models: named by their keyword alone.
for source in "$here"/placement/*/; do
  build "$source" "$here/../content/media/assetbundles/orvella/Android/$(basename "$source")"
done
