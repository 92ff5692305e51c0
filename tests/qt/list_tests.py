"""list_tests.py MODULE...: the test classes of the window tests' modules, one
"MODULE.CLASS" a line, as unittest's loader finds them: a class defined in the module with at
least one test. CMake reads it to make one ctest test of each class."""
import importlib
import sys
import unittest

for name in sys.argv[1:]:
    module = importlib.import_module(name)
    for suite in unittest.defaultTestLoader.loadTestsFromModule(module):
        cases = list(suite)
        if cases and type(cases[0]).__module__ == name:
            print(f"{name}.{type(cases[0]).__name__}")
