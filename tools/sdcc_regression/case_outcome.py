"""Running one built case under sim51 and under s51.

Both run the case as the suite's mcs51 ports drive their emulator: an 8032
(s51 -t32, sim51 --peripherals), _putchar's serial output captured to a
file, and the run ended by _exitEmu's read of XRAM 7654h (s51: the commands
of ports/mcs51-common/uCsim.cmd, a break point on that read; sim51:
--break-read X:7654).

Limits: s51 gets the suite's own timeout of 80 s of host time; sim51 the
step count that s51 gets through in about that time. A case that reaches
its limit has not completed.
"""
import os
import subprocess
import time

S51_TIMEOUT_SECONDS = 80
# About s51's pace on the suite's cases (some 10 million instructions a
# second) times its timeout.
SIM51_STEP_LIMIT = 800_000_000
SIM51_TIMEOUT_SECONDS = 600


class Run:
    """What one simulator made of a case."""

    def __init__(self, completed, output, seconds, note=""):
        self.completed = completed
        self.output = output
        self.seconds = seconds
        self.note = note


class CaseOutcome:
    def __init__(self, case, sim51=None, s51=None):
        self.case = case
        self.sim51 = sim51
        self.s51 = s51


def read_bytes(path):
    try:
        with open(path, "rb") as data:
            return data.read()
    except FileNotFoundError:
        return b""


class CaseRunner:
    def __init__(self, sim51, s51, suite):
        self.sim51 = sim51
        self.s51 = s51
        self.commands = os.path.join(suite, "ports/mcs51-common/uCsim.cmd")

    def run(self, case):
        if case.hex is None:
            return CaseOutcome(case)
        return CaseOutcome(case, self.run_sim51(case.hex), self.run_s51(case.hex))

    def run_sim51(self, hex_file):
        output = hex_file[:-len(".ihx")] + ".sim51.out"
        if os.path.exists(output):
            os.remove(output)
        started = time.monotonic()
        result = subprocess.run(
            [self.sim51, "--peripherals", "--uart-out", output, "--break-read", "X:7654",
             "--max-steps", str(SIM51_STEP_LIMIT), hex_file],
            capture_output=True, text=True, errors="replace", timeout=SIM51_TIMEOUT_SECONDS)
        seconds = time.monotonic() - started
        note = {1: "", 3: "step limit"}.get(result.returncode,
                                              f"exit status {result.returncode}: {result.stderr.strip()}")
        return Run(result.returncode == 1, read_bytes(output), seconds, note)

    def run_s51(self, hex_file):
        output = hex_file[:-len(".ihx")] + ".s51.out"
        if os.path.exists(output):
            os.remove(output)
        started = time.monotonic()
        with open(self.commands, "rb") as commands:
            try:
                result = subprocess.run(
                    [self.s51, "-t32", "-S", f"in=/dev/null,out={output}", hex_file], stdin=commands,
                    capture_output=True, timeout=S51_TIMEOUT_SECONDS)
                log = result.stdout.decode("latin-1")
            except subprocess.TimeoutExpired:
                return Run(False, read_bytes(output), time.monotonic() - started, "timeout")
        seconds = time.monotonic() - started
        completed = "Event `read' at xram[0x7654]" in log
        return Run(completed, read_bytes(output), seconds, "" if completed else stop_line(log))


def stop_line(log):
    """Why s51 stopped where it was not at the XRAM read."""
    for line in log.splitlines():
        if line.startswith("Stop at"):
            return line.strip()
    return "no stop"
