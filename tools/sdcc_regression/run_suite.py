#!/usr/bin/env python3
"""Runs SDCC's regression suite for the mcs51 port under sim51 and s51.

Every test of the suite is expanded into its cases (the suite's own
generate-cases.py), built with the installed SDCC in each memory model whose
libraries the installed SDCC ships, and each case runs under both
simulators with the suite's conventions: _putchar sends its bytes in serial
mode 0, _exitEmu reads XRAM 7654h once the last byte is out, and that read
ends the run. What each simulator received is compared byte for byte.

  run_suite.py --suite DIR --work DIR --sim51 PATH [--s51 PATH]
               [--models M,...] [--tests FILE] [--jobs N] [--report FILE]

Exit status 0 when every case that s51 completes prints the same under
sim51, or differs only as departures.txt explains; 1 otherwise.
"""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import time

import case_outcome
import suite_build
import suite_report


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--suite", required=True, help="the suite's folder (support/regression)")
    parser.add_argument("--work", required=True, help="scratch folder for builds and outputs")
    parser.add_argument("--sim51", required=True)
    parser.add_argument("--s51", default=shutil.which("s51") or "s51")
    parser.add_argument("--models", help="comma-separated memory models (default: all shipped)")
    parser.add_argument("--tests", help="file naming the tests to run, one a line (default: all)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--report", help="also write the report to this file")
    return parser.parse_args()


def chosen_tests(suite, list_file):
    if not list_file:
        return suite_build.all_tests(suite)
    with open(list_file, encoding="utf-8") as names:
        lines = (line.split("#", 1)[0].strip() for line in names)
        return [line for line in lines if line]


def run_model(model, tests, arguments, pool):
    build = suite_build.ModelBuild(arguments.suite, arguments.work, model)
    build.build_framework()
    cases = [case for group in pool.map(build.expand, tests) for case in group]
    built = list(pool.map(build.build_case, cases))
    runner = case_outcome.CaseRunner(arguments.sim51, arguments.s51, arguments.suite)
    outcomes = list(pool.map(runner.run, built))
    list(pool.map(suite_build.tidy, [case for case in built if case.hex]))
    return outcomes


def main():
    arguments = parse_arguments()
    arguments.suite = os.path.abspath(arguments.suite)
    arguments.work = os.path.abspath(arguments.work)
    models = arguments.models.split(",") if arguments.models else suite_build.shipped_models(arguments.suite)
    tests = chosen_tests(arguments.suite, arguments.tests)
    departures = suite_report.read_departures(
        os.path.join(os.path.dirname(os.path.abspath(__file__)), "departures.txt"))
    results = {}
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
        for model in models:
            results[model] = run_model(model, tests, arguments, pool)
    report, ok = suite_report.make_report(results, departures, time.monotonic() - started)
    sys.stdout.write(report)
    if arguments.report:
        with open(arguments.report, "w", encoding="utf-8") as out:
            out.write(report)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
