#!/bin/sh
# Makes the mesh fixtures of tests/structfiles. Run in this folder.
# - hex_cone.stl, cube_with_hole.stl, sphere.stl (ASCII STL) and hex_cone.off, torus.off,
#   sphere.off (OFF, the header on one line; sphere.off has two 24-gon faces): OpenSCAD
#   2021.01 models of the shared samples (SAMPLES, default /work/shared/samples), copied;
# - hex_cone_admesh.stl: hex_cone.stl written again by admesh 0.98.4 (Debian admesh),
#   numbers in exponent form.
set -e
S=${SAMPLES:-/work/shared/samples}/structures/mesh
for f in hex_cone.stl cube_with_hole.stl sphere.stl hex_cone.off torus.off sphere.off; do
    cp "$S/$f" .
done
chmod u+w ./*.stl ./*.off
admesh -a hex_cone_admesh.stl hex_cone.stl > /dev/null
