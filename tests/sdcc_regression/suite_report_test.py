#!/usr/bin/env python3
"""The regression runner's verdicts: how a case's two runs are classed, which
departures the table explains, and what the report counts and lists."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools/sdcc_regression"))

import case_outcome  # noqa: E402
import suite_build  # noqa: E402
import suite_report  # noqa: E402

PASSED = b"--- Running: gen/x\n--- Summary: 0/3/1: 0 failed of 3 tests in 1 cases.\n"
FAILED = b"--- Running: gen/x\n--- Summary: 1/3/1: 1 failed of 3 tests in 1 cases.\n"


def outcome(name, sim51=None, s51=None, model="mcs51-small", built=True):
    case = suite_build.Case(model, name + ".c", "gen/%s/%s/%s.c" % (model, name, name))
    case.hex = "/work/%s.ihx" % name if built else None
    case.error = None if built else "error 1: too big"
    return case_outcome.CaseOutcome(case, sim51, s51)


def done(output=PASSED, seconds=0.5):
    return case_outcome.Run(True, output, seconds)


def stuck(note):
    return case_outcome.Run(False, b"", 80.0, note)


class Classes(unittest.TestCase):
    def test_each_pair_of_runs_has_its_class(self):
        cases = [
            (outcome("a", done(), done()), "same"),
            (outcome("b", done(PASSED), done(FAILED)), "differ"),
            (outcome("c", stuck("step limit"), stuck("timeout")), "limit"),
            (outcome("d", done(), stuck("timeout")), "s51-stuck"),
            (outcome("e", stuck("step limit"), done()), "sim51-stuck"),
            (outcome("f", built=False), "not-built"),
        ]
        for case, expected in cases:
            with self.subTest(case.case.name):
                self.assertEqual(suite_report.classify(case), expected)

    def test_a_summary_line_gives_the_failure_count(self):
        self.assertEqual(suite_report.suite_failures(PASSED), 0)
        self.assertEqual(suite_report.suite_failures(FAILED), 1)
        self.assertIsNone(suite_report.suite_failures(b"--- Running: gen/x\n"))


class Departures(unittest.TestCase):
    def setUp(self):
        table = tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False)
        table.write("# comment\nmcs51-small  b_*  s51's serial port sets TI early\n*  d  s51 ran out of time\n")
        table.close()
        self.departures = suite_report.read_departures(table.name)
        os.remove(table.name)

    def test_the_table_explains_by_model_and_case_pattern(self):
        self.assertEqual(suite_report.explanation(self.departures, outcome("b_type_char")),
                         "s51's serial port sets TI early")
        self.assertIsNone(suite_report.explanation(self.departures, outcome("b_type_char", model="mcs51-large")))
        self.assertEqual(suite_report.explanation(self.departures, outcome("d", model="mcs51-huge")),
                         "s51 ran out of time")

    def test_an_unexplained_departure_fails_the_run_and_every_one_is_listed(self):
        explained = {"mcs51-small": [outcome("a", done(), done()), outcome("b_x", done(PASSED), done(FAILED))]}
        report, ok = suite_report.make_report(explained, self.departures, 1.0)
        self.assertTrue(ok)
        self.assertIn("mcs51-small b_x: differ (outputs differ): s51's serial port sets TI early", report)
        unexplained = {"mcs51-small": [outcome("e", stuck("step limit"), done())]}
        report, ok = suite_report.make_report(unexplained, self.departures, 1.0)
        self.assertFalse(ok)
        self.assertIn("mcs51-small e: sim51-stuck (sim51 step limit): UNEXPLAINED", report)

    def test_the_report_counts_each_model_and_lists_the_cases_both_left_at_the_limit(self):
        results = {"mcs51-small": [outcome("a", done(seconds=1.0), done(seconds=3.0)),
                                   outcome("c", stuck("step limit"), stuck("timeout")),
                                   outcome("f", built=False)]}
        report, ok = suite_report.make_report(results, self.departures, 1.0)
        self.assertTrue(ok)
        row = next(line for line in report.splitlines() if line.startswith("mcs51-small"))
        self.assertEqual(row.split(), ["mcs51-small", "3", "1", "1", "0", "0", "0", "1", "0", "81.0", "83.0"])
        self.assertIn("mcs51-small c: sim51 step limit, s51 timeout", report)
        self.assertIn("mcs51-small f: error 1: too big", report)


if __name__ == "__main__":
    unittest.main()
