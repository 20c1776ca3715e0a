#!/usr/bin/python3
"""Writes the crystal and VASP fixtures of tests/structfiles and their reference values.

Run from this folder with Debian's python3-ase 3.22.1, python3-gemmi 0.5.7, python3-numpy
and Open Babel 3.1.1 (obabel):   /usr/bin/python3 make_crystal_fixtures.py

What it writes:
- POSCAR files written by ASE (NaCl primitive cell Direct, Cu fcc Cartesian, the NaCl
  cell in the VASP 4 form) and two files with the universal scale 2.0 (Direct and
  Cartesian, the lattice halved so that ASE reads the same crystal); one written by Open
  Babel (-oPOSCAR) from the Cu file;
- rock-salt NaCl as a CIF in Fm-3m (a = 5.64, the 192 operations of gemmi's space-group
  table, two sites) and as a SHELX .res file (LATT 4 and the 23 SYMM lines of the proper
  rotations of Fm-3m); a CIF of two blocks (that NaCl and CsCl in Pm-3m);
- an XDATCAR of 50 rattled NaCl frames written by ASE;
- an OUTCAR and a vasprun.xml made by hand in the layout VASP prints (three ionic steps
  of CO in a box, and for the OUTCAR one block of six modes, the last imaginary), read
  back by ASE to make sure they are sound;
- crystal_reference.json: what ASE, gemmi and Open Babel read from these files.
"""
import json
import re
import subprocess
from fractions import Fraction

import numpy as np
import gemmi
import ase.io
from ase import Atoms
from ase.build import bulk

HARTREE_EV = 27.2114214632408
reference = {}


def atoms_ref(atoms):
    return {"symbols": atoms.get_chemical_symbols(), "positions": atoms.positions.tolist(),
            "lattice": atoms.cell.array.tolist()}


# ---- POSCAR files ----------------------------------------------------------------------
nacl_prim = bulk("NaCl", "rocksalt", a=5.64)
ase.io.write("nacl_primitive_direct.POSCAR", nacl_prim, format="vasp", direct=True, vasp5=True,
             label="NaCl primitive cell, Direct (ASE)")
cu = bulk("Cu", "fcc", a=3.61, cubic=True)
ase.io.write("cu_fcc_cartesian.POSCAR", cu, format="vasp", direct=False, vasp5=True,
             label="Cu fcc, Cartesian (ASE)")
ase.io.write("nacl_primitive_vasp4.POSCAR", nacl_prim, format="vasp", direct=True, vasp5=False)


def rescaled(src, dst, scale):
    """The same crystal with the universal scale `scale`: the lattice and the Cartesian
    coordinates divided by it (the fractional ones stay)."""
    lines = open(src).read().splitlines()
    lines[0] = lines[0] + " (universal scale %g)" % scale
    lines[1] = " %.16f" % scale
    for i in (2, 3, 4):
        lines[i] = "".join("%22.16f" % (float(w) / scale) for w in lines[i].split())
    cart = any(l.strip().lower().startswith("cart") for l in lines[5:9])
    if cart:
        start = next(i for i in range(5, 9) if lines[i].strip().lower().startswith("cart")) + 1
        for i in range(start, len(lines)):
            w = lines[i].split()
            if len(w) >= 3:
                lines[i] = "".join("%22.16f" % (float(x) / scale) for x in w[:3])
    open(dst, "w").write("\n".join(lines) + "\n")


rescaled("nacl_primitive_direct.POSCAR", "nacl_scale2_direct.POSCAR", 2.0)
rescaled("cu_fcc_cartesian.POSCAR", "cu_scale2_cartesian.POSCAR", 2.0)
subprocess.run(["obabel", "-iPOSCAR", "cu_fcc_cartesian.POSCAR", "-oPOSCAR", "-O", "cu_fcc_openbabel.POSCAR"],
               check=True, capture_output=True)
for name in ("nacl_primitive_direct.POSCAR", "cu_fcc_cartesian.POSCAR", "nacl_primitive_vasp4.POSCAR",
             "nacl_scale2_direct.POSCAR", "cu_scale2_cartesian.POSCAR", "cu_fcc_openbabel.POSCAR"):
    reference[name] = atoms_ref(ase.io.read(name, format="vasp"))

# ---- NaCl in Fm-3m: CIF, SHELX, two blocks -----------------------------------------------
fm3m = gemmi.find_spacegroup_by_name("F m -3 m")
ops = list(fm3m.operations())


def cif_block(name, a, sg, sites):
    out = ["data_%s" % name,
           "_cell_length_a %.4f" % a, "_cell_length_b %.4f" % a, "_cell_length_c %.4f" % a,
           "_cell_angle_alpha 90", "_cell_angle_beta 90", "_cell_angle_gamma 90",
           "_symmetry_space_group_name_H-M '%s'" % sg.hm, "",
           "loop_", "_space_group_symop_id", "_space_group_symop_operation_xyz"]
    for k, op in enumerate(sg.operations(), 1):
        out.append("%d %s" % (k, op.triplet()))
    out += ["", "loop_", "_atom_site_label", "_atom_site_type_symbol", "_atom_site_fract_x",
            "_atom_site_fract_y", "_atom_site_fract_z", "_atom_site_occupancy"]
    for label, el, p in sites:
        out.append("%s %s %.5f %.5f %.5f 1.0" % (label, el, p[0], p[1], p[2]))
    return out


nacl_sites = [("Na1", "Na", (0.0, 0.0, 0.0)), ("Cl1", "Cl", (0.5, 0.5, 0.5))]
open("nacl_fm3m.cif", "w").write("\n".join(cif_block("NaCl_Fm-3m", 5.64, fm3m, nacl_sites)) + "\n")
cscl = [("Cs1", "Cs", (0.0, 0.0, 0.0)), ("Cl1", "Cl", (0.5, 0.5, 0.5))]
open("two_blocks.cif", "w").write("\n".join(
    cif_block("NaCl_Fm-3m", 5.64, fm3m, nacl_sites) + [""] +
    cif_block("CsCl_Pm-3m", 4.12, gemmi.find_spacegroup_by_name("P m -3 m"), cscl)) + "\n")


def gemmi_unit_cell(path):
    blocks = []
    for block in gemmi.cif.read(path):
        st = gemmi.make_small_structure_from_block(block)
        sites = st.get_all_unit_cell_sites()
        c = st.cell
        blocks.append({"name": block.name, "cell": [c.a, c.b, c.c, c.alpha, c.beta, c.gamma],
                       "symbols": [s.element.name for s in sites],
                       "positions": [list(c.orthogonalize(s.fract)) for s in sites]})
    return blocks


reference["nacl_fm3m.cif"] = gemmi_unit_cell("nacl_fm3m.cif")
reference["two_blocks.cif"] = gemmi_unit_cell("two_blocks.cif")
fill = subprocess.run(["obabel", "nacl_fm3m.cif", "-oxyz", "--fillUC", "strict"], check=True,
                      capture_output=True, text=True).stdout
reference["nacl_fm3m.cif"][0]["obabel_fillUC_strict_atoms"] = int(fill.split()[0])

# SHELX: the proper rotations of Fm-3m apart from the identity; LATT 4 adds the inversion
# (positive) and the F centring.
symm = [op.triplet().upper() for op in fm3m.operations().sym_ops
        if op.det_rot() > 0 and op.triplet() != "x,y,z"]
res = ["TITL NaCl in Fm-3m", "CELL 0.71073 5.6400 5.6400 5.6400 90 90 90", "ZERR 4 0.0010 0.0010 0.0010 0 0 0",
       "LATT 4"] + ["SYMM %s" % s.replace(",", ", ") for s in symm] + [
    "SFAC NA CL", "UNIT 4 4", "L.S. 4", "FVAR 1.00000",
    "NA1   1    0.00000   0.00000   0.00000  10.02083   0.01000",
    "CL1   2    0.50000   0.50000   0.50000  10.02083   0.01000", "HKLF 4", "END"]
open("nacl_fm3m.res", "w").write("\n".join(res) + "\n")
reference["nacl_fm3m.res"] = {"symm_lines": len(symm)}

# ---- XDATCAR of 50 rattled frames --------------------------------------------------------
nacl_cubic = bulk("NaCl", "rocksalt", a=5.64, cubic=True)
frames = []
for k in range(50):
    f = nacl_cubic.copy()
    f.rattle(stdev=0.05, seed=k)
    frames.append(f)
ase.io.write("nacl_rattled.XDATCAR", frames, format="vasp-xdatcar")
back = ase.io.read("nacl_rattled.XDATCAR", index=":", format="vasp-xdatcar")
reference["nacl_rattled.XDATCAR"] = {"lattice": back[0].cell.array.tolist(),
                                     "symbols": back[0].get_chemical_symbols(),
                                     "frames": [a.positions.tolist() for a in back]}

# ---- OUTCAR and vasprun.xml of CO in a box -------------------------------------------------
box = 10.0
steps = [(4.4350, 5.5650, -14.12345678, 1.234), (4.4380, 5.5620, -14.13578912, 0.512),
         (4.4395, 5.5605, -14.13790123, 0.021)]
modes = [(64.358929, False), (0.823456, False), (0.812345, False), (0.101234, False), (0.098765, False),
         (1.200000, True)]


def outcar_text():
    o = [" vasp.5.4.4 fixture written by make_crystal_fixtures.py in the OUTCAR layout", " ",
         " executed on             LinuxIFC date 2024.01.01  00:00:00", " running on    1 total cores", "", "",
         " " + "-" * 100, "", "", " INCAR:",
         " POTCAR:    PAW_PBE C 08Apr2002", " POTCAR:    PAW_PBE O 08Apr2002", "",
         " POTCAR:    PAW_PBE C 08Apr2002", "   VRHFIN =C: s2p2", " POTCAR:    PAW_PBE O 08Apr2002",
         "   VRHFIN =O: s2p4", "", " Dimension of arrays:",
         "   ions per type =               1   1", "", "   ISPIN  =      1    spin polarized calculation?", ""]
    for n, (zc, zo, e, f) in enumerate(steps, 1):
        o += ["-" * 39 + " Iteration %6d(   1)  " % n + "-" * 39, "", "  energy-cutoff  :      400.00",
              "  volume of cell :     1000.00",
              "      direct lattice vectors                 reciprocal lattice vectors"]
        for i in range(3):
            v = [0.0, 0.0, 0.0]
            v[i] = box
            r = [0.0, 0.0, 0.0]
            r[i] = 1 / box
            o.append("   " + "".join("%13.9f" % x for x in v) + "   " + "".join("%13.9f" % x for x in r))
        o += ["", " POSITION                                       TOTAL-FORCE (eV/Angst)",
              " " + "-" * 83,
              "%13.5f%13.5f%13.5f%17.6f%14.6f%14.6f" % (5.0, 5.0, zc, 0.0, 0.0, -f),
              "%13.5f%13.5f%13.5f%17.6f%14.6f%14.6f" % (5.0, 5.0, zo, 0.0, 0.0, f),
              " " + "-" * 83, "    total drift:                                0.000000      0.000000      0.000000",
              "", "", "-" * 104, "", "", "",
              "  FREE ENERGIE OF THE ION-ELECTRON SYSTEM (eV)", "  " + "-" * 51,
              "  free  energy   TOTEN  = %18.8f eV" % e, "",
              "  energy  without entropy= %17.8f  energy(sigma->0) = %17.8f" % (e, e), "", ""]
    o += [" Eigenvectors and eigenvalues of the dynamical matrix", " " + "-" * 52, "", ""]
    zc, zo = steps[-1][0], steps[-1][1]
    for k, (thz, imag) in enumerate(modes, 1):
        cm = thz * 33.35640951981521
        o.append("%4d %s%12.6f THz%13.6f 2PiTHz%12.6f cm-1%13.6f meV"
                 % (k, "f/i=" if imag else "f  =", thz, thz * 2 * np.pi, cm, thz * 4.135667696))
        o.append("             X         Y         Z           dx          dy          dz")
        dz = 0.75 if k == 1 else 0.0
        dx = 0.7 if k in (2, 6) else 0.0
        o.append("    %10.6f%10.6f%10.6f %12.6f%12.6f%12.6f" % (5.0, 5.0, zc, dx, 0.1 * k, dz))
        o.append("    %10.6f%10.6f%10.6f %12.6f%12.6f%12.6f" % (5.0, 5.0, zo, -dx, -0.1 * k, -dz))
        o.append("")
    o += [" " + "-" * 104, ""]
    return "\n".join(o) + "\n"


open("co_relax.OUTCAR", "w").write(outcar_text())
outcar = ase.io.read("co_relax.OUTCAR", index=":", format="vasp-out")
assert len(outcar) == 3
reference["co_relax.OUTCAR"] = {
    "symbols": outcar[0].get_chemical_symbols(),
    "lattice": outcar[0].cell.array.tolist(),
    "positions": [a.positions.tolist() for a in outcar],
    "energies_hartree": [a.get_potential_energy(force_consistent=True) / HARTREE_EV for a in outcar],
    "modes_cm": [(-1 if imag else 1) * thz * 33.35640951981521 for thz, imag in modes]}


def vasprun_text():
    def structure(name, zc, zo, indent):
        s = indent
        head = '%s<structure name="%s" >' % (s, name) if name else "%s<structure>" % s
        out = [head, s + " <crystal>", s + '  <varray name="basis" >']
        for i in range(3):
            v = [0.0, 0.0, 0.0]
            v[i] = box
            out.append(s + "   <v>" + "".join("%17.8f" % x for x in v) + " </v>")
        out += [s + "  </varray>", s + '  <i name="volume">   1000.00000000 </i>', s + " </crystal>",
                s + ' <varray name="positions" >']
        for z in (zc, zo):
            out.append(s + "  <v>" + "".join("%17.8f" % x for x in (0.5, 0.5, z / box)) + " </v>")
        out += [s + " </varray>", s + "</structure>"]
        return out

    x = ["<!-- fixture written by make_crystal_fixtures.py in the vasprun.xml layout -->", "<modeling>",
         " <generator>", '  <i name="program" type="string">vasp </i>',
         '  <i name="version" type="string">5.4.4.18Apr17-6-g9f103f2a35 </i>', " </generator>",
         " <kpoints>", '  <varray name="kpointlist" >', "   <v>       0.00000000       0.00000000       0.00000000 </v>",
         "  </varray>", '  <varray name="weights" >', "   <v>       1.00000000 </v>", "  </varray>", " </kpoints>",
         " <atominfo>", "  <atoms>       2 </atoms>", "  <types>       2 </types>", '  <array name="atoms" >',
         '   <dimension dim="1">ion</dimension>', '   <field type="string">element</field>',
         '   <field type="int">atomtype</field>', "   <set>",
         "    <rc><c>C </c><c>   1</c></rc>", "    <rc><c>O </c><c>   2</c></rc>", "   </set>", "  </array>",
         " </atominfo>"]
    x += structure("initialpos", 4.4300, 5.5700, " ")
    for zc, zo, e, f in steps:
        x += ["  <calculation>", "   <scstep>", "    <energy>", '     <i name="e_fr_energy">%17.8f </i>' % e,
              '     <i name="e_wo_entrp">%17.8f </i>' % e, '     <i name="e_0_energy">%17.8f </i>' % e, "    </energy>",
              "   </scstep>"]
        x += structure(None, zc, zo, "   ")
        x += ['   <varray name="forces" >', "    <v>%17.8f%17.8f%17.8f </v>" % (0, 0, -f),
              "    <v>%17.8f%17.8f%17.8f </v>" % (0, 0, f), "   </varray>", "   <energy>",
              '    <i name="e_fr_energy">%17.8f </i>' % e, '    <i name="e_wo_entrp">%17.8f </i>' % e,
              '    <i name="e_0_energy">%17.8f </i>' % e, "   </energy>", "  </calculation>"]
    x += structure("finalpos", steps[-1][0], steps[-1][1], " ")
    x += ["</modeling>"]
    return "\n".join(x) + "\n"


open("co_relax_vasprun.xml", "w").write(vasprun_text())
xml = ase.io.read("co_relax_vasprun.xml", index=":", format="vasp-xml")
assert len(xml) == 3
reference["co_relax_vasprun.xml"] = {
    "symbols": xml[0].get_chemical_symbols(), "lattice": xml[0].cell.array.tolist(),
    "positions": [a.positions.tolist() for a in xml],
    "energies_hartree": [a.get_potential_energy(force_consistent=True) / HARTREE_EV for a in xml]}

# ---- Copies of real files (see README.md): what gemmi and ASE read from them ----------------
reference["CsI3Pb.cif"] = gemmi_unit_cell("CsI3Pb.cif")
reference["thpp.cif"] = gemmi_unit_cell("thpp.cif")

CENTRINGS = {1: [], 2: [(12, 12, 12)], 3: [(16, 8, 8), (8, 16, 16)], 4: [(0, 12, 12), (12, 0, 12), (12, 12, 0)],
             5: [(0, 12, 12)], 6: [(12, 0, 12)], 7: [(12, 12, 0)]}


def shelx_unit_cell(path):
    """The atoms of a SHELX file under every operation (gemmi's operations of the SYMM
    lines, the inversion of a positive LATT, its centring), folded into the cell; of
    coincident atoms (0.0001 in each fractional coordinate, any element) the last stays."""
    ops, latt, sfac, atoms, cell = [gemmi.Op("x,y,z")], -1, [], [], None
    after, peaks = False, False
    lines = open(path).read().splitlines()
    for i, line in enumerate(lines):
        w = line.split()
        if not w or line.startswith("REM"):
            peaks = False
            continue
        key = w[0][:4].upper()
        if key == "CELL":
            cell = gemmi.UnitCell(*map(float, w[2:8]))
        elif key == "SYMM":
            text = line[5:].replace(" ", "").lower()
            # gemmi reads fractions only: 0.5 becomes 1/2.
            text = re.sub(r"\d*\.\d+", lambda m: str(Fraction(m.group()).limit_denominator(24)), text)
            ops.append(gemmi.Op(text))
        elif key == "LATT":
            latt = int(w[1])
        elif key == "SFAC":
            sfac = w[1:]
        elif key in ("HKLF", "END"):
            after = True
        elif key == "WGHT":
            peaks = True
        elif (peaks or not after) and len(w) >= 5 and w[0][0].isalpha() and not lines[i - 1].rstrip().endswith("="):
            try:
                num, xyz = int(w[1]), [float(x) for x in w[2:5]]
            except ValueError:
                continue
            if key in ("UNIT", "ZERR", "FVAR", "SUMP", "TWIN"):
                continue
            el = "X" if w[0][0] == "Q" and w[0][1:2].isdigit() else gemmi.Element(sfac[num - 1]).name
            atoms.append((el, xyz))
    if latt > 0:
        ops += [gemmi.Op("-x,-y,-z") * op for op in ops]
    shifts = [gemmi.Op("x+%d/24,y+%d/24,z+%d/24" % c) for c in CENTRINGS[abs(latt)]]
    ops += [shift * op for shift in shifts for op in list(ops)]
    images = [(el, np.array(op.apply_to_xyz(xyz)) % 1.0) for op in ops for el, xyz in atoms]
    kept = []
    for i, (el, p) in enumerate(images):
        later = [q for _, q in images[i + 1:]]
        if later:
            d = np.abs(np.array(later) - p)
            d = np.minimum(d, 1 - d)
            if (d < 1e-4).all(axis=1).any():
                continue
        kept.append((el, p))
    return {"cell": [cell.a, cell.b, cell.c, cell.alpha, cell.beta, cell.gamma],
            "symbols": [el for el, _ in kept],
            "positions": [list(cell.orthogonalize(gemmi.Fractional(*p))) for _, p in kept]}


for name in ("ags4.res", "thpp.ins", "coc-115925-9326-14.res", "nacl_fm3m.res"):
    reference[name] = dict(reference.get(name, {}), **shelx_unit_cell(name))
for name in ("POSCAR.Fe3O4", "H2O_box_seldyn_cart.POSCAR"):
    reference[name] = atoms_ref(ase.io.read(name, format="vasp"))
frames = ase.io.read("XDATCAR_6", index=":", format="vasp-xdatcar")
reference["XDATCAR_6"] = {"symbols": frames[0].get_chemical_symbols(),
                          "lattices": [a.cell.array.tolist() for a in frames],
                          "frames": [a.positions.tolist() for a in frames]}
outcar = ase.io.read("relaxation_OUTCAR", index=":", format="vasp-out")
reference["relaxation_OUTCAR"] = {
    "symbols": outcar[0].get_chemical_symbols(), "lattices": [a.cell.array.tolist() for a in outcar],
    "positions": [a.positions.tolist() for a in outcar],
    "energies_hartree": [a.get_potential_energy(force_consistent=True) / HARTREE_EV for a in outcar]}
xml = ase.io.read("relaxation_vasprun.xml", index=":", format="vasp-xml")
reference["relaxation_vasprun.xml"] = {
    "symbols": xml[0].get_chemical_symbols(), "lattices": [a.cell.array.tolist() for a in xml],
    "positions": [a.positions.tolist() for a in xml]}

json.dump(reference, open("crystal_reference.json", "w"), indent=1)
