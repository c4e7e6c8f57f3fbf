"""Building the suite's cases for one memory model with the installed SDCC.

The flags and the link line are those of the suite's mcs51 ports
(the make settings in ports/mcs51-common and in each port's folder), for an installed SDCC
(its own include files and libraries). Every build runs in the work folder
with relative paths, so the name a case prints ("--- Running: gen/...") is
the one the suite's own Makefile gives it.
"""
import glob
import os
import re
import subprocess

COMMON_FLAGS = ["--fverbose-asm", "-DNO_VARARGS", "--debug", "--less-pedantic"]
LIBRARIES = ["mcs51.lib", "libsdcc.lib", "liblong.lib", "libint.lib", "libfloat.lib",
             "liblonglong.lib"]
FRAMEWORK = {"testfwk": "fwk/lib", "support": "ports/mcs51-common", "statics": "fwk/lib",
             "extern1": "fwk/lib", "extern2": "fwk/lib", "T2_isr": "ports/mcs51-common"}
EXTRAS = ["testfwk.rel", "support.rel"]
COMPILE_TIMEOUT = 600


def sdcc_library_folder():
    """The folder of SDCC's small-model libraries: the parent holds all models."""
    lines = subprocess.run(["sdcc", "--print-search-dirs"], capture_output=True, text=True,
                           check=True).stdout.splitlines()
    libdirs = lines[lines.index("libdir:") + 1:]
    existing = [line for line in libdirs if os.path.isdir(line)]
    return os.path.dirname(existing[0])


def port_settings(suite, port):
    """The port's extra SDCC flags and the name of its library folder, from the one
    make file of settings its folder holds."""
    (settings_file,) = glob.glob(os.path.join(suite, "ports", port, "*.mk"))
    with open(settings_file, encoding="latin-1") as settings:
        text = settings.read()
    flags = " ".join(re.findall(r"^SDCCFLAGS\s*\+=(.*)$", text, re.MULTILINE)).split()
    library = re.search(r"^LIBDIR\s*=.*/([^/\s]+)\s*$", text, re.MULTILINE)
    return flags, library.group(1) if library else None


def shipped_models(suite):
    """The suite's mcs51 ports whose libraries the installed SDCC has."""
    libraries = sdcc_library_folder()
    ports = sorted(os.path.basename(path) for path in glob.glob(os.path.join(suite, "ports", "mcs51-*")))
    return [port for port in ports
            if (port_settings(suite, port)[1] or "") and
            os.path.isfile(os.path.join(libraries, port_settings(suite, port)[1], "mcs51.lib"))]


def all_tests(suite):
    tests_dir = os.path.join(suite, "tests")
    found = []
    for root, _, files in os.walk(tests_dir):
        found += [os.path.relpath(os.path.join(root, name), tests_dir)
                  for name in files if name.endswith((".c", ".m4"))]
    return sorted(found)


def test_name(test):
    return os.path.splitext(os.path.basename(test))[0]


class Case:
    """One generated case: its source and, once built, its hex file or the error."""

    def __init__(self, model, test, source):
        self.model = model
        self.test = test
        self.source = source
        self.hex = None
        self.error = None

    @property
    def name(self):
        return os.path.splitext(os.path.basename(self.source))[0]


class ModelBuild:
    def __init__(self, suite, work, port):
        self.suite = suite
        self.work = work
        self.port = port
        port_flags, _ = port_settings(suite, port)
        # The top of SDCC's source too, as the suite gives it for a cross
        # build: a test includes a library source from there.
        self.flags = COMMON_FLAGS + port_flags + [
            "-I" + os.path.join(suite, "fwk/include"), "-I" + os.path.join(suite, "tests"),
            "-I" + os.path.normpath(os.path.join(suite, "../.."))]
        self.cases_dir = os.path.join("gen", port)
        os.makedirs(os.path.join(work, self.cases_dir), exist_ok=True)

    def _sdcc(self, arguments):
        return subprocess.run(["sdcc"] + self.flags + arguments, cwd=self.work, capture_output=True,
                              text=True, errors="replace", timeout=COMPILE_TIMEOUT)

    def build_framework(self):
        for name, folder in FRAMEWORK.items():
            result = self._sdcc(["-c", os.path.join(self.suite, folder, name + ".c"), "-o",
                                 os.path.join(self.cases_dir, name + ".rel")])
            if result.returncode != 0:
                raise RuntimeError(f"{self.port}: {name}.c does not build:\n{result.stderr}")
        with open(os.path.join(self.work, self.cases_dir, "fwk.lib"), "w") as library:
            for folder in ("fwk/lib", "ports/mcs51-common"):
                with open(os.path.join(self.suite, folder, "fwk.lib")) as part:
                    library.write(part.read())

    def _source_of(self, test):
        """The test's C source; an m4 test is expanded first, as the suite does."""
        path = os.path.join(self.suite, "tests", test)
        if not test.endswith(".m4"):
            return path
        expanded = os.path.join(self.work, "gen", test_name(test) + ".c")
        with open(expanded, "w") as out:
            subprocess.run(["m4", "-I", os.path.join(self.suite, "m4include"), "rtmacros.m4", path],
                           stdout=out, check=True)
        return expanded

    def expand(self, test):
        folder = os.path.join(self.cases_dir, test_name(test))
        absolute = os.path.join(self.work, folder)
        subprocess.run(["rm", "-rf", absolute], check=True)
        os.makedirs(absolute)
        subprocess.run(["python3", os.path.join(self.suite, "generate-cases.py"),
                        self._source_of(test), folder + "/"], cwd=self.work, check=True,
                       capture_output=True)
        sources = sorted(glob.glob(os.path.join(absolute, "*.c")))
        return [Case(self.port, test, os.path.relpath(source, self.work)) for source in sources]

    def build_case(self, case):
        stem = os.path.splitext(case.source)[0]
        compiled = self._sdcc(["-c", case.source, "-o", stem + ".rel"])
        if compiled.returncode == 0:
            extras = [os.path.join(self.cases_dir, name) for name in EXTRAS]
            linked = self._sdcc(LIBRARIES + extras + [os.path.join(self.cases_dir, "fwk.lib"),
                                                     stem + ".rel", "-o", stem + ".ihx"])
        if compiled.returncode != 0 or linked.returncode != 0:
            failed = compiled if compiled.returncode != 0 else linked
            case.error = first_error(failed.stderr + failed.stdout)
        else:
            case.hex = os.path.join(self.work, stem + ".ihx")
        return case


# What SDCC leaves beside a case besides its source and hex file; removed
# once the case has run, since the whole suite leaves gigabytes of them.
INTERMEDIATES = (".asm", ".lst", ".rst", ".sym", ".adb", ".cdb", ".omf", ".mem", ".lk", ".map",
                 ".rel")


def tidy(case):
    stem = os.path.join(os.path.dirname(case.hex or ""), os.path.splitext(os.path.basename(case.source))[0])
    for extension in INTERMEDIATES:
        if os.path.exists(stem + extension):
            os.remove(stem + extension)


def first_error(text):
    lines = [line.strip() for line in text.splitlines() if line.strip()]
    errors = [line for line in lines if "error" in line.lower()]
    return (errors or lines or ["no message"])[0]
