#!/usr/bin/env python3
"""Cases for check_test_names.py: what must and must not count as a clash."""
import os
import sys
import re
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_test_names  # noqa: E402

CASES = [
    # (name, file a, file b, clashes expected)
    ("different inline bodies at global scope",
     "struct Fixture { int f() { return 1; } };", "struct Fixture { int f() { return 2; } };",
     ["struct Fixture"]),
    ("same name in a named namespace, nested form in one file",
     "namespace v::t { class H { int x = 1; }; }", "namespace v { namespace t { class H { int x = 2; }; } }",
     ["class v::t::H"]),
    ("anonymous namespaces keep files apart",
     "namespace { struct L { int a; }; }", "namespace { struct L { int b; }; }", []),
    ("local classes inside tests are private",
     "TEST(A, B) { struct I { int a; }; }", "TEST(A, C) { struct I { int b; }; }", []),
    ("identical definitions are one class",
     "template <class T> struct S { T t; };", "template <class T> struct S { T t; };", []),
    ("comments, strings and preprocessor lines are not code",
     "#include <x>\nstruct F { int a; };\n// struct G { 1 };",
     "struct F { int a; }; /* struct G { 2 }; */ const char* s = \"struct G { 3 };\";", []),
    ("template parameters are not definitions",
     "template <typename T, class U> struct P { U u; };", "template <typename T, class U> struct P { U u; };", []),
    ("enums count too",
     "enum class Mode { A, B };", "enum class Mode { A, C };", ["enum Mode"]),
    ("inline helper functions of one name and signature",
     "namespace v { inline Ref<H> harness() { return one(); } }",
     "namespace v { inline Ref<H> harness() { return two(); } }", ["function v::harness()"]),
    ("other signatures, static functions and constructors' initialisers are apart",
     "inline int h(int a) { return a; }\nstatic int s() { return 1; }\nA::A() : x_(f(1)) {}",
     "inline int h() { return 2; }\nstatic int s() { return 2; }\nA::A() : x_(f(2)) {}", []),
    ("test macros and lambdas are not helper functions",
     "TEST(A, B) { int x = 1; }\nauto f = [](int a) { return a; };",
     "TEST(A, B) { int x = 2; }\nauto f = [](int a) { return -a; };", []),
    ("a suite whose fixture one file defines and another file uses too",
     "struct S : testing::Test {};\nTEST_F(S, X) {}", "TEST(S, Y) {}", ["suite S"]),
    ("a fixture of a shared header, and plain tests, may share their suites",
     "TEST_F(Shared, X) {}\nTEST(Plain, A) {}", "TEST_F(Shared, Y) {}\nTEST(Plain, B) {}", []),
]


def clashes(problems):
    """The kind and name of each problem, without the unit and the files."""
    return [re.sub(r" (differs|has different).*", "", p.split(": ", 1)[1]) for p in problems]


class CheckTestNames(unittest.TestCase):
    def test_cases(self):
        for name, a, b, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                d = os.path.join(root, "dir")
                os.mkdir(d)
                for f, text in (("test_a.cpp", a), ("test_b.cpp", b)):
                    with open(os.path.join(d, f), "w") as fh:
                        fh.write(text)
                self.assertEqual(clashes(check_test_names.check(root)), expected)

    def test_directories_of_one_program_are_checked_together(self):
        for name, groups, expected in [
            ("apart, each its own program", [], []),
            ("one program: test files and the directories' headers", [{"one", "two"}],
             ["function v::harness()", "struct Fixture"]),
        ]:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for d, body in (("one", "int f() { return 1; }"), ("two", "int f() { return 2; }")):
                    os.mkdir(os.path.join(root, d))
                    with open(os.path.join(root, d, "test_" + d + ".cpp"), "w") as fh:
                        fh.write("struct Fixture { " + body + " };")
                    with open(os.path.join(root, d, d + "_support.h"), "w") as fh:
                        fh.write("namespace v { inline H& harness() { return " + d + "(); } }")
                self.assertEqual(clashes(check_test_names.check(root, groups)), expected)


if __name__ == "__main__":
    unittest.main()
