#!/usr/bin/env python3
"""Cases for unity_batches.py: which test files may share a batch, and that a
library's sources keep the rules they had."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import unity_batches  # noqa: E402

GTEST = "#include <gtest/gtest.h>\n"

CASES = [
    # (name, file a, file b, tests, batches expected: lists of "a"/"b")
    ("own namespaces keep helpers and using-directives in",
     GTEST + "namespace test_a {\nusing namespace ruv;\nnamespace {\nint helper() { return 1; }\n}\nTEST(A, X) {}\n}\n",
     GTEST + "namespace test_b {\nusing namespace ruv;\nnamespace {\nint helper() { return 2; }\n}\nTEST(B, X) {}\n}\n",
     True, [["a", "b"]]),
    ("own namespace nested in a shared one",
     "namespace v::t::test_a {\nnamespace {\nint helper() { return 1; }\n}\n}\n",
     "namespace v::t::test_b {\nnamespace {\nint helper() { return 2; }\n}\n}\n",
     True, [["a", "b"]]),
    ("a using-directive at file scope compiles the file alone",
     GTEST + "using namespace ruv;\nTEST(A, X) {}\n", GTEST + "TEST(B, X) {}\n",
     True, [["a"], ["b"]]),
    ("a using-directive in a namespace both files share compiles the file alone",
     "namespace v::t {\nusing namespace ruv;\n}\n", "namespace v::t {\nint x();\n}\n",
     True, [["a"], ["b"]]),
    ("a namespace the other file names is not the file's own",
     "namespace test_a {\nnamespace {\nint helper() { return 1; }\n}\n}\n",
     "namespace test_a {\n}\nint g() { return helper(); }\n",
     True, [["a"], ["b"]]),
    ("helpers of one name in the shared anonymous namespace",
     "namespace {\nint helper() { return 1; }\n}\n", "namespace {\nint helper() { return 2; }\n}\n",
     True, [["a"], ["b"]]),
    ("a global function the other file calls: in one unit it would overload",
     "void check(int) {}\n", "void check(double) {}\nvoid f() { check(1); }\n",
     True, [["a"], ["b"]]),
    ("the same test twice in anonymous namespaces",
     GTEST + "namespace {\nTEST(Suite, Case) {}\n}\n", GTEST + "namespace {\nTEST(Suite, Case) {}\n}\n",
     True, [["a"], ["b"]]),
    ("different tests of one suite share a batch",
     GTEST + "namespace {\nTEST(Suite, One) {}\n}\n", GTEST + "namespace {\nTEST(Suite, Two) {}\n}\n",
     True, [["a", "b"]]),
    ("a using-declaration in the shared namespace is a name",
     "namespace {\nusing ruv::String;\n}\n", "namespace {\nint String = 1;\n}\n",
     True, [["a"], ["b"]]),
    ("a macro defined inside a function still reaches the next file",
     "void f() {\n#define LOCAL 1\n}\n", "int g();\n",
     True, [["a"], ["b"]]),
    ("GL's macros come last: nothing follows the file that includes them",
     "#include <GLES2/gl2.h>\nnamespace test_a {\n}\n", "namespace test_b {\n}\n",
     True, [["a"], ["b"]]),
    ("a file with GL's macros may follow another",
     "namespace test_a {\n}\n", "#include <GLES2/gl2.h>\nnamespace test_b {\n}\n",
     True, [["a", "b"]]),
    # A library's sources keep the rules they had.
    ("library: namespace-level functions of one name are not file-scope",
     "namespace ruv {\nvoid check(int) {}\n}\n", "namespace ruv {\nvoid f() { check(1); }\n}\n",
     False, [["a", "b"]]),
    ("library: GL's macros are not a rule there",
     "#include <GLES2/gl2.h>\nnamespace ruv {\n}\n", "namespace ruv {\n}\n",
     False, [["a", "b"]]),
    ("a macro undefined at the end of the file reaches no other file",
     "void f() {\n#define LOCAL 1\n}\n#undef LOCAL\n", "int g();\n",
     True, [["a", "b"]]),
    ("a macro a header is read under stays the file's alone, even undefined",
     "#define CONFIG 1\n#include \"h.h\"\n#undef CONFIG\n", "int g();\n",
     True, [["a"], ["b"]]),
    ("library: a table macro undefined after its table",
     "namespace ruv {\n#define ROW(x) x,\nint t[] = {ROW(1) ROW(2)};\n#undef ROW\n}\n", "namespace ruv {\nint g();\n}\n",
     False, [["a", "b"]]),
    ("library: a macro never undefined compiles the file alone",
     "namespace ruv {\n#define ROW(x) x,\n}\n", "namespace ruv {\nint g();\n}\n",
     False, [["a"], ["b"]]),
    ("library: a static_assert at namespace scope declares no name",
     "namespace ruv {\nnamespace {\nstatic_assert(sizeof(int) == 4, \"int\");\n}\n}\n",
     "namespace ruv {\nvoid f() { static_assert(true, \"\"); }\n}\n",
     False, [["a", "b"]]),
    ("library: a function of const result in a named namespace is the library's",
     "namespace ruv {\nconst int& shared() {\n    static int v = 1;\n    return v;\n}\n}\n",
     "namespace ruv {\nint f() { return shared(); }\n}\n",
     False, [["a", "b"]]),
    ("library: a constant of namespace scope, even with parentheses, is the file's",
     "namespace ruv {\nconst String shared(u\"a\");\n}\n",
     "namespace ruv {\nint f() { return shared(); }\n}\n",
     False, [["a"], ["b"]]),
    ("library: a function of const result in an anonymous namespace is the file's",
     "namespace ruv {\nnamespace {\nconst int& shared() {\n    static int v = 1;\n    return v;\n}\n}\n}\n",
     "namespace ruv {\nint f() { return shared(); }\n}\n",
     False, [["a"], ["b"]]),
    ("library: the lines of a raw string declare nothing",
     "namespace ruv {\nnamespace {\nconst char* SHADER = R\"(\nconst float STEP = 1.0;\n#define X 1\n)\";\n}\n}\n",
     "namespace ruv {\nint f() { return STEP; }\n}\n",
     False, [["a", "b"]]),
    ("library: a namespace of the file's own keeps its using-directive and names in",
     "namespace v::own_a {\nnamespace {\nusing namespace ruv;\nconst int TAG = 1;\n}\n}\n",
     "namespace v {\nint TAG = 2;\nint g() { return TAG; }\n}\n",
     False, [["a", "b"]]),
    ("library: a namespace another source names hides no using-directive",
     "namespace own_a {\nusing namespace ruv;\n}\n", "int g() { return own_a::x; }\n",
     False, [["a"], ["b"]]),
    ("library: a using-directive at namespace scope still compiles the file alone",
     "namespace v {\nusing namespace ruv;\n}\n", "namespace v {\nint g();\n}\n",
     False, [["a"], ["b"]]),
]


class UnityBatches(unittest.TestCase):
    def test_cases(self):
        for name, a, b, tests, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                paths = {}
                for key, text in (("a", a), ("b", b)):
                    paths[key] = os.path.join(root, f"test_{key}.cpp")
                    with open(paths[key], "w") as fh:
                        fh.write(text)
                names = {v: k for k, v in paths.items()}
                batches = unity_batches.batches_of(list(paths.values()), 8, unity_batches.Tokens(root), tests)
                self.assertEqual([[names[s] for s in batch] for batch in batches], expected)


if __name__ == "__main__":
    unittest.main()
