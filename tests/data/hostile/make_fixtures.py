#!/usr/bin/env python3
"""Writes the binary fixtures of this folder (see README.md). Run it from anywhere; the
files are written beside it. The output is deterministic: running it again gives the same
bytes."""
import os
import io
import struct
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def segment(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload


def jpeg(width, height):
    """A baseline grey JPEG of the given declared size whose every 8 x 8 block is flat
    grey: one DC and one AC Huffman code of one bit each, two bits per block."""
    blocks = ((width + 7) // 8) * ((height + 7) // 8)
    data = bytes((2 * blocks + 7) // 8) if blocks <= 4096 else bytes(16)
    return (b"\xFF\xD8"
            + segment(0xDB, b"\x00" + bytes([1] * 64))
            + segment(0xC0, struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00")
            + segment(0xC4, b"\x00" + bytes([1] + [0] * 15) + b"\x00")
            + segment(0xC4, b"\x10" + bytes([1] + [0] * 15) + b"\x00")
            + segment(0xDA, b"\x01\x01\x00\x00\x3F\x00")
            + data + b"\xFF\xD9")


def progressive_jpeg(side, refinements):
    """A progressive grey JPEG of side x side pixels whose every coefficient is 0: its DC
    scan, its first AC scan, then one AC refinement scan repeated `refinements` times.
    Each refinement scan is 12 bytes (one run of empty blocks) and makes the decoder pass
    over every coefficient of the picture again."""
    blocks = ((side + 7) // 8) ** 2
    assert blocks <= 32767
    run = b"\x00\x01"  # the code of an end-of-band run of 2^14 blocks, 14 bits of 0, padding

    def scan(ss, se, ahal, data):
        return segment(0xDA, bytes([1, 1, 0x00, ss, se, ahal])) + data

    return (b"\xFF\xD8"
            + segment(0xDB, b"\x00" + bytes([1] * 64))
            + segment(0xC2, struct.pack(">BHHB", 8, side, side, 1) + b"\x01\x11\x00")
            + segment(0xC4, b"\x00" + bytes([1] + [0] * 15) + b"\x00")
            + segment(0xC4, b"\x10" + bytes([1] + [0] * 15) + b"\xE0")
            + scan(0, 0, 0x00, bytes((blocks + 7) // 8))
            + scan(1, 63, 0x01, run)
            + scan(1, 63, 0x10, run) * refinements
            + b"\xFF\xD9")


def wmf_record(function, params=b""):
    return struct.pack("<IH", 3 + len(params) // 2, function) + params


def placeable_wmf(box, inch, records):
    """A placeable WMF of the given frame (left, top, right, bottom in units of `inch` a
    inch) and records, its end record added."""
    body = b"".join(records) + wmf_record(0)
    header = struct.pack("<HHHIHIH", 1, 9, 0x300, (18 + len(body)) // 2, 2, 100, 0)
    placeable = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, *box, inch, 0)
    checksum = 0
    for i in range(10):
        checksum ^= struct.unpack_from("<H", placeable, 2 * i)[0]
    return placeable + struct.pack("<H", checksum) + header + body


def one_pixel_wmf():
    """A placeable WMF whose frame is one pixel, with 20 filled and outlined shapes."""
    def words(*v):
        return b"".join(struct.pack("<h", x) for x in v)
    records = [wmf_record(0x20B, words(0, 0)), wmf_record(0x20C, words(1, 1)),
               wmf_record(0x2FC, struct.pack("<HIH", 0, 0xFF, 0)), wmf_record(0x12D, words(0)),
               wmf_record(0x2FA, struct.pack("<HhhI", 1, 1, 0, 0)), wmf_record(0x12D, words(1))]
    records += [wmf_record(0x41B, words(1, 1, 0, 0)), wmf_record(0x418, words(1, 1, 0, 0))] * 10
    return placeable_wmf((0, 0, 1, 1), 1440, records)


def hatched_frame_wmf():
    """A placeable WMF of 5,700 units a side at 96 a inch (a picture of 32M pixels, within
    what a picture may declare), hatching the whole frame 13 times with a black diagonal
    cross."""
    def words(*v):
        return b"".join(struct.pack("<h", x) for x in v)
    records = [wmf_record(0x2FC, struct.pack("<HIH", 2, 0, 5)), wmf_record(0x12D, words(0))]
    records += [wmf_record(0x41B, words(5701, 5701, 0, 0))] * 13
    return placeable_wmf((0, 0, 5700, 5700), 96, records)


def ellipses_wmf(count):
    """A placeable WMF like the hatched frame (5,700 units a side at 96 a inch) that
    draws `count` ellipses over its whole frame with a hatched brush: all but the first
    few lie beyond what a playback may cover."""
    def words(*v):
        return b"".join(struct.pack("<h", x) for x in v)
    records = [wmf_record(0x2FC, struct.pack("<HIH", 2, 0, 5)), wmf_record(0x12D, words(0))]
    records += [wmf_record(0x418, words(5701, 5701, 0, 0))] * count
    return placeable_wmf((0, 0, 5700, 5700), 96, records)


def bitmap_file_beyond_int_range():
    """The 54 bytes of a bitmap file's headers declaring 2^31 - 1 x 2^31 - 1 pixels of
    32 bits, and no pixels."""
    side = 2**31 - 1
    info = struct.pack("<IiiHHIIiiII", 40, side, side, 1, 32, 0, 0, 0, 0, 0, 0)
    return b"BM" + struct.pack("<IHHI", 54, 0, 0, 54) + info


def riff_chunk(fourcc, payload):
    pad = b"\x00" if len(payload) & 1 else b""
    return fourcc + struct.pack("<I", len(payload)) + payload + pad


def riff_list(kind, payload):
    return b"LIST" + struct.pack("<I", len(payload) + 4) + kind + payload


def avi():
    """A 16 x 16 Motion-JPEG stream of two frames: a proper one, then one whose JPEG
    declares 65,500 x 65,500."""
    width = height = 16
    frames = [jpeg(width, height), jpeg(65500, 65500)]
    avih = struct.pack("<IIIIIIIIII", 40000, 0, 0, 0x10, len(frames), 0, 1, 0, width, height) + bytes(16)
    strh = (b"vids" + b"MJPG" + struct.pack("<IHHIIIIIIIIhhhh", 0, 0, 0, 0, 1, 25, 0, len(frames), 0,
                                          0xFFFFFFFF, 0, 0, 0, width, height))
    strf = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0x47504A4D, width * height * 3, 0, 0, 0, 0)
    hdrl = riff_list(b"hdrl", riff_chunk(b"avih", avih)
                     + riff_list(b"strl", riff_chunk(b"strh", strh) + riff_chunk(b"strf", strf)))
    movi_body = b""
    index = b""
    for f in frames:
        index += b"00dc" + struct.pack("<III", 0x10, 4 + len(movi_body), len(f))
        movi_body += riff_chunk(b"00dc", f)
    body = b"AVI " + hdrl + riff_list(b"movi", movi_body) + riff_chunk(b"idx1", index)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def xlsx_claiming_4gb():
    """A zip whose one entry says it unpacks to 4 GB; its data are 5 bytes of deflate."""
    name = b"xl/workbook.xml"
    plain = b"<workbook/>"
    packed = zlib.compress(plain)[2:-4]
    crc = zlib.crc32(plain)
    claimed = 0xFFFFFFF0
    local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, 8, 0, 0, crc, len(packed), claimed, len(name), 0) + name
    central = struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, 8, 0, 0, crc, len(packed), claimed,
                          len(name), 0, 0, 0, 0, 0, 0) + name
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 1, 1, len(central), len(local) + len(packed), 0)
    return local + packed + central + end


def xls_long_directory_name():
    """A compound file (the container of .xls workbooks) whose first directory entry
    gives its name a length of 65,535 bytes in a 128-byte entry."""
    sector = 512
    header = bytearray(sector)
    header[0:8] = bytes.fromhex("D0CF11E0A1B11AE1")
    struct.pack_into("<HHHHH", header, 24, 0x3E, 3, 0xFFFE, 9, 6)
    struct.pack_into("<IIIIIIIII", header, 40, 0, 1, 1, 0, 4096, 0xFFFFFFFE, 0, 0xFFFFFFFE, 0)
    header[76:512] = b"\xFF" * 436
    struct.pack_into("<I", header, 76, 0)  # the FAT is sector 0
    fat = bytearray(b"\xFF" * sector)
    struct.pack_into("<II", fat, 0, 0xFFFFFFFD, 0xFFFFFFFE)
    directory = bytearray(sector)
    name = "Root Entry".encode("utf-16-le")
    directory[0:len(name)] = name
    struct.pack_into("<HBB", directory, 64, 0xFFFF, 5, 1)
    struct.pack_into("<III", directory, 68, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF)
    struct.pack_into("<II", directory, 116, 0xFFFFFFFE, 0)
    return bytes(header + fat + directory)


def xls_label_longer_than_its_record():
    """The sound workbook tests/data/workbooks/loads_mini_stream.xls (4 KB) whose first
    shared-string cell (LABELSST) is made a label (LABEL) of the same 10 bytes declaring
    65,535 two-byte characters."""
    with open(os.path.join(HERE, "..", "workbooks", "loads_mini_stream.xls"), "rb") as f:
        data = bytearray(f.read())
    at = 2048  # the workbook stream, in the mini stream from the file's sector 3
    while struct.unpack_from("<H", data, at)[0] != 0xFD:
        at += 4 + struct.unpack_from("<H", data, at + 2)[0]
    struct.pack_into("<HH", data, at, 0x204, 10)
    struct.pack_into("<HB", data, at + 4 + 6, 0xFFFF, 1)
    return bytes(data)


def xls_shared_string_past_its_table():
    """The sound workbook tests/data/workbooks/loads_mini_stream.xls (4 KB) whose shared
    strings' last string declares 65,535 two-byte characters with rich runs and an
    extension (flags 0xFF), its header running past the table's record, and the record
    after the table (where a CONTINUE would carry the string on) damaged."""
    with open(os.path.join(HERE, "..", "workbooks", "loads_mini_stream.xls"), "rb") as f:
        data = bytearray(f.read())
    data[3022:3034] = b"\xFF" * 12
    return bytes(data)


def emf_record(kind, payload):
    return struct.pack("<II", kind, 8 + len(payload)) + payload


def emf():
    """A metafile of 4,096 x 4,096 output pixels with 256 run-length bitmaps that each
    declare 4,096 x 4,096 pixels in 2 bytes of data, and one text record of 400 letters,
    4,000 pixels high, all drawn at the same place."""
    side_px = 4096
    records = []
    # A 4,096 x 4,096 8-bit run-length bitmap: header, one colour, "end of bitmap".
    bmi = struct.pack("<IiiHHIIiiII", 40, 4096, 4096, 1, 8, 1, 2, 0, 0, 1, 0) + b"\x00\x00\xFF\x00"
    bits = b"\x00\x01\x00\x00"
    for _ in range(256):
        head = struct.pack("<iiii", 0, 0, side_px, side_px)
        head += struct.pack("<iiiiii", 0, 0, 0, 0, 4096, 4096)
        head += struct.pack("<IIIIII", 80, len(bmi), 80 + len(bmi), 2, 0, 0x00CC0020)
        head += struct.pack("<ii", side_px, side_px)
        records.append(emf_record(81, head + bmi + bits))
    face = "Sans".encode("utf-16-le").ljust(64, b"\x00")
    logfont = struct.pack("<iiiiiBBBBBBBB", -4000, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0) + face
    records.append(emf_record(82, struct.pack("<I", 1) + logfont))
    records.append(emf_record(37, struct.pack("<I", 1)))
    chars = 400
    text = ("W" * chars).encode("utf-16-le")
    off_string = 76
    off_dx = off_string + len(text)
    emrtext = struct.pack("<iiIIIiiiiI", 100, 3000, chars, off_string, 0, 0, 0, 0, 0, off_dx)
    body = struct.pack("<iiii", 0, 0, side_px, side_px) + struct.pack("<Iff", 1, 1.0, 1.0) + emrtext
    records.append(emf_record(84, body + text + bytes(4 * chars)))
    records.append(emf_record(14, struct.pack("<III", 0, 16, 20)))
    # The frame in 0.01 mm: 4,096 pixels of a 96-dpi device.
    frame_hmm = round(side_px * 2540 / 96)
    total = 88 + sum(len(r) for r in records)
    header = struct.pack("<II", 1, 88) + struct.pack("<iiii", 0, 0, side_px - 1, side_px - 1)
    header += struct.pack("<iiii", 0, 0, frame_hmm, frame_hmm)
    header += struct.pack("<IIIIHHIIIiiii", 0x464D4520, 0x10000, total, len(records) + 1, 2, 0, 0, 0, 0,
                          1024, 1024, 271, 271)
    return header + b"".join(records)


def emf_of(side_px, records, handles=2):
    """An EMF of side_px x side_px pixels of a 96-dpi device holding `records`."""
    records = records + [emf_record(14, struct.pack("<III", 0, 16, 20))]
    frame_hmm = round(side_px * 2540 / 96)
    total = 88 + sum(len(r) for r in records)
    header = struct.pack("<II", 1, 88) + struct.pack("<iiii", 0, 0, side_px - 1, side_px - 1)
    header += struct.pack("<iiii", 0, 0, frame_hmm, frame_hmm)
    header += struct.pack("<IIIIHHIIIiiii", 0x464D4520, 0x10000, total, len(records) + 1, handles, 0, 0, 0, 0,
                          1024, 1024, 271, 271)
    return header + b"".join(records)


def syriac_letters_in_100_fonts():
    """A 200 x 200 metafile of 100 fonts of 16 pixels (faces "Missing 0" to "Missing 99"),
    each drawing two Syriac letters (U+0710, which few systems have a font for) in its cell
    of a 10 x 10 grid of 20 pixels."""
    records = []
    for i in range(100):
        face = ("Missing %d" % i).encode("utf-16-le").ljust(64, b"\x00")
        logfont = struct.pack("<iiiiiBBBBBBBB", -16, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0) + face
        records.append(emf_record(82, struct.pack("<I", 1 + i) + logfont))
        records.append(emf_record(37, struct.pack("<I", 1 + i)))
        text = "\u0710\u0710".encode("utf-16-le")
        emrtext = struct.pack("<iiIIIiiiiI", 20 * (i % 10) + 2, 20 * (i // 10) + 2, 2, 76, 0, 0, 0, 0, 0, 80)
        body = struct.pack("<iiii", 0, 0, 200, 200) + struct.pack("<Iff", 1, 1.0, 1.0) + emrtext
        records.append(emf_record(84, body + text + struct.pack("<ii", 8, 8)))
    return emf_of(200, records, handles=101)


def red_square_after(records):
    """The records, then a red square in the middle of a 100 x 100 picture."""
    brush = emf_record(39, struct.pack("<IIII", 1, 0, 0x0000FF, 0))
    return records + [brush, emf_record(37, struct.pack("<I", 1)),
                      emf_record(43, struct.pack("<iiii", 40, 40, 60, 60))]


def zigzag(count):
    return b"".join(struct.pack("<hh", (i * 7) % 100, (i * 13) % 100) for i in range(count))


def metafiles_of_many_points():
    bounds = struct.pack("<iiii", 0, 0, 99, 99)
    # One polyline of 300,000 points within 100 x 100.
    polyline = emf_record(87, bounds + struct.pack("<I", 300000) + zigzag(300000))
    write("polyline_of_300000_points.emf", emf_of(100, red_square_after([polyline])))
    # One poly-polyline of 100,000 lines of two points.
    lines = 100000
    body = bounds + struct.pack("<II", lines, 2 * lines) + struct.pack("<I", 2) * lines + zigzag(2 * lines)
    write("polypolyline_of_100000_lines.emf", emf_of(100, red_square_after([emf_record(90, body)])))
    # A dash-dot pen, and a polyline of 100,000 points.
    pen = emf_record(38, struct.pack("<IIiiI", 2, 3, 1, 0, 0))
    dashed = [pen, emf_record(37, struct.pack("<I", 2)),
              emf_record(87, bounds + struct.pack("<I", 100000) + zigzag(100000))]
    write("dash_dot_polyline_of_100000_points.emf", emf_of(100, red_square_after(dashed)))


def value_text(text):
    data = text.encode("ascii")
    return bytes([6, len(data)]) + data


def results_file(version):
    """The start of a results file: the mark, the version text, then items that a
    reader of that version would go on with."""
    return value_text("POPIS DAT") + value_text(version) + bytes([5]) + bytes(10) + value_text("verze 1.0.20") + bytes([9])


def value_int(v):
    """A value-stream integer in its smallest form."""
    if -128 <= v <= 127:
        return struct.pack("<Bb", 2, v)
    if -32768 <= v <= 32767:
        return struct.pack("<Bh", 3, v)
    return struct.pack("<Bi", 4, v)


def value_bool(b):
    return bytes([9 if b else 8])


def value_real(v):
    """A 10-byte extended real of the value stream (only the values used here)."""
    assert v == 0
    return bytes([5]) + bytes(10)


def part_description(d_file, library, block_2d=None):
    """A part description of one part with no variable and no model: the class count, the
    part count, MaxProm, the part's result-file name, the project cell, the language, the
    counts, the library name, four flags and the 2D/3D flags, then `block_2d` (the 2D/3D
    block's items after its flags) when given."""
    data = (value_int(6) + value_int(1) + value_int(1) + value_text(d_file) + value_text("")
            + value_bool(False) + value_int(0) + value_int(0) + value_text(library) + value_bool(False) * 4)
    if block_2d is None:
        return data + value_bool(False) * 2
    return data + value_bool(True) + value_bool(False) + block_2d


def block_2d3d(nx, nx2):
    """The 2D/3D block after its flags: two dimensions, their names, links and ranges, the
    class counts nx and nx2, the dependent level and the dimension count."""
    return (value_int(2) + value_text("a") + value_text("b") + value_text("")
            + b"".join(value_int(v) for v in (1, 1, 0, 2, 2, 0, 0, 0, 0))
            + value_real(0) * 12 + value_int(nx) + value_int(nx2) + value_int(1) + value_int(2))


def results_without_header(library):
    """A results file of the oldest layout (no header): a title, the library name, no
    model (a model grid of one cell), no variable, no group, no reliability function."""
    return (value_text("title") + value_text(library) + value_int(0) + value_int(1) + value_int(1) + value_text("")
            + value_int(0) + value_int(0) + value_int(0))


def results_with_2d3d(nx, nx2):
    """A results file of version 1.5.6.5 without models whose 2D state holds the given
    class counts."""
    return (value_text("POPIS DAT") + value_text("1.5.6.5") + value_real(0) + value_text("DODATKY-KONEC")
            + value_text("title") + value_text("") + value_int(0) + value_int(1) + value_int(1) + value_text("")
            + value_int(0) + value_int(0) + value_int(0) + value_bool(True) + value_bool(False) + block_2d3d(nx, nx2))


def results_with_folder(folder):
    """A results file of the oldest layout with one variable of a stored histogram (no
    classes) whose folder, in the variable grid and in the variable's texts, is `folder`."""
    row = ["", "R", "Histogram", "victim", "", "", "", folder, ""]
    return (value_text("title") + value_text("") + value_int(0) + value_int(1) + value_int(1) + value_text("")
            + value_int(1) + value_int(9) + value_int(2) + b"".join(value_text(t) for t in [""] * 9 + row)
            + value_real(0) * 7 + b"".join(value_text(t) for t in row[1:] + ["", ""])
            + value_int(0) + value_int(0))


def project_text(lines):
    """A project file of version 1.5.6.5, English, with the given lines after its title."""
    head = ["POPIS DAT", "  Soubor vytvořen ve verzi :  1.5.6.5", "  Datum :  1.1.2024", "  Doplňky ve verzích",
            "verze 1.0.28", "FS-false", "verze 1.0.70", "Cestina-false", "BolFxZon1-false", "verze 1.1.24", "0",
            "DODATKY-KONEC", "title"]
    return ("\r\n".join(head + lines) + "\r\n").encode("cp1250")


def project_with_folder(folder):
    """A project of one model Z = R whose variable R is the stored histogram `victim` in
    `folder`."""
    return project_text(["1", "Z", "R", "1", "1", "R", "Histogram", "victim.dis", "", "", "", folder, "",
                         "", "0", "Bol2D-false", "Bol3D-false"])


def project_with_2d3d(nx, nx2):
    """A project without models or variables whose 2D state holds the given class counts."""
    return project_text(["0", "0", "", "0", "Bol2D-true", "Bol3D-false", "2", "a", "b", ""]
                        + [str(v) for v in (1, 1, 0, 2, 2, 0, 0, 0, 0)] + ["0"] * 12 + [str(nx), str(nx2), "1", "2"])


def legacy_results_then_zeros(zeros):
    """A results file of the older encoding (untagged texts: a length byte, then the
    bytes), of the oldest layout and no model, followed by `zeros` zero bytes."""
    def text(t):
        return bytes([len(t)]) + t.encode("cp1250")
    return (text("title") + text("") + value_int(0) + value_int(1) + value_int(1) + text("")
            + value_int(0) + value_int(0) + value_int(0) + bytes(zeros))


def names_and_counts():
    write("part_description_removes_outside.run1", part_description("../../../../victim.txt", "Beam.so"))
    write("part_description_loads_outside.run1", part_description("D01Beam.out", "../../../../outside/evil.so"))
    write("part_description_2d_counts_beyond_int_range.run1",
          part_description("D01Beam.out", "Beam.so", block_2d3d(2**31 - 1, -2**31)))
    write("results_library_outside.Vys", results_without_header("../../../../outside/evil.so"))
    write("results_2d_counts_beyond_int_range.Vys", results_with_2d3d(2**31 - 1, -2**31))
    write("legacy_results_then_64_kb_of_zeros.Vys", legacy_results_then_zeros(65536))
    write("results_folder_outside.Vys", results_with_folder("../../../../outside"))
    write("project_folder_outside.dAN", project_with_folder("../../../../outside"))
    write("project_2d_counts_beyond_int_range.dAN", project_with_2d3d(2**31 - 1, -2**31))


def project_file(version):
    lines = ["POPIS DAT", "  Soubor vytvořen ve verzi :  " + version, "  Datum :  1.1.2024", "  Doplňky ve verzích",
             "verze 1.0.28", "FS-false", "DODATKY-KONEC", "title", "0"]
    return ("\r\n".join(lines) + "\r\n").encode("cp1250")


# Chart files in the binary form: a 4-byte header, "TPF0", then component records of
# properties with tagged values.
VA_LIST, VA_INT8, VA_INT32, VA_STRING, VA_IDENT, VA_FALSE, VA_TRUE, VA_BINARY = 1, 2, 4, 6, 7, 8, 9, 10
VA_COLLECTION, VA_DOUBLE = 14, 21


def project_with_deep_formula(depth):
    """The shipped example project (examples/beam.dAN) whose model Z = R-E is nested
    `depth` parentheses deep."""
    with open(os.path.join(HERE, "..", "..", "..", "examples", "beam.dAN"), "rb") as f:
        sound = f.read()
    assert sound.count(b"\r\nR-E\r\n") == 1
    return sound.replace(b"\r\nR-E\r\n", b"\r\n" + b"(" * depth + b"R-E" + b")" * depth + b"\r\n")


def short(text):
    data = text.encode("ascii")
    return bytes([len(data)]) + data


def prop(name, value):
    return short(name) + value


def binary(data):
    return bytes([VA_BINARY]) + struct.pack("<i", len(data)) + data


def double(value):
    return bytes([VA_DOUBLE]) + struct.pack("<d", value)


def component(class_name, name, properties=b"", children=b""):
    return short(class_name) + short(name) + properties + b"\x00" + children + b"\x00"


def chart_file(properties=b"", children=b""):
    return struct.pack("<hh", 0x3060, 343) + b"TPF0" + component("TChart", "", properties, children)


def points(rows, flags=1):
    """A series' point data: every row is the values of one point in stream order
    (X when flag 1 is set, Y, then the further lists)."""
    out = struct.pack("<Bi", flags, len(rows))
    for row in rows:
        out += b"".join(struct.pack("<d", v) for v in row)
    return out


def labelled_points(rows):
    """A series' point data of Y values and labels (flag 4): rows of (y, label)."""
    out = struct.pack("<Bi", 4, len(rows))
    for y, label in rows:
        data = label.encode("ascii")
        out += struct.pack("<dBi", y, 255, len(data)) + data
    return out


def picture(class_name, data):
    return short(class_name) + struct.pack("<I", len(data)) + data


def charts():
    # A clock whose stored hands list holds one hand (the clock makes three).
    clock = component("TClockGauge", "Series1",
                      prop("Hands", bytes([VA_COLLECTION, VA_LIST, 0, 0])))
    write("clock_with_one_hand.duz", chart_file(children=clock))
    # The panel's back picture: a JPEG declaring 65,500 x 65,500.
    write("back_image_huge_jpeg.duz",
          chart_file(prop("BackImage.Data", binary(picture("TJPEGImage", jpeg(65500, 65500))))))
    # A surface of two points 20,000 apart in X and Z.
    surface = component("TSurfaceSeries", "Series1", prop("Data", binary(points([(0, 1, 0), (20000, 2, 20000)]))))
    write("surface_points_far_apart.duz", chart_file(children=surface))
    # A polar series with a radius of 3.4e240 and a left axis at NaN per cent (its
    # points hold X, the radius and the angle).
    polar = component("TPolarSeries", "Series1", prop("Data", binary(points([(0, 3.4e240, 0), (90, 1, 90)]))))
    write("polar_beyond_int_range.duz",
          chart_file(prop("LeftAxis.PositionPercent", double(float("nan"))), polar))
    # A surface whose palette asks for two thousand million steps.
    steps = component("TSurfaceSeries", "Series1",
                      prop("PaletteSteps", bytes([VA_INT32]) + struct.pack("<i", 2000000000))
                      + prop("UsePalette", bytes([VA_TRUE]))
                      + prop("Data", binary(points([(1, 1, 1), (2, 2, 2)]))))
    write("palette_steps_beyond_budget.duz", chart_file(children=steps))
    # A line chart whose left axis asks for 2,147,483,647 minor ticks between labels.
    line = component("TLineSeries", "Series1", prop("Data", binary(points([(0,), (10,)], flags=0))))
    write("minor_ticks_beyond_axis.duz",
          chart_file(prop("LeftAxis.MinorTickCount", bytes([VA_INT32]) + struct.pack("<i", 2147483647)), line))
    # A series animation tool whose animation's record holds the tool's own record again,
    # with an animation of its own, and then a further animation.
    inner = component("TSeriesAnimationTool", "Tool1", children=component("TDuzAnimate", ""))
    outer = component("TSeriesAnimationTool", "Tool1",
                      children=component("TDuzAnimate", "", children=inner + component("TNumberAnimation", "")))
    write("tool_inside_itself.duz", chart_file(children=outer))
    # The panel's back picture, tiled: a metafile of one pixel.
    write("back_image_one_pixel_metafile_tiled.duz",
          chart_file(prop("BackImage.Data", binary(picture("TMetafile", one_pixel_wmf())))
                     + prop("BackImage.Mode", bytes([VA_IDENT]) + short("pbmTile"))))
    # A tree map whose third node names its superior by -1.2e235.
    tree = component("TTreeMapSeries", "Series1", prop("Data", binary(points([(-1, 10), (0, 5), (-1.2e235, 3)]))))
    write("tree_map_superior_beyond_int_range.duz", chart_file(children=tree))
    # The panel's back picture: a progressive JPEG of 1,024 x 1,024 whose refinement scan
    # comes 3,000 times.
    write("back_image_jpeg_scan_repeated.duz",
          chart_file(prop("BackImage.Data", binary(picture("TJPEGImage", progressive_jpeg(1024, 3000))))))
    # A line series of one point whose label is 400,000 letters, with its marks shown.
    labelled = component("TLineSeries", "Series1",
                         prop("Marks.Visible", bytes([VA_TRUE]))
                         + prop("Data", binary(labelled_points([(1, "abcdefghij" * 40000)]))))
    write("point_label_of_400000_letters.duz", chart_file(children=labelled))
    # A contour of a 4 x 4 grid (16 points, 10 levels) beside a polar series.
    grid = [(x, float(x * z), z) for x in range(4) for z in range(4)]
    contour = component("TContourSeries", "Series1", prop("Marks.Visible", bytes([VA_TRUE])) + prop("Data", binary(points(grid))))
    polar = component("TPolarSeries", "Series2", prop("Marks.Visible", bytes([VA_TRUE])) + prop("Data", binary(points([(0, 1, 0), (90, 2, 90)]))))
    write("contour_beside_polar.duz", chart_file(children=contour + polar))
    # 100,000 empty items in the chart's custom axes.
    write("custom_axes_100000.duz",
          chart_file(prop("CustomAxes", bytes([VA_COLLECTION]) + bytes([VA_LIST, 0]) * 100000 + b"\x00")))
    # A series listing itself among its sources; the same with a function; a series
    # listing another series and itself; two series that list each other (the first
    # record is read again after the second).
    def sources(*names):
        return prop("DataSources", bytes([VA_LIST]) + b"".join(bytes([VA_STRING]) + short(n) for n in names) + b"\x00")
    write("series_lists_itself.duz", chart_file(children=component("TLineSeries", "S", sources("S"))))
    write("function_series_lists_itself.duz",
          chart_file(children=component("TLineSeries", "S", sources("S"), component("TAddDuzFunction", "F"))))
    write("series_lists_another_and_itself.duz",
          chart_file(children=component("TLineSeries", "A", prop("Data", binary(points([(1,), (2,)], flags=0))))
                     + component("TLineSeries", "S", sources("A", "S"))))
    write("series_list_each_other.duz",
          chart_file(children=component("TLineSeries", "A", prop("Data", binary(points([(1,), (2,)], flags=0))))
                     + component("TLineSeries", "B", sources("A", "A"))
                     + component("TLineSeries", "A", sources("B", "B"))))
    # A function series that sums its source's points X 0 .. 7 in ranges of 1e-6 of X.
    source = component("TLineSeries", "Source", prop("Data", binary(points([(x, x) for x in range(8)]))))
    sums = component("TLineSeries", "Sums", prop("DataSource", bytes([VA_IDENT]) + short("Source")),
                     component("TAddDuzFunction", "F", prop("Period", double(1e-6))
                               + prop("PeriodStyle", bytes([VA_IDENT]) + short("psRange"))))
    write("function_range_period_too_fine.duz", chart_file(children=source + sums))


def xlsx(parts):
    """A workbook package of the given parts (name, bytes), deflated, with fixed dates."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        for name, data in parts:
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data, compresslevel=9)
    return out.getvalue()


SHEET_NS = b'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
REL_NS = b'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'


def workbook_parts(sheet_data, sheets=1, shared=None):
    """The parts of a workbook whose every listed sheet is the one part holding
    `sheet_data` (the inside of its sheetData element)."""
    listing = b"".join(b'<sheet name="S%d" sheetId="%d" r:id="rId1"/>' % (i + 1, i + 1) for i in range(sheets))
    parts = [
        ("xl/workbook.xml", b'<workbook ' + SHEET_NS + b' ' + REL_NS + b'><sheets>' + listing + b'</sheets></workbook>'),
        ("xl/_rels/workbook.xml.rels",
         b'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
         b'<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"'
         b' Target="worksheets/sheet1.xml"/></Relationships>'),
        ("xl/worksheets/sheet1.xml", b'<worksheet ' + SHEET_NS + b'><sheetData>' + sheet_data + b'</sheetData></worksheet>'),
    ]
    if shared is not None:
        parts.append(("xl/sharedStrings.xml", b'<sst ' + SHEET_NS + b'>' + shared + b'</sst>'))
    return parts


def workbooks():
    rows = b"".join(b'<row r="%d"><c r="A%d"><v>%d</v></c><c r="B%d"><v>%d</v></c></row>' % (r, r, r, r, 2 * r)
                    for r in range(1, 201))
    write("workbook_sheet_listed_2000_times.xlsx", xlsx(workbook_parts(rows, sheets=2000)))
    cell = b'<row r="1"><c r="A1" t="s"><v>49999999</v></c></row>'
    write("workbook_50_million_empty_strings.xlsx", xlsx(workbook_parts(cell, shared=b"<si/>" * 50000000)))
    depth = 5000000
    nested = b'<row r="1"><c r="A1" t="inlineStr"><is>' + b"<r>" * depth + b"<t>x</t>" + b"</r>" * depth + b"</is></c></row>"
    write("workbook_text_nested_5_million_deep.xlsx", xlsx(workbook_parts(nested)))
    long_text = b'<row r="1"><c r="A1" t="inlineStr"><is><t>' + b"a" * 200000000 + b"</t></is></c></row>"
    write("workbook_cell_of_200_mb.xlsx", xlsx(workbook_parts(long_text)))
    same = b'<row r="1">' + b'<c r="A1"/>' * 10000000 + b"</row>"
    write("workbook_10_million_cells_named_a1.xlsx", xlsx(workbook_parts(same)))


def zip_of_one_entry_named(names, data):
    """A zip whose directory lists every one of `names`, all pointing at one local entry
    holding `data` (deflated)."""
    packed = zlib.compress(data, 9)[2:-4]
    crc = zlib.crc32(data)
    first = names[0].encode()
    local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, 8, 0, 0, crc, len(packed), len(data), len(first), 0) + first
    central = b""
    for name in names:
        n = name.encode()
        central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, 8, 0, 0, crc, len(packed), len(data),
                               len(n), 0, 0, 0, 0, 0, 0) + n
    return local + packed + central, len(local) + len(packed)


def xlsx_many_sheets_one_entry(count):
    """A workbook listing `count` sheets, each its own part in the zip directory, all of
    them one local entry of one small sheet."""
    listing = b"".join(b'<sheet name="S%d" sheetId="%d" r:id="rId%d"/>' % (i, i, i) for i in range(1, count + 1))
    rels = b"".join(b'<Relationship Id="rId%d" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
                    b'relationships/worksheet" Target="worksheets/sheet%d.xml"/>' % (i, i) for i in range(1, count + 1))
    parts = xlsx([
        ("xl/workbook.xml", b'<workbook ' + SHEET_NS + b' ' + REL_NS + b'><sheets>' + listing + b'</sheets></workbook>'),
        ("xl/_rels/workbook.xml.rels",
         b'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">' + rels
         + b'</Relationships>'),
    ])
    # The two parts above as written, then the one sheet entry under every sheet's name.
    end = parts.rfind(b"PK\x05\x06")
    central_at = struct.unpack_from("<I", parts, end + 16)[0]
    head, central = parts[:central_at], parts[central_at:end]
    sheet = b'<worksheet ' + SHEET_NS + b'><sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData></worksheet>'
    names = ["xl/worksheets/sheet%d.xml" % i for i in range(1, count + 1)]
    entry, _ = zip_of_one_entry_named(names, sheet)
    local_end = entry.index(b"PK\x01\x02")
    local, more = entry[:local_end], entry[local_end:]
    # The sheets' directory entries point at the local entry where it now lies.
    fixed = bytearray(more)
    at = 0
    while at < len(fixed):
        struct.pack_into("<I", fixed, at + 42, len(head))
        at += 46 + struct.unpack_from("<H", fixed, at + 28)[0]
    directory = central + bytes(fixed)
    total = 2 + count
    return (head + local + directory
            + struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, total, total, len(directory), len(head) + len(local), 0))


def workbooks_of_many_items():
    # 30 nested elements each declaring 255 prefixes, then 900,000 empty elements of a
    # prefix the root declares; the same with 15 prefixes of 4,000 letters each.
    def declaring(count, prefix):
        return b"".join(b' xmlns:%s%d="u"' % (prefix, i) for i in range(count))
    nest = 30
    inner = b"<p0:e/>" * 900000
    body = b"".join(b"<n" + declaring(255, b"p") + b">" for _ in range(nest)) + inner + b"</n>" * nest
    write("workbook_namespaces_7650_in_scope.xlsx", xlsx(workbook_parts(b'<row r="1"><c r="A1"><v>1</v></c></row>' + body)))
    long_prefix = b"q" * 4000
    body = (b"<n" + declaring(15, long_prefix) + b">" + (b"<" + long_prefix + b"0:e/>") * 1000 + b"</n>")
    write("workbook_namespace_prefixes_of_4000_letters.xlsx",
          xlsx(workbook_parts(b'<row r="1"><c r="A1"><v>1</v></c></row>' + body)))
    # 990,000 empty cells, every one its own, within every bound.
    def column(n):
        name = b""
        while n:
            n, d = divmod(n - 1, 26)
            name = bytes([65 + d]) + name
        return name
    columns = [column(c) for c in range(1, 991)]
    cells = b"".join(b'<row r="%d">' % r + b"".join(b'<c r="%s%d"/>' % (c, r) for c in columns) + b"</row>"
                     for r in range(1, 1001))
    write("workbook_990000_empty_cells.xlsx", xlsx(workbook_parts(cells)))


def stored_xlsx(parts):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        for name, data in parts:
            info = zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_STORED
            z.writestr(info, data)
    return out.getvalue()


def workbooks_bounded_in_items():
    cell = b'<row r="1"><c r="A1"><v>1</v></c></row>'
    # A comment of 5 MB, a ">" in every other byte (each used to end the bound's run).
    write("workbook_comment_of_5_mb.xlsx", xlsx(workbook_parts(b"<!--" + b"a>" * 2500000 + b"-->" + cell)))
    # 200 MB of ">" in an attribute's value, in a comment and in a CDATA section.
    gt = b">" * 200000000
    write("workbook_attribute_of_200_mb.xlsx", xlsx(workbook_parts(b'<row r="1"><c r="A1" x="' + gt + b'"/></row>')))
    write("workbook_comment_of_200_mb.xlsx", xlsx(workbook_parts(b"<!--" + gt + b"-->" + cell)))
    write("workbook_cdata_of_200_mb.xlsx",
          xlsx(workbook_parts(b'<row r="1"><c r="A1" t="inlineStr"><is><t><![CDATA[' + gt + b"]]></t></is></c></row>")))
    del gt
    # One cell with 40,000 empty attributes.
    attributes = b"".join(b' a%d=""' % i for i in range(40000))
    write("workbook_cell_of_40000_attributes.xlsx",
          xlsx(workbook_parts(b'<row r="1"><c r="A1"' + attributes + b"><v>1</v></c></row>")))
    # A sheet declaring an entity of 4,000 letters and using it 40,000 times.
    doctype = b'<!DOCTYPE worksheet [<!ENTITY e "' + b"l" * 4000 + b'">]>'
    text = b'<row r="1"><c r="A1" t="inlineStr"><is><t>' + b"&e;" * 40000 + b"</t></is></c></row>"
    parts = workbook_parts(text)
    parts[2] = (parts[2][0], doctype + parts[2][1])
    write("workbook_entity_used_40000_times.xlsx", xlsx(parts))
    # 20,000 sheets, each its own part in the zip directory, all one local entry.
    write("workbook_20000_sheets_of_one_entry.xlsx", xlsx_many_sheets_one_entry(20000))
    write("workbook_10000_sheets_of_one_entry.xlsx", xlsx_many_sheets_one_entry(10000))
    # A sheet followed by 250 MB of line ends.
    parts = workbook_parts(cell)
    parts[2] = (parts[2][0], parts[2][1] + b"\n" * 250000000)
    write("workbook_250_mb_after_its_sheet.xlsx", xlsx(parts))
    # A sheet part of 300 MB of blanks.
    parts = workbook_parts(cell + b" " * 300000000)
    write("workbook_sheet_of_300_mb.xlsx", xlsx(parts))
    # The sheet's relationship leads out of the package.
    parts = workbook_parts(cell)
    parts[1] = (parts[1][0], parts[1][1].replace(b"worksheets/sheet1.xml", b"../../etc/passwd"))
    write("workbook_sheet_outside_the_package.xlsx", xlsx(parts))
    # The sound workbook (parts stored) with the sheet's compression method 99 and with the
    # zip64 end records, and cut in the middle of its sheet.
    sound = stored_xlsx(workbook_parts(cell))
    name = b"xl/worksheets/sheet1.xml"
    local = sound.index(b"PK\x03\x04" + sound[4:8])  # the first local header
    method = bytearray(sound)
    for at in (sound.index(name) - 30 + 8, sound.index(name, sound.index(b"PK\x01\x02")) - 46 + 10):
        struct.pack_into("<H", method, at, 99)
    write("workbook_unknown_method.xlsx", bytes(method))
    end = sound.rfind(b"PK\x05\x06")
    central_at = struct.unpack_from("<I", sound, end + 16)[0]
    central_size = struct.unpack_from("<I", sound, end + 12)[0]
    zip64_end = struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, 3, 3, central_size, central_at)
    locator = struct.pack("<IIQI", 0x07064B50, 0, end, 1)
    end_record = bytearray(sound[end:])
    struct.pack_into("<HHII", end_record, 8, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF)
    write("workbook_zip64.xlsx", sound[:end] + zip64_end + locator + bytes(end_record))
    del local
    write("workbook_cut_short.xlsx", sound[:sound.index(name) + 40])


def texts():
    # One line of 50,000 numbers (a point each), and a 2 MB line that opens a quote and
    # never closes it.
    write("text_line_of_50000_fields.txt", (",".join(str(i % 10) for i in range(50000)) + "\n").encode("ascii"))
    write("text_line_quote_never_closed.txt", ("\"" + "1," * 1000000 + "\n").encode("ascii"))
    # A point of value 1 whose label is 400,000 letters.
    write("text_label_of_400000_letters.txt", ("1," + "abcdefghij" * 40000 + "\n").encode("ascii"))
    # A point labelled with a million digits.
    write("text_label_of_a_million_digits.txt", b"1," + b"7" * 1000000 + b"\n")
    # A million empty lines between the data lines.
    write("text_of_a_million_blank_lines.txt", b"x,y\n1,2\n" + b"\n" * 1000000 + b"3,4\n")


def histograms():
    # The sound histogram file tests/data/dis/discrete_crlf.dis whose identification line is
    # 1 MB long, with half a million blank lines before its "[Bins]".
    with open(os.path.join(HERE, "..", "dis", "discrete_crlf.dis"), "rb") as f:
        sound = f.read()
    assert sound.count(b"Identification=Loads of a beam\r\n") == 1
    data = sound.replace(b"Identification=Loads of a beam\r\n", b"Identification=" + b"x" * 1000000 + b"\r\n")
    data = data.replace(b"[Bins]\r\n", b"\n" * 500000 + b"[Bins]\r\n")
    write("histogram_of_long_and_blank_lines.dis", data)


def raw_data():
    # Raw data whose third line is 1 MB of what is no number.
    write("raw_data_line_of_1_mb.txt", b"1\r\n2\r\n" + b"1," + b"x" * 1000000 + b"\r\n4\r\n")


def png(width, height):
    """A PNG of width x height RGBA pixels, every one of them 0."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = (b"\x00" + bytes(4 * width)) * height
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def settings():
    # A settings file of a million blank lines after its one key: 1 MB and 10 bytes.
    write("settings_of_a_million_blank_lines.INI", b"[s]\r\nk=1\r\n" + b"\n" * 1000000)


# --- Chart texts that crashed the drawing or cost more than their size -----------------


def chart_costs():
    # A chart text (the text form of a chart file) with one line series of two points on a
    # panel whose bevel is 2,147,483,647 pixels wide.
    data = points([(1,), (2,)], flags=0).hex().upper()
    write("bevel_width_beyond_int_range.duz",
          ("object TChart\r\n  BevelWidth = 2147483647\r\n  object Series1: TLineSeries\r\n"
           "    Data = {\r\n      " + data + "}\r\n  end\r\nend\r\n").encode("ascii"))


def main():
    write("huge_declared_size.jpg", jpeg(65500, 65500))
    write("jpeg_refinement_scan_3000_times.jpg", progressive_jpeg(1024, 3000))
    write("mjpg_frame_larger_than_stream.avi", avi())
    write("entry_claims_4gb.xlsx", xlsx_claiming_4gb())
    write("directory_name_past_entry.xls", xls_long_directory_name())
    write("label_longer_than_its_record.xls", xls_label_longer_than_its_record())
    write("shared_string_past_its_table.xls", xls_shared_string_past_its_table())
    write("bitmaps_and_letters_beyond_budget.emf", emf())
    write("hatched_frame_13_times.wmf", hatched_frame_wmf())
    write("hatched_ellipses_20000.wmf", ellipses_wmf(20000))
    write("bitmap_side_beyond_int_range.bmp", bitmap_file_beyond_int_range())
    write("version_overflowing_int.Vys", results_file("1.22222222.5.0"))
    write("version_not_a_number.Vys", results_file("1.x.5.0"))
    write("version_overflowing_int.dAN", project_file("1.22222222.5.0"))
    write("version_not_a_number.dAN", project_file("1.x.5.0"))
    write("formula_nested_40000_deep.dAN", project_with_deep_formula(40000))
    charts()
    workbooks()
    texts()
    workbooks_bounded_in_items()
    workbooks_of_many_items()
    settings()
    histograms()
    write("png_of_5600_pixels_a_side.png", png(5600, 5600))
    raw_data()
    metafiles_of_many_points()
    write("syriac_letters_in_100_fonts.emf", syriac_letters_in_100_fonts())
    chart_costs()
    names_and_counts()


if __name__ == "__main__":
    main()
