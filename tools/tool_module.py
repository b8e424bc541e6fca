"""Loads one of the tools whose file names have dashes (gen-english-stats.py,
tune-english.py) as a module, so that tests and other tools can call its
functions."""

import os
import types
from importlib.machinery import SourceFileLoader

HERE = os.path.dirname(os.path.abspath(__file__))


def load_tool(file_name):
    """The module of tools/`file_name`, named with underscores for dashes;
    its __file__ is its path, where it finds the files beside it."""
    name = os.path.splitext(file_name)[0].replace("-", "_")
    loader = SourceFileLoader(name, os.path.join(HERE, file_name))
    module = types.ModuleType(loader.name)
    module.__file__ = loader.path
    loader.exec_module(module)
    return module
