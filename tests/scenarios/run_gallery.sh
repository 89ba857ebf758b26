#!/bin/sh
# run_gallery.sh KHUTOR CHECKER GALLERY: renders every gallery view small and checks that
# each is a picture and shows what its row in the gallery's table says it must.
set -e
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
KHUTOR_EXE="$1" KHUTOR_GALLERY_SIZES="640x360" "$3" "$dir"
status=0
while IFS='|' read -r file expect; do
    if [ "$expect" = "-" ]; then
        "$2" "$dir/$file" || status=1
    else
        # shellcheck disable=SC2086 # the area and the colour are seven numbers
        "$2" "$dir/$file" $expect || status=1
    fi
done < "$dir/views.txt"
exit $status
