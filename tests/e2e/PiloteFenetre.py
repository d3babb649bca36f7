#!/usr/bin/env python3
"""Runs the scenarios of Scenarios.py against one real window, driven by real X key and mouse
events (xdotool), and read back from outside:

    PiloteFenetre.py qt PROGRAMME CAPTURES
    PiloteFenetre.py wine PROGRAMME.exe LECTEUR.exe CAPTURES

Then, in « Vérifier », each table of texts in words read back (Scenarios.TABLES), in one window
started from a copy of the program's folder, each row's lexicon written there beside it.

The Qt window is read through the desktop's accessibility bus (AT-SPI), as a screen reader reads
it: run it inside a session bus and an X server of its own (TestFenetreReelle.sh sets both up).
The Win32 window is read under Wine by vbnum-lecteur.exe, through the window's own messages and
its accessible objects; Wine's prefix and display come from TestFenetreWine.sh. Each program
starts from another working folder; every wait is bounded; every process started here ends here.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Scenarios import (SCENARIOS, TABLES, AuMoins, Commence, Contient, Dans, Finit,  # noqa: E402
                       Longueur, PlusDe, poser_lexique)

TITRE = "Conversion de nombres en lettres"
RACINE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SOUS_WINE = os.path.join(RACINE, "scripts", "sous-wine.sh")
# The environment the programs start with: the driver's own toolkit changes its own.
ENVIRONNEMENT = dict(os.environ)
# The result's colours, as the window layer gives them: its words navy, a refusal dark red, a
# remark dark brown (their borders too); how many pixels of one make it shown.
COULEURS = {"mots": (0, 0, 128), "refus": (160, 0, 0), "remarque": (128, 64, 0)}
PIXELS_VUS = 50
CONTROLES = ("Label2", "TxtNombre", "OptNombre", "OptMontant", "OptRang", "OptVerifier",
             "ChkFeminin", "CmdConvertir", "CmdFin", "CmdNewConv", "LblConverti")


class Echec(Exception):
    pass


def echouer(raison):
    raise Echec(raison)


def xdotool(*arguments, attente=None):
    """xdotool, its output as text; `attente` keeps serving the caller's events while it runs."""
    processus = subprocess.Popen(["xdotool", *map(str, arguments)], stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, text=True)
    limite = time.monotonic() + 30
    while processus.poll() is None:
        if time.monotonic() > limite:
            processus.kill()
            echouer(f"xdotool {' '.join(map(str, arguments))} ne répond pas")
        if attente:
            attente()
        time.sleep(0.02)
    return processus.stdout.read()


def unescape(texte):
    r"""\n and \r as written in the table, and in the reader's lines."""
    return texte.replace("\\n", "\n").replace("\\r", "\r")


class Fenetre:
    """What both windows share: the X window, its keys, its mouse and its screenshots."""

    attente = None

    def fenetre_x(self):
        sortie = xdotool("search", "--onlyvisible", *self.filtre_x(), "--name", f"^{TITRE}$")
        return sortie.split()[0] if sortie.split() else None

    def filtre_x(self):
        return []

    def montrer(self):
        self.x = attendre("la fenêtre n'a pas de fenêtre X visible", self.fenetre_x, 20)
        # No window manager runs here: the window gets the keyboard from the server directly.
        xdotool("windowfocus", "--sync", self.x)

    def origine(self):
        geometrie = dict(ligne.split("=", 1) for ligne in
                         xdotool("getwindowgeometry", "--shell", self.x).split())
        return int(geometrie["X"]), int(geometrie["Y"])

    def faire(self, action, captures):
        genre, *valeurs = action
        if genre == "taper":
            xdotool("type", "--delay", 80, valeurs[0], attente=self.attente)
        elif genre == "touches":
            xdotool("key", "--delay", 80, *valeurs[0].split(), attente=self.attente)
        elif genre == "clic":
            x, y = self.origine()
            xdotool("mousemove", x + valeurs[0], y + valeurs[1], "click", "--repeat", valeurs[2],
                    "--delay", 60, 1, attente=self.attente)
        elif genre == "menu-coller":
            x, y = self.origine()
            xdotool("mousemove", x + 300, y + 50, "click", 3, attente=self.attente)
            time.sleep(0.5)
            xdotool("key", self.LETTRE_COLLER, attente=self.attente)
        elif genre == "copier":
            self.copier(unescape(valeurs[0]))
        elif genre == "copier-long":
            self.copier_long(*valeurs)
        elif genre == "ecouter":
            self.ecouter()
        elif genre == "capture":
            time.sleep(0.3)
            subprocess.run(["import", "-window", self.x, os.path.join(captures, valeurs[0] + ".png")],
                           check=True, timeout=10)
        else:
            echouer(f"action inconnue : {action}")

    def aspect(self):
        """How the result looks: by the colours of the window's pixels, from a screenshot."""
        image = subprocess.run(["import", "-window", self.x, "png:-"], capture_output=True,
                               check=True, timeout=10).stdout
        histogramme = subprocess.run(["convert", "png:-", "-alpha", "off", "-format", "%c",
                                      "histogram:info:-"], input=image, capture_output=True,
                                     check=True, timeout=10).stdout.decode()
        pixels = {}
        for ligne in histogramme.splitlines():
            trouve = re.match(r"\s*(\d+):\s*\((\d+),(\d+),(\d+)", ligne)
            if trouve:
                nombre, *rvb = map(int, trouve.groups())
                pixels[tuple(rvb)] = pixels.get(tuple(rvb), 0) + nombre
        vus = [nom for nom, couleur in COULEURS.items() if pixels.get(couleur, 0) > PIXELS_VUS]
        return vus[0] if len(vus) == 1 else "vide" if not vus else "mêlé"

    def statut(self):
        return self.programme.poll()

    def finir(self):
        if self.programme.poll() is None:
            self.programme.terminate()
            try:
                self.programme.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.programme.kill()
                self.programme.wait()


class FenetreWine(Fenetre):
    """The Win32 window under Wine, read by vbnum-lecteur.exe."""

    # "Paste" in the edit control's own menu.
    LETTRE_COLLER = "p"
    ROLES = {41: "étiquette", 42: "texte", 43: "bouton", 44: "case", 45: "option"}

    def __init__(self, programme, lecteur, travail):
        self.lecteur = lecteur
        self.travail = travail
        self.evenements = None
        self.programme = subprocess.Popen([SOUS_WINE, programme], cwd=travail,
                                          stdout=subprocess.DEVNULL)
        attendre(f"la fenêtre « {TITRE} » ne s'affiche pas",
                 lambda: self.etat().get("TxtNombre", {}).get("focus"), 90)
        self.montrer()
        attendre("la fenêtre n'est pas active",
                 lambda: self.etat().get("fenetre", {}).get("active"), 30)

    def lire(self, *arguments):
        try:
            resultat = subprocess.run([SOUS_WINE, self.lecteur, *map(str, arguments)],
                                      capture_output=True, text=True, timeout=30)
        except subprocess.TimeoutExpired:
            return None
        return resultat.stdout.splitlines() if resultat.returncode == 0 else None

    def etat(self):
        etat = {}
        for ligne in self.lire("etat") or []:
            ligne, _, texte = ligne.partition(" texte=")
            nom, *faits = ligne.split(" ")
            controle = etat[nom] = {"texte": unescape(texte)}
            for fait in faits:
                cle, _, valeur = fait.partition("=")
                controle[cle] = valeur
            for cle in ("visible", "focus", "coche", "actif", "defaut", "lectureseule",
                        "defilement", "active"):
                if cle in controle:
                    controle[cle] = controle[cle] == "1"
            for cle in ("lignes", "premiere"):
                if cle in controle:
                    controle[cle] = int(controle[cle])
            if "debuts" in controle:
                debuts = controle["debuts"]
                controle["debuts"] = [] if debuts == "-" else [int(d) for d in debuts.split(",")]
            if "selection" in controle:
                controle["selection"] = tuple(int(d) for d in controle["selection"].split(","))
        return etat

    def presse_papiers(self):
        lignes = self.lire("presse-papiers") or [""]
        return unescape(lignes[0].removeprefix("presse-papiers="))

    def copier(self, texte):
        echappe = texte.replace("\n", "\\n").replace("\r", "\\r")
        if self.lire("ecrire-presse-papiers", echappe) is None:
            echouer(f"le presse-papiers ne prend pas « {echappe} »")

    def copier_long(self, longueur, position, caractere):
        # Longer than a command line carries: the reader makes it.
        if self.lire("ecrire-presse-papiers-long", longueur, position, caractere) is None:
            echouer(f"le presse-papiers ne prend pas les {longueur} caractères")

    def entendus(self):
        entendus = {}
        lignes = self.lire("msaa")
        if lignes is None:
            echouer("les objets accessibles ne se lisent pas")
        for ligne in lignes:
            if ligne.startswith("msaa "):
                debut, _, nom = ligne.partition(" nom=")
                _, controle, role, coche = debut.split(" ")
                role = int(role.removeprefix("role="))
                # Wine's own accessible object of a push button answers the role of a plain
                # client area (10); the role of the buttons is the system's, not the program's.
                if role == 10 and controle.startswith("Cmd"):
                    role = 43
                entendus[controle] = [self.ROLES.get(role, f"rôle {role}"), coche == "coche=1", nom]
            elif ligne.startswith("msaa-description "):
                _, controle, description = ligne.split(" ", 2)
                entendus[controle].append(description)
        return {controle: tuple(entendu) for controle, entendu in entendus.items()}

    def arbre(self):
        lignes = self.lire("arbre") or ["arbre"]
        return lignes[0].split()[1:]

    def ecouter(self):
        self.journal = os.path.join(self.travail, "evenements")
        with open(self.journal, "w") as journal:
            self.evenements = subprocess.Popen([SOUS_WINE, self.lecteur, "evenements", "60"],
                                               stdout=journal, stderr=subprocess.DEVNULL)
        attendre("le crochet d'événements ne se pose pas", lambda: "pret" in self.evenements_lus(),
                 30)

    def evenements_lus(self):
        with open(self.journal) as journal:
            return journal.read().split("\n")

    def annonces(self):
        # Each one a live-region change of the result, for a reader's hook out of the process.
        return self.evenements_lus().count("evenement region-vivante LblConverti objet=-4 enfant=0")

    def finir(self):
        if self.evenements is not None and self.evenements.poll() is None:
            self.evenements.kill()
            self.evenements.wait()
        super().finir()


class FenetreQt(Fenetre):
    """The Qt window, read through the accessibility bus."""

    # « Co&ller » in the line edit's own menu, as Qt's French translation names it.
    LETTRE_COLLER = "l"
    ROLES = {"label": "étiquette", "text": "texte", "entry": "texte", "push button": "bouton",
             "radio button": "option", "check box": "case"}

    def __init__(self, programme, travail):
        # The driver's own toolkit, for the clipboard, stays off the accessibility bus.
        os.environ["NO_AT_BRIDGE"] = "1"
        import gi

        gi.require_version("Atspi", "2.0")
        gi.require_version("Gtk", "3.0")
        gi.require_version("Gdk", "3.0")
        from gi.repository import Atspi, Gdk, Gio, GLib, Gtk
        import pyatspi

        self.Atspi, self.GLib, self.pyatspi = Atspi, GLib, pyatspi
        self.Gdk, self.Gtk = Gdk, Gtk
        self.presse = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)
        # The text given to the clipboard as UTF8_STRING alone, its line ends as they are (the
        # toolkit's own text targets would turn each \n into \r\n).
        self.proprietaire = Gtk.Invisible()
        self.utf8 = Gdk.Atom.intern("UTF8_STRING", False)
        Gtk.selection_add_target(self.proprietaire, Gdk.SELECTION_CLIPBOARD, self.utf8, 0)
        self.proprietaire.connect("selection-get", self.donner)
        self.copie = ""
        # What a screen reader does as it starts: it tells the desktop that assistive technology
        # listens, and every toolkit then opens its side of the bus.
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties",
                          "Set", GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled",
                                                        GLib.Variant("b", True))),
                          None, Gio.DBusCallFlags.NONE, 10000, None)
        self.attente = self.servir
        self.insertions = None
        self.programme = subprocess.Popen([programme], cwd=travail, env=ENVIRONNEMENT,
                                          stdout=subprocess.DEVNULL)
        self.cadre = attendre(f"aucune fenêtre « {TITRE} » sur le bus d'accessibilité",
                              self.trouver, 30)
        self.objets = self.nommer()
        self.montrer()

    def servir(self):
        # The bus's events, and the clipboard's requests, come through the main loop.
        contexte = self.GLib.MainContext.default()
        while contexte.iteration(False):
            pass

    def filtre_x(self):
        return ["--pid", self.programme.pid]

    def trouver(self):
        for application in self.pyatspi.Registry.getDesktop(0):
            try:
                if application is None or application.get_process_id() != self.programme.pid:
                    continue
            except self.GLib.Error:
                continue
            for fenetre in application:
                if fenetre is not None and fenetre.name == TITRE:
                    return fenetre
        return None

    def descendants(self, objet):
        for i in range(objet.childCount):
            enfant = objet.getChildAtIndex(i)
            if enfant is not None:
                yield enfant
                yield from self.descendants(enfant)

    def nommer(self):
        """Each control's object, known by its role and name (the box's is the label's)."""
        noms = {("label", "Nombre à convertir"): "Label2", ("text", "Nombre à convertir"): "TxtNombre",
                ("text", "Résultat"): "LblConverti", ("radio button", "Nombre"): "OptNombre",
                ("radio button", "Montant"): "OptMontant", ("radio button", "Rang"): "OptRang",
                ("radio button", "Vérifier"): "OptVerifier",
                ("check box", "Au féminin"): "ChkFeminin",
                ("push button", "Convertir"): "CmdConvertir", ("push button", "FIN"): "CmdFin",
                ("push button", "Autre conversion"): "CmdNewConv"}
        self.ordre = []
        objets = {}
        for objet in self.descendants(self.cadre):
            nom = noms.get((objet.getRoleName(), objet.name))
            if nom is not None:
                objets[nom] = objet
                self.ordre.append(nom)
        manquants = [nom for nom in CONTROLES if nom not in objets]
        if manquants:
            echouer(f"aucun objet accessible pour {manquants}")
        return objets

    def texte(self, objet):
        try:
            texte = objet.queryText()
        except NotImplementedError:
            return ""
        # The words as the converter wrote them: the window draws its hyphens unbreakable.
        return texte.getText(0, texte.characterCount).replace("\u2011", "-")

    def lignes(self, objet):
        """The offsets where each line after the first starts, and the first line in view, from
        where the characters lie on the screen."""
        texte = objet.queryText()
        hauts = [texte.getCharacterExtents(i, self.pyatspi.DESKTOP_COORDS)[1]
                 for i in range(texte.characterCount)]
        debuts = [i for i in range(1, len(hauts)) if hauts[i] > hauts[i - 1]]
        if not hauts:
            return debuts, 0
        haut_du_cadre = objet.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS).y
        premiere = sum(1 for i in [0, *debuts] if hauts[i] < haut_du_cadre)
        return debuts, premiere

    def etat(self):
        etat = {}
        for nom, objet in self.objets.items():
            etats = objet.getState()
            controle = etat[nom] = {
                "texte": self.texte(objet),
                "visible": etats.contains(self.pyatspi.STATE_SHOWING),
                "focus": etats.contains(self.pyatspi.STATE_FOCUSED),
                "coche": etats.contains(self.pyatspi.STATE_CHECKED),
                "actif": etats.contains(self.pyatspi.STATE_ENABLED),
                "defaut": etats.contains(self.pyatspi.STATE_IS_DEFAULT),
                "lectureseule": etats.contains(self.pyatspi.STATE_READ_ONLY),
            }
            if nom == "LblConverti":
                controle["defilement"] = any(
                    enfant.getRoleName() == "scroll bar"
                    and enfant.getState().contains(self.pyatspi.STATE_SHOWING)
                    for enfant in self.descendants(objet))
                controle["debuts"], controle["premiere"] = self.lignes(objet)
                controle["lignes"] = len(controle["debuts"]) + 1
                texte = objet.queryText()
                if texte.getNSelections() > 0:
                    controle["selection"] = tuple(texte.getSelection(0))
                else:
                    curseur = texte.caretOffset
                    controle["selection"] = (curseur, curseur)
        return etat

    def presse_papiers(self):
        return self.presse.wait_for_text() or ""

    def copier(self, texte):
        self.copie = texte
        if not self.Gtk.selection_owner_set(self.proprietaire, self.Gdk.SELECTION_CLIPBOARD,
                                            self.Gdk.CURRENT_TIME):
            echouer(f"le presse-papiers ne prend pas « {texte[:40]!r} »")
        self.servir()

    def copier_long(self, longueur, position, caractere):
        self.copier("0" * (position - 1) + caractere + "0" * (longueur - position))

    def donner(self, _widget, donnees, _info, _heure):
        donnees.set(self.utf8, 8, self.copie.encode())

    def entendus(self):
        return {nom: (self.ROLES.get(objet.getRoleName(), objet.getRoleName()),
                      objet.getState().contains(self.pyatspi.STATE_CHECKED), objet.name,
                      objet.description) for nom, objet in self.objets.items()}

    def arbre(self):
        # The frame's other objects (the announcement's, the scroll bar) are no controls.
        self.nommer()
        return self.ordre

    def ecouter(self):
        self.insertions = []
        resultat = self.objets["LblConverti"]

        def insere(evenement):
            if evenement.source == resultat:
                self.insertions.append(str(evenement.any_data))

        self.ecouteur = self.Atspi.EventListener.new(insere)
        self.ecouteur.register("object:text-changed:insert")

    def annonces(self):
        return len(self.insertions)


def attendre(quoi, condition, secondes=30, fenetre=None):
    limite = time.monotonic() + secondes
    while True:
        if fenetre is not None and fenetre.attente:
            fenetre.attente()
        valeur = condition()
        if valeur:
            return valeur
        if time.monotonic() > limite:
            echouer(f"{quoi} (après {secondes} s d'attente)")
        time.sleep(0.2)


def conforme(lu, attendu):
    if isinstance(attendu, Commence):
        return isinstance(lu, str) and lu.startswith(attendu)
    if isinstance(attendu, Finit):
        return isinstance(lu, str) and lu.endswith(attendu)
    if isinstance(attendu, Contient):
        return isinstance(lu, str) and attendu in lu
    if isinstance(attendu, Dans):
        return isinstance(lu, str) and attendu.tenu(lu)
    if isinstance(attendu, Longueur):
        return isinstance(lu, str) and len(lu) == attendu
    if isinstance(attendu, PlusDe):
        return isinstance(lu, int) and lu > attendu
    if isinstance(attendu, AuMoins):
        return isinstance(lu, int) and lu >= attendu
    # Exactly: a state read as False is not the exit status 0.
    return type(lu) is type(attendu) and lu == attendu


def coupures_aux_espaces(controle):
    """Each line of the text starts after a space, and never between two digits (a number of a
    message stays whole); the first fault, or None."""
    texte = controle["texte"]
    for debut in controle["debuts"]:
        if texte[debut - 1] != " ":
            return f"une ligne commence au caractère {debut}, après « {texte[:debut]} »"
        if texte[debut - 2].isdigit() and texte[debut].isdigit():
            return f"un nombre est coupé : une ligne commence par « {texte[debut:]} »"
    return None


def court(valeur):
    """A value as a message shows it: a long text by its length and its two ends."""
    if isinstance(valeur, str) and len(valeur) > 300:
        return f"{valeur[:100]!r}…{valeur[-100:]!r} ({len(valeur)} caractères)"
    return repr(valeur)


def ecarts(fenetre, attendus):
    """What the window shows unlike ATTENDUS, as sentences; empty when all holds."""
    ecarts = []
    etat = None
    for cle, attendu in attendus.items():
        if cle == "presse-papiers":
            lu = fenetre.presse_papiers()
        elif cle == "entendus":
            entendus = fenetre.entendus()
            for controle, voulu in attendu.items():
                if entendus.get(controle) != voulu:
                    ecarts.append(f"un lecteur d'écran entend {controle} ainsi : "
                                  f"{entendus.get(controle)} au lieu de {voulu}")
            continue
        elif cle == "arbre":
            lu = fenetre.arbre()
        elif cle == "annonces":
            lu = fenetre.annonces()
        elif cle == "fin":
            lu = fenetre.statut()
        else:
            etat = etat or fenetre.etat()
            controle = etat.get(cle, {})
            for fait, voulu in attendu.items():
                if fait == "coupures":
                    faute = coupures_aux_espaces(controle)
                    if faute:
                        ecarts.append(f"{cle} : {faute}")
                elif fait == "aspect":
                    lu = fenetre.aspect()
                    if lu != voulu:
                        ecarts.append(f"{cle} a l'aspect « {lu} » au lieu de « {voulu} »")
                elif not conforme(controle.get(fait), voulu):
                    ecarts.append(f"{cle} {fait} = {court(controle.get(fait))} au lieu de {voulu!r}")
            continue
        if not conforme(lu, attendu):
            ecarts.append(f"{cle} = {lu!r} au lieu de {attendu!r}")
    return ecarts


def pas(fenetre, quoi, actions, attendus, captures):
    """The actions done, then what must be read of the window, within a bound."""
    for action in actions:
        fenetre.faire(action, captures)
    derniers = []

    def tenu():
        derniers[:] = ecarts(fenetre, attendus)
        return not derniers

    try:
        attendre(quoi, tenu, 30, fenetre)
    except Echec as echec:
        echouer(f"{echec} : " + " ; ".join(derniers))


def jouer(fenetre, captures):
    for quoi, actions, attendus in SCENARIOS:
        pas(fenetre, quoi, actions, attendus, captures)


def jouer_table(fenetre, nom, lignes, dossier, captures):
    """Each row in « Vérifier »: its lexicon beside the program, its text pasted whole,
    « Convertir », what the result shows, then « Autre conversion »."""
    pas(fenetre, f"{nom} : Alt+V", [("touches", "alt+v")], {"OptVerifier": {"coche": True}},
        captures)
    pas(fenetre, f"{nom} : Alt+N", [("touches", "alt+n")], {"TxtNombre": {"focus": True}},
        captures)
    ecrit = None
    for quoi, lexique_, texte, attendus in lignes:
        if lexique_ != ecrit:
            poser_lexique(dossier, lexique_)
            ecrit = lexique_
        collage = [("copier", texte), ("touches", "ctrl+v")] if texte else []
        pas(fenetre, f"{nom} : {quoi} collé", collage, {"TxtNombre": {"texte": texte}}, captures)
        pas(fenetre, f"{nom} : {quoi} ({lexique_})", [("touches", "alt+c")], attendus, captures)
        pas(fenetre, f"{nom} : « Autre conversion » après {quoi}", [("touches", "alt+a")], {
            "CmdNewConv": {"visible": False},
            "TxtNombre": {"texte": "", "focus": True},
            "LblConverti": {"texte": "", "aspect": "vide"},
        }, captures)


def demarrer(systeme, programme, lecteur, travail):
    return FenetreQt(programme, travail) if systeme == "qt" else \
        FenetreWine(programme, lecteur, travail)


def main(arguments):
    if len(arguments) == 3 and arguments[0] == "qt":
        systeme, programme, captures = arguments
        lecteur = None
    elif len(arguments) == 4 and arguments[0] == "wine":
        systeme, programme, lecteur, captures = arguments
    else:
        print(__doc__, file=sys.stderr)
        return 2
    os.makedirs(captures, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="vbnum-pilote.") as ailleurs:
        fenetre = None
        try:
            fenetre = demarrer(systeme, programme, lecteur, ailleurs)
            jouer(fenetre, captures)
            fenetre.finir()
            print(f"Scénarios ({systeme}) : {len(SCENARIOS)} pas tenus.")
            # The program's folder copied, its lexicon then the row's.
            copie = os.path.join(ailleurs, "programme")
            shutil.copytree(os.path.dirname(os.path.realpath(programme)), copie)
            copie_programme = os.path.join(copie, os.path.basename(os.path.realpath(programme)))
            for nom, lignes in TABLES.items():
                debut = time.monotonic()
                fenetre = demarrer(systeme, copie_programme, lecteur, ailleurs)
                jouer_table(fenetre, nom, lignes, copie, captures)
                fenetre.finir()
                print(f"Table « {nom} » ({systeme}) : {len(lignes)} lignes tenues en "
                      f"{time.monotonic() - debut:.0f} s.")
        except Echec as echec:
            print(f"ÉCHEC ({systeme}) : {echec}", file=sys.stderr)
            return 1
        finally:
            if fenetre is not None:
                fenetre.finir()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
