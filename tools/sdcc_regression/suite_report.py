"""Comparing the two simulators' runs of every case, and the report.

Each case falls in one class:
  same        both completed and printed the same bytes
  limit       neither completed (both reached their limit)
  s51-stuck   s51 did not complete, sim51 did
  differ      both completed, their outputs differ
  sim51-stuck sim51 did not complete, s51 did
  not-built   SDCC did not build it in this model
A case of the last three classes but not-built is a departure; one that
departures.txt names is explained, any other fails the run.
"""
import fnmatch
import re

SUMMARY = re.compile(rb"--- Summary: (\d+)/(\d+)/(\d+)")
DEPARTING = ("s51-stuck", "differ", "sim51-stuck")


def read_departures(path):
    """Lines "MODEL CASE REASON" (MODEL and CASE may hold * and ?)."""
    departures = []
    with open(path, encoding="utf-8") as table:
        for line in table:
            line = line.split("#", 1)[0].strip()
            if line:
                model, case, reason = line.split(None, 2)
                departures.append((model, case, reason))
    return departures


def explanation(departures, outcome):
    for model, case, reason in departures:
        if fnmatch.fnmatchcase(outcome.case.model, model) and fnmatch.fnmatchcase(outcome.case.name, case):
            return reason
    return None


def classify(outcome):
    if outcome.case.hex is None:
        return "not-built"
    sim51, s51 = outcome.sim51, outcome.s51
    if sim51.completed and s51.completed:
        return "same" if sim51.output == s51.output else "differ"
    if not sim51.completed and not s51.completed:
        return "limit"
    return "s51-stuck" if sim51.completed else "sim51-stuck"


def suite_failures(output):
    """The failure count the case's own summary line gives, None without one."""
    found = SUMMARY.search(output)
    return int(found.group(1)) if found else None


def model_table(results):
    classes = ("same", "limit", "s51-stuck", "differ", "sim51-stuck", "not-built")
    lines = ["%-24s %6s %6s %6s %9s %6s %11s %9s %8s %10s %8s" % (
        ("model", "cases") + classes + ("failing", "sim51 s", "s51 s"))]
    for model, outcomes in results.items():
        counts = {name: 0 for name in classes}
        failing = 0
        sim51_seconds = s51_seconds = 0.0
        for outcome in outcomes:
            kind = classify(outcome)
            counts[kind] += 1
            if kind == "same" and suite_failures(outcome.sim51.output):
                failing += 1
            if outcome.sim51:
                sim51_seconds += outcome.sim51.seconds
                s51_seconds += outcome.s51.seconds
        lines.append("%-24s %6d %6d %6d %9d %6d %11d %9d %8d %10.1f %8.1f" % (
            (model, len(outcomes)) + tuple(counts[name] for name in classes) +
            (failing, sim51_seconds, s51_seconds)))
    return lines


def listing(results, departures):
    """The cases both left at their limit, the departures and the unbuilt."""
    limits, departing, unbuilt = [], [], []
    ok = True
    for model, outcomes in results.items():
        for outcome in outcomes:
            kind = classify(outcome)
            where = f"{model} {outcome.case.name}"
            if kind == "limit":
                limits.append(f"  {where}: sim51 {outcome.sim51.note}, s51 {outcome.s51.note}")
            elif kind == "not-built":
                unbuilt.append(f"  {where}: {outcome.case.error}")
            elif kind in DEPARTING:
                reason = explanation(departures, outcome)
                ok = ok and reason is not None
                detail = {"s51-stuck": f"s51 {outcome.s51.note}",
                          "sim51-stuck": f"sim51 {outcome.sim51.note}",
                          "differ": "outputs differ"}[kind]
                departing.append(f"  {where}: {kind} ({detail}): {reason or 'UNEXPLAINED'}")
    return limits, departing, unbuilt, ok


def make_report(results, departures, seconds):
    limits, departing, unbuilt, ok = listing(results, departures)
    lines = ["SDCC regression suite, mcs51 port, under sim51 and s51", ""]
    lines += model_table(results)
    lines += ["", "failing: cases both ran alike whose own summary counts failed tests",
              "sim51 s, s51 s: host seconds the simulators took, summed over the model's cases",
              f"wall time of the whole run: {seconds:.0f} s", ""]
    lines += [f"Cases that reached the limit in both ({len(limits)}):"] + limits + [""]
    lines += [f"Departures ({len(departing)}):"] + departing + [""]
    lines += [f"Cases SDCC did not build ({len(unbuilt)}):"] + unbuilt + [""]
    lines.append("RESULT: " + ("every departure is explained" if ok else "UNEXPLAINED departures"))
    return "\n".join(lines) + "\n", ok
