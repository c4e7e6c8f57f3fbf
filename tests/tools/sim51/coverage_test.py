#!/usr/bin/env python3
"""sim51 --coverage on the SDCC example in two memory models.

For each model: the example is built with SDCC (examples/sdcc/build.sh), run
under sim51 with --coverage and --trace together, and
- lcov reads the tracefile (its tracefile reader, the one geninfo's output
  goes through) and genhtml renders it, C source included, with no warning;
- every DA count of the C source equals the count of the line's first
  instruction in the trace, that first instruction taken from the .cdb's
  line records here, independently of sim51; so does every DA count of the
  assembler listing, from the listing's locations;
- the BRDA counts, jumped and gone on, add up to what the trace shows the
  conditional jumps in the C source's code did.
Then the Intel listings of a program without debug records: the bundled
example (ASM51 and PL/M-51 modules, placed by the RL51 map) and the real
Tiny BASIC listing (an absolute program): every code line of each listing
has the count the trace gives at its location (plus its segment's base from
the map), and genhtml renders the listings.
Then a tracefile that cannot be written, or a program with neither debug
records nor listings, ends sim51 with status 2, one line on standard error
and no file.

  coverage_test.py SOURCE_DIR SIM51 SHARED_DIR   (exit 77: a tool or the real data is missing)
"""
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

MODELS = [[], ["--model-large", "--stack-auto"]]
STEPS = "30000"


def run(command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


def first_addresses(cdb):
    """{(file, line): lowest address} from the C line records (L:C$file$line$...:address)."""
    lowest = {}
    with open(cdb) as records:
        for record in records:
            found = re.match(r"L:C\$([^$]+)\$(\d+)\$[^:]*:([0-9A-Fa-f]+)", record)
            if found:
                key = (found.group(1), int(found.group(2)))
                address = int(found.group(3), 16)
                lowest[key] = min(lowest.get(key, address), address)
    return lowest


def trace_counts(trace):
    return collections.Counter(int(line[:4], 16) for line in trace.splitlines() if line[4:5] == ":")


CONDITIONAL_JUMPS = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0xD5} | set(range(0xB4, 0xC0)) | set(range(0xD8, 0xE0))


def jump_ways(trace, low, high):
    """(jumped, went on) summed over the conditional jumps from low to high."""
    lines = [line for line in trace.splitlines() if line[4:5] == ":"]
    jumped = went_on = 0
    for line, following in zip(lines, lines[1:]):
        address, code = int(line[:4], 16), [int(byte, 16) for byte in line[6:14].split()]
        if low <= address <= high and code[0] in CONDITIONAL_JUMPS:
            if int(following[:4], 16) == address + len(code):
                went_on += 1
            else:
                jumped += 1
    return jumped, went_on


def tracefile_records(info):
    """{source: {"DA": {line: count}, "BRDA": [(line, block, branch, taken)]}}."""
    records, current = {}, None
    for line in info.splitlines():
        kind, _, value = line.partition(":")
        if kind == "SF":
            current = records.setdefault(value, {"DA": {}, "BRDA": []})
        elif kind == "DA":
            number, count = value.split(",")[:2]
            current["DA"][int(number)] = int(count)
        elif kind == "BRDA":
            current["BRDA"].append(tuple(value.split(",")))
    return records


def listing_locations(rst):
    """{listing line number: location} for the lines that place object bytes."""
    locations = {}
    with open(rst) as listing:
        for number, line in enumerate(listing, 1):
            if re.match(r"^      [0-9A-F]{6} [0-9A-F]{2}", line):
                locations[number] = int(line[6:12], 16)
    return locations


def check_model(source_dir, sim51, folder, flags):
    subprocess.run(["sh", os.path.join(source_dir, "examples/sdcc/build.sh"), folder] + flags, check=True,
                   capture_output=True)
    info = os.path.join(folder, "blink.info")
    traced = run([sim51, "--max-steps", STEPS, "--trace", "--coverage", info, os.path.join(folder, "blink.ihx")])
    assert traced.returncode == 3, traced.stderr
    counts = trace_counts(traced.stdout)
    with open(info) as text:
        records = tracefile_records(text.read())

    c_source = os.path.join(folder, "blink.c")
    for (file, line), address in first_addresses(os.path.join(folder, "blink.cdb")).items():
        assert records[c_source]["DA"][line] == counts[address], (file, line, flags)
    listing = os.path.join(folder, "pulse.rst")
    for number, address in listing_locations(listing).items():
        assert records[listing]["DA"][number] == counts[address], (number, flags)
    branches = records[c_source]["BRDA"]
    assert branches, "the example's loop has a conditional jump"
    ways = [sum(int(taken) for _, _, branch, taken in branches if branch == way) for way in "01"]
    starts = first_addresses(os.path.join(folder, "blink.cdb")).values()
    assert tuple(ways) == jump_ways(traced.stdout, min(starts), max(starts)), (ways, flags)

    summary = run(["lcov", "--rc", "lcov_branch_coverage=1", "--summary", info])
    assert summary.returncode == 0 and "lines" in summary.stdout + summary.stderr, summary.stderr
    html = os.path.join(folder, "html")
    rendered = run(["genhtml", "--branch-coverage", "-o", html, info])
    assert rendered.returncode == 0 and "WARNING" not in rendered.stderr.upper(), rendered.stderr
    pages = [name for _, _, names in os.walk(html) for name in names]
    assert "blink.c.gcov.html" in pages and "pulse.rst.gcov.html" in pages, pages


def intel_code_lines(listing):
    """{line number: listed location} for the listing's lines with a location and object bytes."""
    with open(listing, "rb") as text:
        lines = text.read().decode("latin-1").split("\n")
    return {number: int(line[:4], 16) for number, line in enumerate(lines, 1)
            if re.match(r"^[0-9A-F]{4} [0-9A-F]{2}", line)}


def code_segment_base(map_file, module):
    """The base of the module's relocatable code segment ?PR?MODULE in the RL51 map, else 0."""
    if map_file is None:
        return 0
    with open(map_file, "rb") as text:
        for line in text.read().decode("latin-1").splitlines():
            found = re.match(r"\s+CODE\s+([0-9A-F]{4})H\s+\S+\s+\S+\s+\?PR\?" + module + r"\s*$", line)
            if found:
                return int(found.group(1), 16)
    return 0


def check_intel_listings(sim51, folder, files, hex_name, map_name, listings, steps):
    os.makedirs(folder)
    for path in files:
        shutil.copy(path, folder)
    info = os.path.join(folder, "run.info")
    traced = run([sim51, "--max-steps", steps, "--trace", "--coverage", info, os.path.join(folder, hex_name)])
    assert traced.returncode == 3, traced.stderr
    counts = trace_counts(traced.stdout)
    with open(info) as text:
        records = tracefile_records(text.read())
    map_file = os.path.join(folder, map_name) if map_name else None
    for name in listings:
        listing = os.path.join(folder, name)
        base = code_segment_base(map_file, os.path.splitext(name)[0])
        lines = intel_code_lines(listing)
        assert lines and set(lines) <= set(records[listing]["DA"]), (name, sorted(lines)[:5])
        for number, location in lines.items():
            assert records[listing]["DA"][number] == counts[base + location], (name, number)
        assert any(records[listing]["DA"].values()), name
    html = os.path.join(folder, "html")
    rendered = run(["genhtml", "-o", html, info])
    assert rendered.returncode == 0 and "WARNING" not in rendered.stderr.upper(), rendered.stderr
    pages = [name for _, _, names in os.walk(html) for name in names]
    for name in listings:
        assert name + ".gcov.html" in pages, pages


def check_bad_coverage_files(sim51, folder):
    hex_file = os.path.join(folder, "blink.ihx")
    for info, program in ((os.path.join(folder, "no_such_folder", "run.info"), hex_file),
                          (os.path.join(folder, "other.info"), os.path.join(folder, "bare.ihx"))):
        if program.endswith("bare.ihx"):
            shutil.copy(hex_file, program)
        failed = run([sim51, "--max-steps", "100", "--coverage", info, program])
        assert failed.returncode == 2, failed.returncode
        assert failed.stderr.count("\n") == 1 and failed.stderr.startswith("sim51: "), failed.stderr
        assert not os.path.exists(info) and not os.path.exists(info + ".partial"), info


def main():
    source_dir, sim51, shared_dir = sys.argv[1], sys.argv[2], sys.argv[3]
    for tool in ("sdcc", "sdas8051", "lcov", "genhtml"):
        if shutil.which(tool) is None:
            print(tool + " is not installed")
            return 77
    with tempfile.TemporaryDirectory() as scratch:
        for index, flags in enumerate(MODELS):
            folder = os.path.join(scratch, "model%d" % index)
            check_model(source_dir, sim51, folder, flags)
        check_bad_coverage_files(sim51, os.path.join(scratch, "model0"))
        examples = os.path.join(source_dir, "examples")
        check_intel_listings(sim51, os.path.join(scratch, "asm51"),
                             [os.path.join(examples, name) for name in
                              ("PROGRAM.HEX", "PROGRAM.MAP", "MAIN.LST", "BUFFER.LST")],
                             "PROGRAM.HEX", "PROGRAM.MAP", ["MAIN.LST", "BUFFER.LST"], STEPS)
        tiny_basic = os.path.join(shared_dir, "realdata", "intel-asm51-tinybasic")
        if not os.path.isdir(tiny_basic):
            print("no real data in " + shared_dir)
            return 77
        check_intel_listings(sim51, os.path.join(scratch, "tinybasic"),
                             [os.path.join(tiny_basic, name) for name in ("TB51.HEX", "TB51.LST")],
                             "TB51.HEX", None, ["TB51.LST"], STEPS)
    return 0


if __name__ == "__main__":
    sys.exit(main())
