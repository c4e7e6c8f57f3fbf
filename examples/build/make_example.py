#!/usr/bin/env python3
"""Builds the example program's listings, link map and hex file.

The code is assembled and linked by SDCC's sdas8051 and sdld. The sources are
written in ASM51 syntax; each line is turned into sdas8051 syntax for the
assembly, and the relocated sdas8051 listing gives every line its address and
object bytes. From these the script writes MAIN.LST and BUFFER.LST in the
layouts of ASM51 and PL/M-51, PROGRAM.MAP in RL51's layout and PROGRAM.HEX as
OH writes it, and checks that listings, map and hex agree.

    make_example.py           write the generated files into examples/
    make_example.py --check   write nothing; fail if a committed file differs
"""

import argparse
import ast
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

EXAMPLES = Path(__file__).resolve().parent.parent
CRLF = "\r\n"
PAGE_LINES = 60

# Bases of the relocatable segments, as the RL51 controls in the map's
# invocation line place them. Bit segments are based on bit addresses.
PLACEMENT = {"?PR?BUFFER": 0x0100, "?DT?BUFFER": 0x08,
             "?BI?BUFFER": 0x08, "?XD?BUFFER": 0x0100}

SFR = {"P0": 0x80, "SP": 0x81, "DPL": 0x82, "DPH": 0x83, "PCON": 0x87,
       "TCON": 0x88, "TMOD": 0x89, "TL0": 0x8A, "TL1": 0x8B, "TH0": 0x8C,
       "TH1": 0x8D, "P1": 0x90, "SCON": 0x98, "SBUF": 0x99, "P2": 0xA0,
       "IE": 0xA8, "P3": 0xB0, "IP": 0xB8, "PSW": 0xD0, "ACC": 0xE0,
       "B": 0xF0}

SPACE_OF_SEGMENT_TYPE = {"CODE": "C", "DATA": "D", "IDATA": "I",
                         "XDATA": "X", "BIT": "B"}
SDAS_SPACE = {"C": "CODE", "D": "DATA", "I": "DATA", "X": "XDATA", "B": "BIT"}
ABSOLUTE_SEGMENT = {"CSEG": "C", "DSEG": "D", "ISEG": "I", "XSEG": "X",
                    "BSEG": "B"}
ARITHMETIC = {ast.Add: lambda a, b: a + b, ast.Sub: lambda a, b: a - b,
              ast.Mult: lambda a, b: a * b}
SYMBOL_DEFINITION = {"EQU": "N", "SET": "N", "DATA": "D", "IDATA": "I",
                     "XDATA": "X", "BIT": "B", "CODE": "C"}


def fail(message):
    sys.exit("make_example: " + message)


def split_comment(text):
    """Statement and comment of a source line (";" outside quotes)."""
    quote = None
    for i, ch in enumerate(text):
        if quote:
            if ch == quote:
                quote = None
        elif ch in "'\"":
            quote = ch
        elif ch == ";":
            return text[:i], text[i:]
    return text, ""


def number_to_sdas(match):
    text = match.group(0).upper()
    if text.endswith("H"):
        return "0x" + text[:-1]
    if text.endswith("B") and set(text[:-1]) <= {"0", "1"}:
        return "0b" + text[:-1]
    return str(int(text.rstrip("D")))


def expression_to_sdas(text):
    text = re.sub(r"\b[0-9][0-9A-Fa-f]*[HhBbDd]?\b", number_to_sdas, text)
    text = re.sub(r"\bHIGH\s*\(", ">(", text, flags=re.I)
    text = re.sub(r"\bLOW\s*\(", "<(", text, flags=re.I)
    return re.sub(r"\$", ".", text)


class Module:
    """One source module: its lines in ASM51 syntax and what they define."""

    def __init__(self, name, listing_kind, source_lines):
        self.name = name
        self.listing_kind = listing_kind     # "asm" or "plm"
        self.lines = source_lines
        self.segment_types = {}              # relocatable segment -> space
        self.values = dict(SFR)              # known constant symbols
        self.symbols = []                    # (name, space, value or None)
        self.publics = []
        self.line_segment = []               # per line: (segment, space) or None
        self.sdas_lines = []                 # translated text
        self.sdas_origin = []                # source line index per sdas line
        self.absolute_segments = []          # [space, origin, length]
        self.placement = []                  # per line: [address, bytes] once linked
        self.statement_addresses = {}        # PL/M statement -> code address

    def evaluate(self, expression):
        expression = expression.strip()
        bit = re.fullmatch(r"(\w+)\.([0-7])", expression)
        if bit:
            byte = self.evaluate(bit.group(1))
            number = int(bit.group(2))
            if byte >= 0x80:
                return byte + number
            return (byte - 0x20) * 8 + number
        return self.arithmetic(ast.parse(expression_to_sdas(expression), mode="eval").body)

    def arithmetic(self, node):
        """Value of a definition's expression: numbers, known names, + - *."""
        if isinstance(node, ast.Constant) and isinstance(node.value, int):
            return node.value
        if isinstance(node, ast.Name) and node.id.upper() in self.values:
            return self.values[node.id.upper()]
        if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.USub):
            return -self.arithmetic(node.operand)
        if isinstance(node, ast.BinOp) and type(node.op) in ARITHMETIC:
            return ARITHMETIC[type(node.op)](self.arithmetic(node.left),
                                             self.arithmetic(node.right))
        fail(f"{self.name}: cannot evaluate {ast.unparse(node)}")

    def emit(self, index, text):
        self.sdas_lines.append(text)
        self.sdas_origin.append(index)

    def translate(self):
        segment = None
        for index, line in enumerate(self.lines):
            self.line_segment.append(segment)
            statement, comment = split_comment(line)
            segment = self.translate_line(index, statement, segment)
            if comment or not statement.strip():
                self.emit(index, comment)

    def translate_line(self, index, statement, segment):
        label = None
        match = re.match(r"^([A-Za-z_?][\w?]*):", statement)
        if match:
            label = match.group(1)
            statement = statement[match.end():]
        words = statement.split()
        if not words:
            if label:
                self.define_label(index, label, segment)
            return segment
        keyword = words[0].upper()
        if keyword.startswith("$") or keyword in ("USING", "END"):
            return segment
        if keyword == "NAME":
            self.emit(index, "\t.module " + words[1])
            return segment
        if keyword in ("PUBLIC", "EXTRN"):
            names = re.sub(r"\b(CODE|DATA|IDATA|XDATA|BIT|NUMBER)\b", " ",
                           statement[statement.upper().index(keyword) + len(keyword):])
            names = [n for n in re.split(r"[\s,()]+", names) if n]
            if keyword == "PUBLIC":
                self.publics.extend(n.upper() for n in names)
            self.emit(index, "\t.globl " + ", ".join(names))
            return segment
        if keyword in ABSOLUTE_SEGMENT:
            space = ABSOLUTE_SEGMENT[keyword]
            origin = self.evaluate(re.split(r"\bAT\b", statement.upper(), 1)[1])
            area = f"{keyword}_{self.name}" if keyword != "CSEG" else "CSEG"
            self.emit(index, f"\t.area {area} (ABS,{SDAS_SPACE[space]})")
            self.emit(index, f"\t.org 0x{origin:04X}")
            self.absolute_segments.append([space, origin, 0])
            return (None, space)
        if keyword == "RSEG":
            name = words[1].upper()
            space = self.segment_types[name]
            self.emit(index, f"\t.area {sdas_area(name)} ({SDAS_SPACE[space]})")
            return (name, space)
        if len(words) >= 3 and words[1].upper() == "SEGMENT":
            self.segment_types[words[0].upper()] = SPACE_OF_SEGMENT_TYPE[words[2].upper()]
            return segment
        if len(words) >= 3 and words[1].upper() in SYMBOL_DEFINITION:
            name = words[0].upper()
            value = self.evaluate(statement.split(None, 2)[2])
            self.values[name] = value
            self.symbols.append((name, SYMBOL_DEFINITION[words[1].upper()], value))
            self.emit(index, f"{name} = 0x{value:04X}")
            return segment
        if label:
            self.define_label(index, label, segment)
        if keyword in ("DS", "DBIT"):
            if segment[0] is None:
                self.reserve(label, self.evaluate(statement.split(None, 1)[1]))
            self.emit(index, (f"{label}:" if label else "") + "\t.ds "
                      + expression_to_sdas(statement.split(None, 1)[1]))
        elif keyword == "DB":
            self.emit(index, (f"{label}:" if label else "") + "\t.db "
                      + expression_to_sdas(statement.split(None, 1)[1]))
        else:
            self.emit(index, (f"{label}:" if label else "") + "\t"
                      + expression_to_sdas(statement.strip()))
        return segment

    def reserve(self, label, length):
        """Keeps the location counter of the absolute data segments, whose
        labels may stand in later definitions (FLAGS.0)."""
        current = self.absolute_segments[-1]
        if label:
            self.values[label.upper()] = current[1] + current[2]
        current[2] += length

    def define_label(self, index, label, segment):
        if segment is None:
            fail(f"{self.name} line {index + 1}: label outside a segment")
        self.symbols.append((label.upper(), segment[1], None))


def sdas_area(segment_name):
    return segment_name.strip("?").replace("?", "_")


def read_lines(path):
    return path.read_text().splitlines()


def buffer_code_lines():
    """The hand-compiled code of BUFFER, without its leading comment block."""
    lines = read_lines(EXAMPLES / "build" / "BUFFER.GEN")
    while lines and lines[0].startswith(";"):
        lines.pop(0)
    return lines


RST_LINE = re.compile(r"^.{6}([0-9A-F]{6})?((?: [0-9A-F]{2})*)\s*(\d+)?(?: |$)")


def parse_relocated_listing(path):
    """Address and bytes of every sdas line number in a .rst file."""
    placed = {}
    last = None
    for line in path.read_text().splitlines():
        match = RST_LINE.match(line)
        if not match or not (match.group(1) or match.group(3)):
            continue
        address = int(match.group(1), 16) if match.group(1) else None
        data = bytes.fromhex(match.group(2).replace(" ", ""))
        if match.group(3):
            last = int(match.group(3))
            placed[last] = [address, bytearray(data)]
        elif last is not None:
            placed[last][1].extend(data)
    return placed


def assemble_and_link(modules, work):
    for module in modules:
        source = work / (module.name.lower() + ".asm")
        source.write_text("\n".join(module.sdas_lines) + "\n")
        run(["sdas8051", "-losgzacp", source.name], work)
    link = ["sdld", "-i", "-m", "-u"]
    for name, base in PLACEMENT.items():
        link += ["-b", f"{sdas_area(name)}=0x{base:04X}"]
    link += ["program"] + [m.name.lower() + ".rel" for m in modules]
    run(link, work)
    image = read_ihx(work / "program.ihx")
    for module in modules:
        rst = parse_relocated_listing(work / (module.name.lower() + ".rst"))
        module.placement = [[None, bytearray()] for _ in module.lines]
        for sdas_number, (address, data) in rst.items():
            index = module.sdas_origin[sdas_number - 1]
            entry = module.placement[index]
            if entry[0] is None:
                entry[0] = address
            entry[1].extend(data)
            for offset, byte in enumerate(data):
                if image.get(address + offset) != byte:
                    fail(f"{module.name} line {index + 1}: relocated listing "
                         "and linked image differ")
    return image


def run(command, cwd):
    result = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    if result.returncode != 0 or "Error" in result.stdout + result.stderr:
        fail(" ".join(command) + " failed:\n" + result.stdout + result.stderr)


def read_ihx(path):
    image = {}
    for line in path.read_text().splitlines():
        count, address, kind = int(line[1:3], 16), int(line[3:7], 16), line[7:9]
        if kind == "00":
            for i in range(count):
                image[address + i] = int(line[9 + 2 * i:11 + 2 * i], 16)
    return image


# ---------------------------------------------------------------- symbols

def symbol_values(module):
    """Every symbol of the module with its space letter and linked value."""
    label_address = {}
    for index, line in enumerate(module.lines):
        match = re.match(r"^([A-Za-z_?][\w?]*):", split_comment(line)[0])
        if match:
            label_address[match.group(1).upper()] = module.placement[index][0]
    result = {}
    for name, space, value in module.symbols:
        result[name] = (space, label_address[name] if value is None else value)
    return result


def map_value(space, value):
    if space == "B":
        byte = value & 0xF8 if value >= 0x80 else 0x20 + value // 8
        return f"B:{byte:04X}H.{value % 8}"
    return f"{space}:{value:04X}H"


def map_line(value_text, kind, name):
    return f"{value_text:<15}{kind:<15}{name}".rstrip()


# ---------------------------------------------------------------- PL/M source

def plm_statements(lines):
    """Statement number, block level and text of the statements of a PL/M
    source, and for each line the statement that begins on it."""
    statements, first_on_line = [], [None] * len(lines)
    depth, in_comment, current = 0, False, None
    for index, line in enumerate(lines):
        i = 0
        while i < len(line):
            if in_comment:
                end = line.find("*/", i)
                if end < 0:
                    break
                in_comment, i = False, end + 2
                continue
            if line.startswith("/*", i):
                in_comment, i = True, i + 2
                continue
            ch = line[i]
            if current is None and not ch.isspace():
                current = {"number": len(statements) + 1, "level": max(1, depth),
                           "line": index, "text": ""}
                statements.append(current)
                if first_on_line[index] is None:
                    first_on_line[index] = current
            if current is not None:
                current["text"] += ch
                if ch == ";":
                    words = re.findall(r"\w+", current["text"].upper())
                    if "DO" in words or "PROCEDURE" in words:
                        depth += 1
                    elif words and words[0] == "END":
                        depth -= 1
                    current = None
            i += 1
    return statements, first_on_line


# ---------------------------------------------------------------- listings

class Pager:
    """Collects listing lines and breaks them into pages with headers."""

    def __init__(self, title, first_page_banner, column_header):
        self.title = title
        self.banner = first_page_banner
        self.column_header = column_header
        self.lines = []
        self.page = 0
        self.on_page = PAGE_LINES

    def new_page(self, column_header=None):
        self.page += 1
        self.lines.append("\f" + f"{self.title}PAGE {self.page:4d}".rstrip())
        self.lines += ["", ""]
        if self.page == 1:
            self.lines += self.banner
        self.on_page = 3 + (len(self.banner) if self.page == 1 else 0)
        header = column_header if column_header is not None else self.column_header
        if header:
            self.lines += [header, ""]
            self.on_page += 2

    def add(self, line):
        if self.on_page >= PAGE_LINES:
            self.new_page()
        self.lines.append(line)
        self.on_page += 1


ASM_COLUMNS = "LOC  OBJ            LINE     SOURCE"


def code_line(location, data, number, source):
    left = (location or "    ") + " " + data.hex().upper()
    if len(left) > 20:
        fail("too many object bytes on one line: " + source)
    return f"{left:<20}{'' if number is None else number:>4}     {source}".rstrip()


def location_text(module, index, line):
    """The location column of a code part line, as ASM51 prints it."""
    statement = split_comment(line)[0]
    words = statement.replace(":", " ").split()
    keyword = words[0].upper() if words else ""
    address, data = module.placement[index]
    if keyword in ABSOLUTE_SEGMENT or keyword == "RSEG":
        return "----", b""
    if keyword in ("NAME", "PUBLIC", "EXTRN", "END", "USING"):
        return None, b""
    if len(words) >= 3 and words[1].upper() in SYMBOL_DEFINITION:
        return f"  {module.values[words[0].upper()]:04X}", b""
    if address is None:
        return None, b""
    segment = module.line_segment[index]
    if segment and segment[0]:
        address -= PLACEMENT[segment[0]]
    return f"{address:04X}", bytes(data)


def asm_listing(module):
    pager = Pager(f"MCS-51 MACRO ASSEMBLER    {module.name:<80}",
                  ["MCS-51 MACRO ASSEMBLER",
                   f"OBJECT MODULE PLACED IN {module.name}.OBJ",
                   f"ASSEMBLER INVOKED BY:  ASM51 {module.name}.A51", ""],
                  ASM_COLUMNS)
    for index, line in enumerate(module.lines):
        location, data = location_text(module, index, line)
        pager.add(code_line(location, data, index + 1, line))
    for line in ["", "", "REGISTER BANK(S) USED: 0, TARGET MACHINE(S): 8051", "", "",
                 "ASSEMBLY COMPLETE, NO ERRORS FOUND"]:
        pager.add(line)
    return pager.lines


def plm_listing(module, source_lines):
    statements, first_on_line = plm_statements(source_lines)
    by_number = {s["number"]: s for s in statements}
    pager = Pager(f"PL/M-51 COMPILER    {module.name:<80}",
                  ["PL/M-51 COMPILER",
                   f"OBJECT MODULE PLACED IN {module.name}.OBJ",
                   f"COMPILER INVOKED BY:  PLM51 {module.name}.P51 CODE XREF DEBUG",
                   ""], None)
    for index, line in enumerate(source_lines):
        statement = first_on_line[index]
        prefix = f"{statement['number']:4d}{statement['level']:4d}" if statement else ""
        pager.add(f"{prefix:<14}{line}".rstrip())
    pager.new_page()
    for line in cross_reference(module, statements):
        pager.add(line)
    pager.new_page(column_header="")
    pager.add("ASSEMBLY LISTING OF GENERATED OBJECT CODE")
    pager.add("")
    pager.add(ASM_COLUMNS)
    pager.add("")
    pager.column_header = ASM_COLUMNS
    line_numbers = {}
    for index, line in enumerate(module.lines):
        mark = re.fullmatch(r"\s*; STATEMENT (\d+)", line)
        if mark:
            number = int(mark.group(1))
            if number not in by_number:
                fail(f"BUFFER.GEN marks statement {number}, which the source lacks")
            text = by_number[number]["text"].strip()
            pager.add(code_line(None, b"", number, "                ; " + text))
            line_numbers[number] = None
            continue
        location, data = location_text(module, index, line)
        for number in [n for n, a in line_numbers.items() if a is None]:
            if data:
                line_numbers[number] = module.placement[index][0]
        pager.add(code_line(location, data, None, line))
    code_size = sum(len(module.placement[i][1]) for i in range(len(module.lines)))
    info = ["", "",
            "MODULE INFORMATION:     (STATIC+OVERLAYABLE)",
            f"   CODE SIZE            = {code_size:04X}H  {code_size:4d}D",
            f"   DIRECT VARIABLE SIZE = {ds_length(module, '?DT?BUFFER'):02X}H+00H",
            f"   BIT SIZE             = {ds_length(module, '?BI?BUFFER'):02X}H+00H",
            f"   AUXILIARY VARIABLE SIZE = {ds_length(module, '?XD?BUFFER'):04X}H",
            "   REGISTER BANK(S) USED: 0",
            f"   {len(source_lines)} LINES READ",
            "   0 PROGRAM ERROR(S)",
            "END OF PL/M-51 COMPILATION"]
    for line in info:
        pager.add(line)
    module.statement_addresses = {n: a for n, a in line_numbers.items() if a is not None}
    return pager.lines


def cross_reference(module, statements):
    """The compiler's cross-reference table of the module's names."""
    declared = {}
    for s in statements:
        match = re.match(r"(\w+)\s*:\s*PROCEDURE\b(.*);", s["text"].strip(), re.S)
        if match:
            attributes = ("PROCEDURE " + match.group(2).strip()).strip()
            declared[match.group(1).upper()] = (s["number"], attributes)
            continue
        match = re.match(r"DECLARE\s+\(?([\w\s,]+?)\)?\s*(\(\s*\d+\s*\))?\s+(BYTE|WORD|BIT)\b(.*);",
                         s["text"].strip())
        if match:
            attributes = match.group(3)
            if match.group(2):
                attributes += f" ARRAY{match.group(2).replace(' ', '')}"
            attributes += " " + match.group(4).strip()
            for name in re.split(r"[\s,]+", match.group(1).strip()):
                declared[name.upper()] = (s["number"], attributes.strip())
    declared["LAST"] = (None, "BUILTIN")
    values = symbol_values(module)
    lines = ["CROSS-REFERENCE LISTING", "-----------------------", "",
             "   DEFN  ADDR   SIZE  NAME, ATTRIBUTES, AND REFERENCES",
             "  ----- ------ -----  --------------------------------", ""]
    for name in sorted(declared):
        definition, attributes = declared[name]
        address, size = "", ""
        if name in values:
            space, value = values[name]
            base = next((PLACEMENT[s] for s, t in module.segment_types.items()
                         if t == space), 0)
            address = f"{(value - base) & 0xFFFF:04X}H"
            if space != "C" and space != "B":
                size = str(variable_size(attributes))
        references = []
        for s in statements:
            if s["number"] == definition:
                continue
            words = re.findall(r"\w+", s["text"].upper())
            if name in words:
                assigned = re.match(rf"\s*{name}\s*(\(\s*\w+\s*\))?\s*=", s["text"].upper())
                references.append(f"{s['number']}{'*' if assigned else ''}")
        dots = (name + " " + ". " * 10)[:19]
        entry = f"{'' if definition is None else definition:>7} {address:<5}   {size:>4}  {dots} {attributes}"
        lines.append(entry.rstrip())
        lines.append((" " * 24 + " ".join(f"{r:>5}" for r in references)).rstrip()
                     if references else " " * 24 + "    -")
    lines.append("")
    return lines


def variable_size(attributes):
    match = re.search(r"ARRAY\((\d+)\)", attributes)
    return int(match.group(1)) if match else 1


def ds_length(module, segment):
    total = 0
    for index, line in enumerate(module.lines):
        words = split_comment(line)[0].replace(":", " ").split()
        owner = module.line_segment[index]
        if len(words) >= 3 and words[1].upper() in ("DS", "DBIT") and owner \
                and owner[0] == segment:
            total += module.evaluate(words[2])
    return total


# ---------------------------------------------------------------- map

def link_map(modules, image):
    lines = ["MCS-51 RELOCATOR AND LINKER V3.0, INVOKED BY:",
             "RL51 MAIN.OBJ,BUFFER.OBJ TO PROGRAM.ABS MAP SYMBOLS LINES PRINT(PROGRAM.MAP) &",
             ">> " + placement_controls(), "", "",
             "INPUT MODULES INCLUDED"]
    lines += [f"  {m.name}.OBJ({m.name})" for m in modules]
    lines += ["", "", "LINK MAP FOR PROGRAM.ABS(MAIN)", "",
              "            TYPE    BASE      LENGTH    RELOCATION   SEGMENT NAME",
              "            ----    ----      ------    ----------   ------------", ""]
    lines += memory_map(modules, image)
    lines += ["", "", "SYMBOL TABLE FOR PROGRAM.ABS(MAIN)", "",
              "VALUE          TYPE          NAME",
              "-----          ----          ----", ""]
    for module in modules:
        lines += module_section(module)
        lines.append("")
    pages, page = [], 0
    for start in range(0, len(lines), PAGE_LINES - 3):
        page += 1
        pages.append(f"\fMCS-51 RELOCATOR AND LINKER V3.0    PROGRAM.ABS{'':<56}PAGE {page:4d}")
        pages += ["", ""] + lines[start:start + PAGE_LINES - 3]
    return pages


def placement_controls():
    """The RL51 controls that give the relocatable segments their bases."""
    space_of_prefix = {"PR": "CODE", "DT": "DATA", "BI": "BIT", "XD": "XDATA"}
    return " ".join(f"{space_of_prefix[segment[1:3]]}({segment}({base:04X}H))"
                    for segment, base in PLACEMENT.items())


def memory_map(modules, image):
    """RL51's memory map: every segment with its base and length."""
    main, buffer = modules
    data = [(0x00, 0x08, "REG", "ABSOLUTE", '"REG BANK 0"')]
    xdata = []
    for space, origin, length in main.absolute_segments:
        kind = {"D": "DATA", "I": "IDATA", "X": "XDATA"}.get(space)
        if kind:
            (xdata if space == "X" else data).append((origin, length, kind, "ABSOLUTE", ""))
    for segment, space in buffer.segment_types.items():
        length = ds_length(buffer, segment)
        base = PLACEMENT[segment]
        if space == "D":
            data.append((base, length, "DATA", "UNIT", segment))
        elif space == "X":
            xdata.append((base, length, "XDATA", "UNIT", segment))
        elif space == "B":
            data.append((0x20 + base // 8, (length + 7) // 8, "BIT", "UNIT", segment))
    code = []
    for start, end in runs(sorted(image)):
        relocatable = start == PLACEMENT["?PR?BUFFER"]
        code.append((start, end - start, "CODE", "UNIT" if relocatable else "ABSOLUTE",
                     "?PR?BUFFER" if relocatable else ""))
    rows = ["            * * * * * * *   D A T A   M E M O R Y   * * * * * * *"]
    rows += rows_with_gaps(data, buffer)
    rows += ["", "            * * * * * * *   C O D E   M E M O R Y   * * * * * * *"]
    rows += rows_with_gaps(code, buffer)
    rows += ["", "            * * * * * * *   X D A T A   M E M O R Y   * * * * * * *"]
    rows += rows_with_gaps(xdata, buffer)
    return rows


def rows_with_gaps(segments, buffer):
    rows, end = [], 0
    for base, length, kind, relocation, name in sorted(segments):
        if base > end:
            rows.append(segment_row("", end, base - end, "", "*** GAP ***"))
        if kind == "BIT":
            bits = ds_length(buffer, name)
            rows.append(f"            {'BIT':<8}{base:04X}H.0   0000H.{bits}   {relocation:<13}{name}")
        else:
            rows.append(segment_row(kind, base, length, relocation, name))
        end = base + length
    return rows


def segment_row(kind, base, length, relocation, name):
    return f"            {kind:<8}{base:04X}H     {length:04X}H     {relocation:<13}{name}".rstrip()


def runs(addresses):
    result = []
    for address in addresses:
        if result and result[-1][1] == address:
            result[-1][1] += 1
        else:
            result.append([address, address + 1])
    return result


def module_section(module):
    values = symbol_values(module)
    lines = [map_line("-------", "MODULE", module.name)]
    for segment, space in sorted(module.segment_types.items(), key=lambda s: "CDIBX".index(s[1])):
        lines.append(map_line(map_value(space, PLACEMENT[segment]), "SEGMENT", segment))
    procedures = {}
    if module.listing_kind == "plm":
        procedures = {"FILLBUF": ["N"], "CHECKSUM": ["K", "SUM"]}
    local_to_procedure = {n for names in procedures.values() for n in names}
    compiler_labels = re.compile(r"L\d+$") if module.listing_kind == "plm" else None

    def symbol_line(name):
        space, value = values[name]
        kind = "PUBLIC" if name in module.publics else "SYMBOL"
        return map_line(map_value(space, value), kind, name)

    ordered = sorted(values, key=lambda n: ("CDIBXN".index(values[n][0]), values[n][1], n))
    for name in ordered:
        if name in local_to_procedure or (compiler_labels and compiler_labels.match(name)):
            continue
        lines.append(symbol_line(name))
    for procedure, local_names in procedures.items():
        lines.append(map_line("-------", "PROC", procedure))
        lines += [symbol_line(n) for n in local_names]
        lines.append(map_line("-------", "ENDPROC", procedure))
    for number, address in sorted(module.statement_addresses.items()):
        lines.append(map_line(f"C:{address:04X}H", "LINE#", str(number)))
    lines.append(map_line("-------", "ENDMOD", module.name))
    return lines


# ---------------------------------------------------------------- hex

def oh_hex(image):
    records = []
    for start, end in runs(sorted(image)):
        for address in range(start, end, 16):
            data = [image[a] for a in range(address, min(address + 16, end))]
            fields = [len(data), address >> 8, address & 0xFF, 0] + data
            checksum = (-sum(fields)) & 0xFF
            records.append(":" + "".join(f"{b:02X}" for b in fields + [checksum]))
    records.append(":00000001FF")
    return records


# ---------------------------------------------------------------- checks

def check_listing_against_image(name, lines, image):
    """Every code line's object bytes equal the linked image."""
    checked = 0
    for line in lines:
        if re.match(r"[0-9A-F]{4} [0-9A-F]+", line):
            location = int(line[:4], 16)
            data = bytes.fromhex(line[5:20].split()[0])
            base = 0
            if name == "BUFFER.LST":
                base = PLACEMENT["?PR?BUFFER"]
            for offset, byte in enumerate(data):
                if image.get(base + location + offset) != byte:
                    fail(f"{name}: bytes of '{line.strip()}' differ from the hex")
            checked += 1
    if checked == 0:
        fail(f"{name}: no code lines")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed files instead of writing")
    options = parser.parse_args()
    if not shutil.which("sdas8051") or not shutil.which("sdld"):
        fail("sdas8051 and sdld (SDCC) are needed")

    main_module = Module("MAIN", "asm", read_lines(EXAMPLES / "MAIN.A51"))
    buffer_module = Module("BUFFER", "plm", buffer_code_lines())
    modules = [main_module, buffer_module]
    for module in modules:
        module.translate()
    with tempfile.TemporaryDirectory() as work:
        image = assemble_and_link(modules, Path(work))

    outputs = {
        "MAIN.LST": asm_listing(main_module),
        "BUFFER.LST": plm_listing(buffer_module, read_lines(EXAMPLES / "BUFFER.P51")),
    }
    outputs["PROGRAM.MAP"] = link_map(modules, image)
    outputs["PROGRAM.HEX"] = oh_hex(image)
    for name in ("MAIN.LST", "BUFFER.LST"):
        check_listing_against_image(name, outputs[name], image)

    stale = []
    for name, lines in outputs.items():
        text = CRLF.join(lines) + CRLF
        path = EXAMPLES / name
        if options.check:
            if not path.exists() or path.read_bytes() != text.encode("ascii"):
                stale.append(name)
        else:
            path.write_bytes(text.encode("ascii"))
    if stale:
        fail("out of date: " + ", ".join(stale) + " (run build-example.sh)")
    print("example program: " + ", ".join(outputs) +
          (" are up to date" if options.check else " written"))


if __name__ == "__main__":
    main()
