"""Imports Debian's python3-pil for the checkers that read pictures.

Debian's package serves Debian's own python3; a python3 of another install
first on the PATH (pyenv, a virtual environment) does not see it, so the
checker starts again under /usr/bin/python3 before it gives up.
"""
import os
import sys

SYSTEM_PYTHON = "/usr/bin/python3"


def image_module():
    """PIL.Image, or the process exits 1 naming the missing package."""
    try:
        from PIL import Image
        return Image
    except ImportError:
        pass
    if os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON) and os.access(SYSTEM_PYTHON, os.X_OK) \
            and not os.environ.get("MPG_PIL_RETRIED"):
        os.environ["MPG_PIL_RETRIED"] = "1"
        sys.stdout.flush()
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
    print("FAIL: cannot read pictures: Debian's python3-pil is not installed (scripts/setup.sh installs it); "
          "tried %s%s" % (sys.executable, "" if sys.executable == SYSTEM_PYTHON else " and " + SYSTEM_PYTHON))
    sys.exit(1)
