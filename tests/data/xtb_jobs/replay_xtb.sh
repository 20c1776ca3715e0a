#!/bin/sh
# Stands in for xtb in the tests of the xtb commands: copies the result files that xtb
# made by hand for the same input (the folder named by QM_XTB_REPLAY) into the run folder
# and ends. The input the program wrote (job.inp, geom.xyz) stays for the test to compare.
set -eu
for f in "$QM_XTB_REPLAY"/*; do
    case "$(basename "$f")" in
        job.inp|geom.xyz) ;;
        *) cp "$f" . ;;
    esac
done
echo "replayed from $QM_XTB_REPLAY"
