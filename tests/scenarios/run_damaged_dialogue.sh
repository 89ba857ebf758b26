#!/bin/sh
# run_damaged_dialogue.sh KHUTOR: a damaged dlg_olya.xml in an assets folder overrides the
# built-in one; the game goes on, says where the document is broken, and Оля stays
# silent while Анна still talks.
set -e
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/assets/dialogues" "$dir/data"
printf '<dialog>\n  <node>\n    <npc_text quest_name="Quest_Ring">Кольцо\n  </node>\n</dialog>\n' > "$dir/assets/dialogues/dlg_olya.xml"
cat > "$dir/script.txt" <<'SCRIPT'
scene Village
pref messInfo int 1
teleport Olya
seconds 0.5
log-expect dlg_olya.xml:4:
expect-no-text Поищу.
teleport Anna
wait-text "Поставлю." 2
SCRIPT
"$1" --headless --data-dir "$dir/data" --assets-dir "$dir/assets" --seed 1 --script "$dir/script.txt"
