#!/usr/bin/env python3
"""Writes a VFK exchange file of a grid of square parcels, after the published layout of
the format (header records "&H", block definitions "&B", data rows "&D", end "&K").

    make_vfk.py OUT COLS ROWS [--codepage iso|win] [--variants]

Cells from the corner Y=700000, X=1100000 (S-JTSK), columns 10 m wide and 2.5 m more
each, rows 10 m high and 1.75 m more each; every cell a parcel with its
parcel-number label, every grid edge a parcel boundary (HP) of two boundary points (SBP,
one in three listed in reverse order). Cell 0 is a building parcel, cell 1 is subdivided
(stem 2, subdivision 2). Identifiers exceed 2^31. Three deeds, three owners (a person, a
legal person, a cooperative), ownership rows (one deed with right codes 30 then 92), a
forest-land protection row and the territory. With --variants the cooperative's name
holds a ";" and doubled quotes, and the territory row is continued on a second line.
"""
import sys

BASE = 3000000000  # identifiers beyond 32 bits
SIDE = 10.0
Y0, X0 = 700000.0, 1100000.0


def grid_y(i):
    return Y0 + SIDE * i + 2.5 * i * (i - 1) / 2


def grid_x(j):
    return X0 + SIDE * j + 1.75 * j * (j - 1) / 2


def main():
    out, cols, rows = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    codepage = "win" if "--codepage" in sys.argv and sys.argv[sys.argv.index("--codepage") + 1] == "win" else "iso"
    variants = "--variants" in sys.argv
    enc = "cp1250" if codepage == "win" else "iso8859_2"
    lines = []
    add = lines.append
    add('&HVERZE;"5.1"')
    add('&HVYTVORENO;"01.01.2027 08:00:00"')
    add('&HPUVOD;"ISKN"')
    add('&HCODEPAGE;"%s"' % ("EE8MSWIN1250" if codepage == "win" else "WE8ISO8859P2"))
    add('&HSKUPINA;"NEMO";"VLST";"GEOM";"SPOL"')

    def point_id(i, j):
        return BASE + 100000 + j * (cols + 1) + i

    cells = [(i, j) for j in range(rows) for i in range(cols)]

    def par_id(i, j):
        return BASE + 200000 + j * cols + i

    add('&BPAR;ID N30;STAV_DAT N2;KATUZE_KOD N6;DRUH_CISLOVANI_PAR N1;KMENOVE_CISLO_PAR N5;'
        'PODDELENI_CISLA_PAR N3;DIL_PARCELY N1;VYMERA_PARCELY N9;ZDPAZE_KOD N1;DRUPOZ_KOD N2;TEL_ID N30')
    for k, (i, j) in enumerate(cells):
        druh = 1 if k == 0 else 2
        stem = k + 1
        sub = 2 if k == 1 else ""
        tel = BASE + 300000 + (k % 3)
        area = round((grid_y(i + 1) - grid_y(i)) * (grid_x(j + 1) - grid_x(j)))
        add('&DPAR;%d;0;600001;%d;%d;%s;;%d;%s;%d;%d' % (par_id(i, j), druh, stem, sub, area,
                                                        "" if k != 2 else 6, 13 if k else 10, tel))
    add('&BOPSUB;ID N30;OPSUB_TYPE T10;JMENO T100;PRIJMENI T100;NAZEV T255;NAZEV_ULICE T48;'
        'CISLO_DOMOVNI N4;CISLO_ORIENTACNI T4;CAST_OBCE T48;OBEC T48;MESTSKA_CAST T48')
    add('&DOPSUB;%d;"OFO";"Jiří";"Šťastný";"";"Žižkova";12;"3a";"Zámostí";"Třebíč";""' % (BASE + 400000))
    add('&DOPSUB;%d;"OPO";"";"";"Lesy České republiky, s.p.";"Přemyslova";1106;"";"";"Hradec Králové";""' % (BASE + 400001))
    coop = 'Družstvo ""Úroda""; Příbram' if variants else "Družstvo Úroda Příbram"
    add('&DOPSUB;%d;"OPO";"";"";"%s";"";;"";"";"Příbram";""' % (BASE + 400002, coop))
    add('&BTEL;ID N30;KATUZE_KOD N6;CISLO_TEL N4')
    add('&DTEL;%d;600001;10' % (BASE + 300000))
    add('&DTEL;%d;600001;11' % (BASE + 300001))
    add('&DTEL;%d;600001;12' % (BASE + 300002))
    add('&BVLA;ID N30;OPSUB_ID N30;TEL_ID N30;TYPRAV_KOD T4;PODIL_CITATEL N10;PODIL_JMENOVATEL N10')
    add('&DVLA;%d;%d;%d;"30";1;2' % (BASE + 500000, BASE + 400002, BASE + 300000))
    add('&DVLA;%d;%d;%d;"92";1;2' % (BASE + 500001, BASE + 400000, BASE + 300000))
    add('&DVLA;%d;%d;%d;"10";1;1' % (BASE + 500002, BASE + 400001, BASE + 300001))
    add('&DVLA;%d;%d;%d;"10";1;3' % (BASE + 500003, BASE + 400002, BASE + 300002))
    add('&BRZO;ID N30;PAR_ID N30;ZPOCHR_KOD N2')
    add('&DRZO;%d;%d;26' % (BASE + 600000, par_id(*cells[-1])))
    if variants:
        add('&BKATUZE;KOD N6;OBCE_KOD N6;NAZEV T48;PLATNOST_OD D;PLATNOST_DO D\xa4')
        add('')
    else:
        add('&BKATUZE;KOD N6;OBCE_KOD N6;NAZEV T48;PLATNOST_OD D;PLATNOST_DO D')
    if variants:
        add('&DKATUZE;600001;590266;"Třebíč\xa4')
        add('";"01.01.2000 00:00:00";""')
    else:
        add('&DKATUZE;600001;590266;"Třebíč";"01.01.2000 00:00:00";""')
    add('&BSOBR;ID N30;STAV_DAT N2;KATUZE_KOD N6;CISLO_ZPMZ N5;CISLO_BODU N12;UPLNE_CISLO N12;'
        'SOURADNICE_Y N10.2;SOURADNICE_X N10.2;KODCHB_KOD N2')
    for j in range(rows + 1):
        for i in range(cols + 1):
            k = j * (cols + 1) + i
            add('&DSOBR;%d;0;600001;;%d;%d;%.2f;%.2f;%d' % (point_id(i, j), k + 1, k + 1,
                                                            grid_y(i), grid_x(j), 3))
    # The grid's edges, each with the parcels on its two sides (none outside).
    edges = []
    for j in range(rows + 1):
        for i in range(cols):
            below = par_id(i, j - 1) if j > 0 else ""
            above = par_id(i, j) if j < rows else ""
            edges.append(((i, j), (i + 1, j), above, below))
    for j in range(rows):
        for i in range(cols + 1):
            left = par_id(i - 1, j) if i > 0 else ""
            right = par_id(i, j) if i < cols else ""
            edges.append(((i, j), (i, j + 1), left, right))
    add('&BHP;ID N30;STAV_DAT N2;TYPPPD_KOD N10;PAR_ID_1 N30;PAR_ID_2 N30')
    for e, (_, _, p1, p2) in enumerate(edges):
        add('&DHP;%d;0;1;%s;%s' % (BASE + 700000 + e, p1, p2))
    add('&BSBP;ID N30;STAV_DAT N2;BP_ID N30;PORADOVE_CISLO_BODU N38;OB_ID N30;HP_ID N30;DPM_ID N30;'
        'PARAMETRY_SPOJENI T100;ZVB_ID N30;OBBP_ID N30;HBPEJ_ID N30')
    for e, (a, b, _, _) in enumerate(edges):
        hp = BASE + 700000 + e
        rows_of = [(point_id(*a), 1), (point_id(*b), 2)]
        if e % 3 == 0:
            rows_of.reverse()
        for bp, seq in rows_of:
            add('&DSBP;%d;0;%d;%d;;%d;;"";;;' % (BASE + 900000 + 2 * e + seq, bp, seq, hp))
    add('&BOP;ID N30;STAV_DAT N2;OPAR_TYPE T10;PAR_ID N30;TEXT T255;SOURADNICE_Y N10.2;SOURADNICE_X N10.2')
    for k, (i, j) in enumerate(cells):
        stem = k + 1
        text = "%d/2" % stem if k == 1 else "%d" % stem
        add('&DOP;%d;0;"PC";%d;"%s";%.2f;%.2f' % (BASE + 800000 + k, par_id(i, j), text,
                                                  (grid_y(i) + grid_y(i + 1)) / 2,
                                                  (grid_x(j) + grid_x(j + 1)) / 2))
    add('&K')
    with open(out, "wb") as f:
        for line in lines:
            f.write(line.encode(enc, errors="strict") + b"\r\n")


if __name__ == "__main__":
    main()
