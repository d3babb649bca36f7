#!/usr/bin/env python3
"""Starts the screen reader with its debug file written line by line: its own launcher opens it
with a block buffer, so that what it spoke shows in the file only when a block is full.

    OrcaJournalLigneParLigne.py JOURNAL [OPTION...]

The options go to the screen reader's launcher as they are, with --debug-file=JOURNAL.
"""
import builtins
import runpy
import sys

journal = sys.argv[1]
ouvrir = builtins.open


def ouvrir_ligne_par_ligne(fichier, mode="r", *autres, **nommes):
    if fichier == journal:
        nommes.pop("buffering", None)
        return ouvrir(fichier, mode, 1, *autres[1:], **nommes)
    return ouvrir(fichier, mode, *autres, **nommes)


builtins.open = ouvrir_ligne_par_ligne
sys.argv = ["orca", *sys.argv[2:], f"--debug-file={journal}"]
runpy.run_path("/usr/bin/orca", run_name="__main__")
