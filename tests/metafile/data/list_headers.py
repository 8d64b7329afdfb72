#!/usr/bin/env python3
"""Lists the headers of WMF and EMF files from the published layouts, one line per
file, as the metafile tests read them back: "<name> key=value ...", integers only,
a rectangle as left,top,right,bottom and a size as cx,cy.

Independent of the library: it knows only the byte layouts of the placeable and
standard WMF headers, the EMF header record (with its optional extension) and the EMF+
header inside the first EMR_COMMENT. For EMF it also works out the frame in
reference-device pixels, rounding halves to even as Python's round() does.
"""
import os
import struct
import sys

PLACEABLE_KEY = 0x9AC6CDD7
EMR_HEADER = 1
EMR_COMMENT = 70
EMF_SIGNATURE = 0x464D4520
EMFPLUS_ID = 0x2B464D45
EMFPLUS_HEADER = 0x4001


def wmf_standard(data, offset):
    (typ, header_size, version, size, objects, max_record, members) = struct.unpack_from("<HHHIHIH", data, offset)
    return [("type", typ), ("header_size", header_size), ("version", version), ("size", size),
            ("objects", objects), ("max_record", max_record), ("members", members)]


def list_wmf(data):
    fields = []
    offset = 0
    key = struct.unpack_from("<I", data, 0)[0]
    if key == PLACEABLE_KEY:
        (key, hwmf, left, top, right, bottom, inch, reserved, checksum) = struct.unpack_from("<IhhhhhhIh", data, 0)
        fields += [("kind", 2), ("key", key), ("hwmf", hwmf), ("box", f"{left},{top},{right},{bottom}"),
                   ("inch", inch), ("reserved", reserved), ("checksum", checksum)]
        offset = 22
    else:
        fields.append(("kind", 1))
    fields += wmf_standard(data, offset)
    fields.append(("records_offset", offset + 18))
    return fields


def emf_plus_kind(data, header_size):
    if header_size + 20 > len(data):
        return 3
    rtype, _size, _data_size, ident, plus_type, plus_flags = struct.unpack_from("<IIIIHH", data, header_size)
    if rtype != EMR_COMMENT or ident != EMFPLUS_ID or plus_type != EMFPLUS_HEADER:
        return 3
    return 5 if plus_flags & 1 else 4


def list_emf(data):
    rtype, size = struct.unpack_from("<II", data, 0)
    assert rtype == EMR_HEADER
    bounds = struct.unpack_from("<iiii", data, 8)
    frame = struct.unpack_from("<iiii", data, 24)
    signature, version, nbytes, records, handles, _reserved = struct.unpack_from("<IIIIHH", data, 40)
    assert signature == EMF_SIGNATURE
    n_description, off_description, n_pal = struct.unpack_from("<III", data, 60)
    device = struct.unpack_from("<ii", data, 72)
    mm = struct.unpack_from("<ii", data, 80)
    # The published rule: the header's fixed fields end where its description begins,
    # whatever Size says; the micrometre size is there only when they reach offset 108.
    fixed_end = min(size, off_description) if n_description != 0 and off_description >= 88 else size
    if fixed_end >= 108:
        um = struct.unpack_from("<ii", data, 100)
    else:
        um = (mm[0] * 1000, mm[1] * 1000)
    px, py = device[0] / mm[0], device[1] / mm[1]
    x0, y0 = round(px * (frame[0] / 100)), round(py * (frame[1] / 100))
    x1, y1 = round(frame[2] / 100 * px), round(frame[3] / 100 * py)
    device_bounds = (min(x0, x1), min(y0, y1), max(x0, x1) - min(x0, x1) + 1, max(y0, y1) - min(y0, y1) + 1)
    return [("kind", emf_plus_kind(data, size)), ("size", size), ("bounds", ",".join(map(str, bounds))),
            ("frame", ",".join(map(str, frame))), ("version", version), ("bytes", nbytes), ("records", records),
            ("handles", handles), ("description_chars", n_description), ("description_offset", off_description),
            ("palette_entries", n_pal), ("device", f"{device[0]},{device[1]}"), ("millimeters", f"{mm[0]},{mm[1]}"),
            ("micrometers", f"{um[0]},{um[1]}"), ("records_offset", size),
            ("device_bounds", ",".join(map(str, device_bounds)))]


def main(paths):
    for path in paths:
        with open(path, "rb") as f:
            data = f.read()
        is_emf = len(data) >= 44 and struct.unpack_from("<I", data, 40)[0] == EMF_SIGNATURE
        fields = list_emf(data) if is_emf else list_wmf(data)
        print(os.path.basename(path), " ".join(f"{k}={v}" for k, v in fields))


if __name__ == "__main__":
    main(sys.argv[1:])
