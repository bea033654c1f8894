#!/usr/bin/env python3
"""Writes the installed catalogue files into data/:

  PC_HORO          catalogue edition (0: HoroData.hro, 1: HoroData.hro2, other: HoroData.hro3)
  HoroData.hro     16 prestressed hollow-girder sections, 3 dimension lines each
  HoroData.hro2    28 sections, 4 dimension lines each
  HoroData.hro3    31 sections, 4 dimension lines each
  Kt_s_jpn.kui     steel pipe piles: diameters and wall thicknesses with their section values

Run from anywhere:  python3 scripts/make_catalogues.py
The files are ASCII with CR LF line ends (valid CP932).

Girder section (mm), drawn with the wide face at the bottom; slot numbers of the
dimension lines (slot 8*line + column):
  0 top width            1 upper strand spacing   2 upper strand edge    3 upper side height
  4 side slope height    5 lower side height      6 strand edge distance 7 girder height
  8 lower strand row     9 centre gap             10 bottom width        11 bottom slab at centre
  12 void vee depth      13 web thickness         14 void side height    15 void haunch
  16 top slab            17 void width            18 upper strand depth  19 strand mid distance
  20 lower strand height 21 strand column height  22 extra strands       23 pitch mode (32 slots)
  24 column pitch        25 extra rows            26 row shift mode      27 second row
  28 inner top pair
Every section satisfies
  d3 + d4 + d5 = d7,  d16 + d15 + d14 + d12 + d11 = d7,  d0 = d1 + 2 d2 = 2 d13 + d17,
  d10 = d0 + 2 d4 (45-degree slope),  d11 = d4 + d5,
  d18 + d19 + d20 = d7 without strand columns, d18 + d19 + d21 + d20 = d7 with them.
Properties per section, row 0 gross concrete, row 1 transformed with the strands:
  A (cm2), yu, yl (cm, centroid to top / bottom face), ep (cm, strand centroid below
  the centroid), I (cm4), wu = I/yu, wl = I/yl, wp = I/ep (cm3).
"""
import math
import os

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")

STRAND_AREA_MM2 = 98.71           # one 12.7 mm seven-wire strand
MODULAR_RATIO = 2.0e5 / 3.3e4     # Ep / Ec, strand over girder concrete
EDITION0_PITCH_MM = 50.0          # strand pitch of the 24-slot sections
OUTER_PITCH_MM = 61.25            # 32-slot sections, doubled by pitch mode 1
INNER_PITCH_MM = 122.5            # 32-slot sections, doubled by pitch modes 1 and 2
TOP_INSET_MM = 122.5

NAMES_24 = ["H5- 8-350", "H5- 9-375", "H5-10-400", "H5-11-425", "H5-12-450", "H5-13-500",
            "H5-14-550", "H5-15-600", "H7- 8-350", "H7- 9-375", "H7-10-400", "H7-11-425",
            "H7-12-450", "H7-13-500", "H7-14-550", "H7-15-600"]
NAMES_32 = ["H5- 8-350", "H5- 9-400", "H5-10-400", "H5-11-450", "H5-12-450", "H5-13-450",
            "H5-14-450", "H5-15-500", "H5-16-500", "H5-17-550", "H5-18-600", "H5-19-650",
            "H5-20-700", "H5-21-750", "H7- 8-350", "H7- 9-400", "H7-10-400", "H7-11-450",
            "H7-12-450", "H7-13-450", "H7-14-450", "H7-15-500", "H7-16-550", "H7-17-550",
            "H7-18-600", "H7-19-650", "H7-20-700", "H7-21-750", "H5-20-900", "H5-16-650",
            "H5-18-800"]
FULL_STRAND_SECTION = "H7-21-750"   # the one 32-slot section that uses every strand group


def parse_name(name):
    """'H7-12-450' -> bottom width 700 mm, span 12 m, height 450 mm."""
    width_class, span, height = name.split("-")
    return int(width_class[1:]) * 100.0, int(span), float(height)


def round_half_even(x):
    return float(round(x))  # Python rounds halves to even


def outline_and_void(d):
    """Outline and void polygons (x from the centre line, y up from the bottom face)."""
    outline = [(-d[10] / 2, 0), (d[10] / 2, 0), (d[10] / 2, d[5]), (d[0] / 2, d[5] + d[4]),
               (d[0] / 2, d[7]), (-d[0] / 2, d[7]), (-d[0] / 2, d[7] - d[3]), (-d[10] / 2, d[5])]
    xs = d[0] / 2 - d[13]
    void = [(0, d[11]), (-xs, d[11] + d[12]), (-xs, d[7] - d[16] - d[15]),
            (-xs + d[15], d[7] - d[16]), (xs - d[15], d[7] - d[16]), (xs, d[7] - d[16] - d[15]),
            (xs, d[11] + d[12])]
    return outline, void


def polygon_moments(points):
    """Area, first and second moment about y = 0, whichever way the points run."""
    a = s = i = 0.0
    n = len(points)
    for k in range(n):
        x0, y0 = points[k]
        x1, y1 = points[(k + 1) % n]
        cross = x0 * y1 - x1 * y0
        a += cross / 2
        s += cross * (y0 + y1) / 6
        i += cross * (y0 * y0 + y0 * y1 + y1 * y1) / 12
    return (a, s, i) if a >= 0 else (-a, -s, -i)


def strand_levels_24(d):
    """Heights (mm above the bottom) of every strand as the 24-slot figure draws them."""
    levels = [d[7] - d[18]] * 2
    nr = round_half_even(d[8] / EDITION0_PITCH_MM)
    levels += [d[20]] * (2 * (int(nr) + 1) if nr >= 0 else 0)
    if 2 * (d[8] + d[6] + d[9]) == d[10]:
        levels.append(d[20])
    if d[21] > 0:
        nc = int(round_half_even(d[21] / EDITION0_PITCH_MM))
        for i in range(1, nc + 1):
            levels += [d[20] + i * EDITION0_PITCH_MM] * 2
    if d[22] == 1.0:
        levels += [d[20] + EDITION0_PITCH_MM] * 2
    return levels


def strand_levels_32(d):
    """Heights (mm above the bottom) of every strand as the 32-slot figure draws them."""
    outer, inner = OUTER_PITCH_MM, INNER_PITCH_MM
    if d[23] == 1:
        outer, inner = 2 * outer, 2 * inner
    elif d[23] == 2:
        inner = 2 * inner
    levels = []
    if d[1] > 0 and d[18] > 0:
        levels += [d[7] - d[18]] * 2
        if d[28] > 0:
            levels += [d[7] - d[18]] * 2
    if d[8] / outer > 0:
        levels += [d[20]] * (2 * (int(round_half_even(d[8] / outer)) + 1))
    if d[9] / inner > 0:
        levels += [d[20]] * (int(round_half_even(d[9] / inner)) + 1)
    if (d[8] + d[6] + d[9]) * 2 == d[10]:
        levels.append(d[20])
    if d[21] > 0:
        for i in range(1, int(round_half_even(d[21] / d[24])) + 1):
            levels += [d[20] + i * d[24]] * 2
    if d[22] > 0:
        for j in range(0, int(round_half_even(d[25])) + 1):
            k = 1
            while k <= int(round_half_even(d[22])):
                if d[26] == 1 or (d[26] == 2 and j == 1):
                    k += 1
                levels += [d[20] + (j + 1) * d[24]] * 2
                k += 1
    if d[27] > 0:
        for _ in range(1, int(round_half_even(d[9] / inner - 1)) + 1):
            levels += [d[20] + d[24]] * 2
    return levels


def properties(d, strand_levels):
    """Rows 0 and 1 of the section properties (cm, cm2, cm3, cm4)."""
    outline, void = outline_and_void(d)
    ao, so, io = polygon_moments(outline)
    av, sv, iv = polygon_moments(void)
    area, first, second = ao - av, so - sv, io - iv          # mm units
    height = d[7]
    ys = sum(strand_levels) / len(strand_levels)           # strand centroid above the bottom
    rows = []
    extra = (MODULAR_RATIO - 1) * STRAND_AREA_MM2
    for transformed in (False, True):
        a, s, i = area, first, second
        if transformed:
            for y in strand_levels:
                a += extra
                s += extra * y
                i += extra * y * y
        yl = s / a
        inertia = i - a * yl * yl
        yu = height - yl
        ep = yl - ys
        rows.append([a / 100, yu / 10, yl / 10, ep / 10, inertia / 1e4,
                     inertia / 1e4 / (yu / 10), inertia / 1e4 / (yl / 10), inertia / 1e4 / (ep / 10)])
    return rows


def heights(d, height, width):
    """Outline and void heights common to both catalogue layouts."""
    d[7] = height
    d[10] = width
    d[4] = 50.0
    d[0] = width - 2 * d[4]
    d[5] = 100.0 if height < 500 else (150.0 if height < 800 else 200.0)
    d[3] = height - d[4] - d[5]
    d[11] = d[4] + d[5]
    d[12] = 30.0 if width < 600 else 40.0
    d[15] = 30.0 if width < 600 else 40.0
    d[16] = 80.0 if height < 500 else (100.0 if height < 800 else 120.0)
    d[14] = height - d[16] - d[15] - d[12] - d[11]
    d[13] = 100.0
    d[17] = d[0] - 2 * d[13]
    d[2] = 50.0 if width < 600 else 100.0
    d[1] = d[0] - 2 * d[2]
    d[18] = 50.0
    d[20] = 50.0
    assert d[14] > 0 and d[17] > 0


def section_24(index, name):
    width, span, height = parse_name(name)
    d = [0.0] * 32
    heights(d, height, width)
    d[6] = 50.0
    half = width / 2 - d[6]
    d[8] = EDITION0_PITCH_MM * (2 if span < 12 else 3) + (0 if width < 600 else EDITION0_PITCH_MM)
    if index % 2 == 0:
        d[9] = half - d[8]                   # centre strand: the two gaps meet at the centre line
    else:
        d[9] = width - 2 * (d[6] + d[8])     # no centre strand: the whole middle gap
    if span == 15:
        d[21] = 75.0                          # 1.5 pitches: two column strands a side
    elif span >= 13:
        d[21] = 50.0
    d[22] = 1.0 if span == 14 else 0.0
    d[19] = height - d[18] - d[20] - d[21]
    return d, strand_levels_24(d)


def section_32(index, name):
    width, span, height = parse_name(name)
    d = [0.0] * 32
    heights(d, height, width)
    d[6] = 50.0
    d[23] = float(index % 3)                  # pitch modes 0, 1 and 2 in turn
    d[24] = 50.0
    outer = OUTER_PITCH_MM * (2 if d[23] == 1 else 1)
    half = width / 2 - d[6]
    pitches = math.floor((half - 50.0) / outer)
    if span < 12:
        pitches = max(pitches - 1, 1)
    d[8] = outer * pitches
    if index % 2 == 0:
        d[9] = half - d[8]
    else:
        d[9] = width - 2 * (d[6] + d[8])
    if span >= 16:
        d[21] = 100.0
    elif span >= 13:
        d[21] = 50.0
    if name == FULL_STRAND_SECTION:
        d[21] = 100.0
        d[22] = 3.0
        d[25] = 1.0
        d[26] = 2.0
        d[27] = 1.0
        d[28] = 1.0
    d[19] = height - d[18] - d[20] - d[21]
    return d, strand_levels_32(d)


def check_relations(d):
    assert d[3] + d[4] + d[5] == d[7]
    assert d[16] + d[15] + d[14] + d[12] + d[11] == d[7]
    assert d[0] == d[1] + 2 * d[2] == 2 * d[13] + d[17]
    assert d[10] == d[0] + 2 * d[4]
    assert d[11] == d[4] + d[5]
    if d[21] > 0:
        assert d[18] + d[19] + d[21] + d[20] == d[7]
    else:
        assert d[18] + d[19] + d[20] == d[7]


def format_section(name, d, props, dim_lines):
    lines = [name]
    for row in props:
        lines.append("".join("%11.2f" % v for v in row[:4]) + "".join("%11.1f" % v for v in row[4:]))
    for j in range(dim_lines):
        lines.append("".join("%8.2f" % v for v in d[8 * j:8 * j + 8]))
    return lines


def write(name, lines):
    with open(os.path.join(DATA, name), "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp932"))


def girder_catalogue(names, make, dim_lines):
    lines = []
    for index, name in enumerate(names):
        d, levels = make(index, name)
        check_relations(d)
        lines += format_section(name, d, properties(d, levels), dim_lines)
    return lines


# Steel pipe piles: outer diameters (mm) and the wall thicknesses offered for each.
PIPE_THICKNESSES = [6.4, 7.9, 9.0, 9.5, 10.0, 11.0, 12.0, 12.7, 14.0, 16.0, 18.0, 19.0, 20.0,
                    22.0, 24.0, 25.0]
PIPE_DIAMETERS = [400.0, 406.4, 450.0, 457.2, 500.0, 508.0, 600.0, 609.6, 700.0, 711.2, 800.0,
                  812.8, 900.0, 914.4, 1000.0, 1016.0, 1100.0, 1117.6, 1200.0, 1219.2, 1300.0,
                  1320.8, 1400.0, 1422.4, 1500.0, 1524.0, 1600.0, 1625.6, 1700.0, 1800.0,
                  1828.8, 1900.0, 2000.0]


def pipe_rows(diameter):
    """Wall thicknesses with D/t between 30 and 110, at most eight of them."""
    rows = [t for t in PIPE_THICKNESSES if 30.0 <= diameter / t <= 110.0]
    return rows[:8]


def pile_catalogue():
    lines = ["%11d" % (len(PIPE_DIAMETERS) - 1)]
    for diameter in PIPE_DIAMETERS:
        rows = pipe_rows(diameter)
        lines.append("%11.1f%11d" % (diameter, len(rows)))
        D = diameter / 10.0                       # cm
        for t_mm in rows:
            d = D - 2 * t_mm / 10.0
            area = math.pi / 4 * (D * D - d * d)              # cm2
            inertia = math.pi / 64 * (D ** 4 - d ** 4)        # cm4
            modulus = inertia / (D / 2)                        # cm3
            gyration = math.sqrt(inertia / area)               # cm
            lines.append("%11.1f%11.3f%11.1f%11.2f%11.3f" % (t_mm, area, inertia, modulus, gyration))
    return lines


def main():
    write("PC_HORO", ["0"])
    write("HoroData.hro", girder_catalogue(NAMES_24, section_24, 3))
    write("HoroData.hro2", girder_catalogue(NAMES_32[:28], section_32, 4))
    write("HoroData.hro3", girder_catalogue(NAMES_32, section_32, 4))
    write("Kt_s_jpn.kui", pile_catalogue())


if __name__ == "__main__":
    main()
