#!/bin/sh
# Remakes the demo video targets' content archives from their descriptions:
#   NAME.json  ->  demo/content/media/targets/NAME/NAME.zip  (NAME.mp4, NAME.mp4.len)
# Run it after changing a description and commit what it wrote; the tools
# tests remake every archive and fail when a committed one differs.
set -eu
pack=${1:?usage: demo/clips/rebuild.sh BUILD_DIR/orvella-pack}
here=$(cd "$(dirname "$0")" && pwd)
for description in "$here"/*.json; do
  name=$(basename "$description" .json)
  "$pack" clip "$description" "$here/../content/media/targets/$name/$name.zip"
done
