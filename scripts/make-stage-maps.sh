#!/usr/bin/env bash
# Remakes the game's 80 stage map texts, assets/maps/<stage>.txt, byte for byte.
# Usage: scripts/make-stage-maps.sh PATH-TO-hatchling-mapgen
#
# Each stage is one run of the tool with the seed recorded below, 128 x 128 cells, for the land
# its stage plays in. Which land that is, the tool prints from the game's own table
# (`--list-stage-lands`), so the script and the game cannot disagree.
set -euo pipefail
mapgen=${1:?usage: $0 PATH-TO-hatchling-mapgen}
root=$(cd "$(dirname "$0")/.." && pwd)

# Seed of stage n is SEEDS[n].
SEEDS=(
  1000 1001 1002 1003 1004 1005 1006 1007 1008 1009
  1010 1011 1012 1013 1014 1015 1016 1017 1018 1019
  1020 1021 1022 1023 1024 1025 1026 1027 1028 1029
  1030 1031 1032 1033 1034 1035 1036 1037 1038 1039
  1040 1041 1042 1043 1044 1045 1046 1047 1048 1049
  1050 1051 1052 1053 1054 1055 1056 1057 1058 1059
  1060 1061 1062 1063 1064 1065 1066 1067 1068 1069
  1070 1071 1072 1073 1074 1075 1076 1077 1078 1079
)

LAND_OF_STAGE=()
while IFS=$'\t' read -r stage land; do
  LAND_OF_STAGE[stage]=$land
done < <("$mapgen" --list-stage-lands)
[ "${#LAND_OF_STAGE[@]}" -eq 80 ] ||
  { echo "$0: the tool lists lands for ${#LAND_OF_STAGE[@]} stages, 80 needed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$root/assets/maps"
for stage in $(seq 0 79); do
  land=${LAND_OF_STAGE[stage]}
  "$mapgen" --quiet --seed "${SEEDS[stage]}" --size 128x128 --land "$land" \
    --maps "$stage" --out "$work"
  mv "$work/$land/$stage.txt" "$root/assets/maps/$stage.txt"
done
echo "$0: 80 stage maps written into $root/assets/maps"
