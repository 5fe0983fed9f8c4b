#!/bin/sh
# Turns the sample place register into the packaged place tables of the geopark:
#   tools/place_samples/build_tables.sh [BUILD_DIR]    (run from the repository root)
# The register itself comes from tools/place_samples/make_places.py.
set -e
build=${1:-build/release}
tool="$build/app/places/tools/places/maasto-places"
"$tool" Kuplalajittele --input tools/place_samples/register --output content/resources
"$tool" Ruudukoi --input content/resources --output content/resources
