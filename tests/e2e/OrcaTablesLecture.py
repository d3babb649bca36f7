#!/usr/bin/env python3
"""The texts in words read back, faulty or refused (Scenarios.TABLES), typed in « Vérifier » as a
user of the screen reader types them, and what the screen reader speaks after Enter, read from
its debug file: a faulty text as a conversion is heard, the form, its digits, the remark and the
right writing; a refused one as an error, « Erreur : » and its reason.

    OrcaTablesLecture.py JOURNAL DOSSIER

The window has the focus in its box, « Vérifier » checked, and runs from DOSSIER, where each
row's lexicon is written in its place. A text that holds what the box's keys do not type (digits,
a full stop) is pasted, whole, as the box takes a paste.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Scenarios import TABLES, Dans, poser_lexique  # noqa: E402

journal, dossier = sys.argv[1:3]

# The clipboard, given by this process, which stays off the accessibility bus: the screen reader
# hears the window alone.
os.environ["NO_AT_BRIDGE"] = "1"
import gi  # noqa: E402

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

proprietaire = Gtk.Invisible()
UTF8 = Gdk.Atom.intern("UTF8_STRING", False)
Gtk.selection_add_target(proprietaire, Gdk.SELECTION_CLIPBOARD, UTF8, 0)
copie = {"texte": "", "donnee": False}


def donner(_widget, donnees, _info, _heure):
    donnees.set(UTF8, 8, copie["texte"].encode())
    copie["donnee"] = True


proprietaire.connect("selection-get", donner)


def servir():
    contexte = GLib.MainContext.default()
    while contexte.iteration(False):
        pass


def echouer(raison):
    print(f"ÉCHEC : {raison}", file=sys.stderr)
    sys.exit(1)


def xdotool(*arguments):
    """xdotool, the clipboard served while it runs."""
    processus = subprocess.Popen(["xdotool", *arguments])
    limite = time.monotonic() + 30
    while processus.poll() is None:
        if time.monotonic() > limite:
            processus.kill()
            echouer(f"xdotool {' '.join(arguments)} ne répond pas")
        servir()
        time.sleep(0.02)


def coller(texte):
    """TEXTE on the clipboard, pasted with Ctrl+V once the window has taken it."""
    copie.update(texte=texte, donnee=False)
    if not Gtk.selection_owner_set(proprietaire, Gdk.SELECTION_CLIPBOARD, Gdk.CURRENT_TIME):
        echouer(f"le presse-papiers ne prend pas « {texte} »")
    xdotool("key", "ctrl+v")
    limite = time.monotonic() + 10
    while not copie["donnee"]:
        if time.monotonic() > limite:
            echouer(f"la fenêtre ne prend pas « {texte} » du presse-papiers")
        servir()
        time.sleep(0.02)


def lignes_du_journal():
    with open(journal, encoding="utf-8", errors="replace") as fichier:
        return fichier.read().split("\n")


def dit(depuis):
    """What was spoken since line DEPUIS of the debug file, one utterance a line."""
    paroles = []
    for ligne in lignes_du_journal()[depuis:]:
        _, trouve, parole = ligne.partition(" - SPEECH OUTPUT: ")
        if trouve:
            paroles.append(parole[1:parole.rfind("{")].rstrip()[:-1])
    return paroles


def tapable(texte):
    return all(c.isalpha() or c in " -'’" for c in texte)


ecrit = None
for nom, lignes in TABLES.items():
    debut = time.monotonic()
    dites = 0
    for quoi, lexique_, texte, attendus in lignes:
        if lexique_ != ecrit:
            poser_lexique(dossier, lexique_)
            ecrit = lexique_
        xdotool("key", "--delay", "120", "ctrl+a", "BackSpace")
        if texte and tapable(texte):
            xdotool("type", "--delay", "60", texte)
        elif texte:
            coller(texte)
        depuis = len(lignes_du_journal()) - 1
        xdotool("key", "Return")
        affiche = attendus["LblConverti"]["texte"]
        # A refusal is spoken as an error; the screen reader ends each utterance with a full
        # stop.
        entendu = Dans("notification " + ("Erreur : " if nom == "refus" else "") + affiche.debut,
                       *affiche.pieces)
        limite = time.monotonic() + 30
        while not any(entendu.tenu(parole) for parole in dit(depuis)):
            if time.monotonic() > limite:
                echouer(f"{nom} : après Entrée sur « {texte} » ({quoi}, lexique {lexique_}), "
                        f"le lecteur d'écran ne dit pas {entendu!r} mais : {dit(depuis)}")
            servir()
            time.sleep(0.2)
        if nom == "fautes" and any(p.startswith("notification Erreur") for p in dit(depuis)):
            echouer(f"la remarque sur « {texte} » est dite comme une erreur : {dit(depuis)}")
        dites += 1
    print(f"Lecteur d écran : table « {nom} », {dites} lignes sur {len(lignes)} dites en "
          f"{time.monotonic() - debut:.0f} s.")
